"""The local product site of the update scenario, on 127.0.0.1 only:
    site.py FOLDER
Serves FOLDER's files on a free port, which it writes to FOLDER/port once it listens; it logs
nothing."""
import functools
import http.server
import os
import sys


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    root = sys.argv[1]
    handler = functools.partial(Quiet, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with open(os.path.join(root, "port.tmp"), "w") as out:
        out.write(str(server.server_port))
    os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
