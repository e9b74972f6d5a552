#!/usr/bin/env python3
"""The map tile server of the window check, on 127.0.0.1 only.

   tiles.py FOLDER

Listens on a free port of 127.0.0.1, writes the port to FOLDER/port and serves one generated
256 x 256 PNG (a pale green field with a darker grid) for every path /Z/X/Y.png; other paths get
404. Each request's path and User-Agent go to FOLDER/requests, one line each.
"""
import http.server
import os
import struct
import sys
import zlib

FIELD = (200, 230, 200)
GRID = (150, 190, 150)


def tile_png():
    rows = []
    for y in range(256):
        line = bytearray([0])
        for x in range(256):
            line += bytes(GRID if x % 64 == 0 or y % 64 == 0 else FIELD)
        rows.append(bytes(line))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", 256, 256, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


class TileHandler(http.server.BaseHTTPRequestHandler):
    tile = tile_png()
    log_path = ""

    def do_GET(self):
        with open(self.log_path, "a") as log:
            log.write("%s %s\n" % (self.path, self.headers.get("User-Agent", "")))
        parts = self.path.strip("/").split("/")
        if len(parts) == 3 and parts[2].endswith(".png"):
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(self.tile)))
            self.end_headers()
            self.wfile.write(self.tile)
        else:
            self.send_error(404)

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    TileHandler.log_path = os.path.join(folder, "requests")
    open(TileHandler.log_path, "w").close()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), TileHandler)
    with open(os.path.join(folder, "port.tmp"), "w") as port:
        port.write(str(server.server_address[1]))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
