"""What every scenario runs in: a temporary folder, the program's copied bin folder whose map
layer is served by a local tile server, the screenshots folder, copies of the samples and
settings, runtime and data folders of its own. With an install prefix, the installed program
runs instead: a copy of PREFIX/bin/brenvolt beside PREFIX/lib, over PREFIX/share/brenvolt with
the map layer replaced the same way, so that whatever the install left out is missing."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from uicheck.program import Failed, Program

HERE = os.path.dirname(os.path.abspath(__file__))
# Every proxy is a closed port; only 127.0.0.1 is reached directly.
CLOSED = "http://127.0.0.1:9"
LAYER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
         '<layer guid="{5E1C4A7B-29D0-4C1E-9A51-0C3F7E2B8D14}"><name>Local tiles</name>\n'
         '<link>http://127.0.0.1/</link>\n'
         '<copyright author="Local test tiles"><license>none</license></copyright>\n'
         '<source type="osm"><base_url>http://127.0.0.1:%s/{z}/{x}/{y}.png</base_url>\n'
         '<coverage><zoom min="0" max="19"/></coverage></source></layer>\n')


def serve(script, folder, *args):
    """Starts a local server that writes its port to FOLDER/port once it listens."""
    os.makedirs(folder, exist_ok=True)
    server = subprocess.Popen([sys.executable, script, folder, *args])
    port = os.path.join(folder, "port")
    deadline = time.monotonic() + 30
    while not os.path.exists(port):
        if server.poll() is not None or time.monotonic() > deadline:
            server.kill()
            raise Failed("the server %s did not start" % os.path.basename(script))
        time.sleep(0.05)
    return server, open(port).read().strip()


def read_only_prefix(folder):
    """What the program's command line starts with so that the folder, made read-only, is
    read-only to it. Root writes into read-only folders, so as root the run gets a user
    namespace in which the folder's owner is nobody it may act for."""
    if os.getuid() != 0:
        return ()
    if subprocess.run(["unshare", "-r", "true"], stderr=subprocess.DEVNULL).returncode:
        raise Failed("as root, the read-only folder needs a user namespace (unshare -r), "
                     "which is refused here")
    subprocess.run(["chown", "-R", "65534:65534", folder], check=True)
    return ("unshare", "-r")


def link_all_but(source, target, kept):
    """Links every entry of source into target, except the names kept."""
    for entry in glob.glob(os.path.join(source, "*")):
        if os.path.basename(entry) not in kept:
            os.symlink(entry, os.path.join(target, os.path.basename(entry)))


class World:
    def __init__(self, build, samples_home, installed=None):
        self.build, self.samples_home = build, samples_home
        self.shots = os.path.join(build, "screenshots")
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)
        self.tmp = tempfile.mkdtemp()
        self.servers = []
        self.listing = sorted(os.listdir(samples_home))
        # The folder whose Maps/ the program reads.
        self.data = os.path.join(self.tmp, "share", "brenvolt") if installed else os.path.join(
            self.tmp, "bin")
        self.program = os.path.join(self.tmp, "bin", "brenvolt" if installed else "Brenvolt")
        self.env = dict(os.environ, QT_QPA_PLATFORM="xcb", http_proxy=CLOSED,
                        https_proxy=CLOSED, all_proxy=CLOSED, HTTP_PROXY=CLOSED,
                        HTTPS_PROXY=CLOSED, ALL_PROXY=CLOSED, no_proxy="127.0.0.1",
                        NO_PROXY="127.0.0.1")
        self.env.pop("BRV_UI_CHECK", None)
        _, self.tile_port = self.start(os.path.join(HERE, "tiles.py"), "tiles")
        self.requests = os.path.join(self.tmp, "tiles", "requests")
        if installed:
            self.copy_installed(installed)
        else:
            self.copy_bin()
        self.version = self.ask_version()

    def start(self, script, folder, *args):
        server, port = serve(script, os.path.join(self.tmp, folder), *args)
        self.servers.append(server)
        return server, port

    def copy_bin(self):
        """The program runs from a copy of the build's bin folder whose Maps/ lists one layer,
        on the local tile server."""
        binary = os.path.join(self.tmp, "bin")
        os.makedirs(binary)
        shutil.copy2(os.path.join(self.build, "bin", "Brenvolt"), binary)
        link_all_but(os.path.join(self.build, "bin"), binary, ("Brenvolt", "Maps"))
        self.local_layer()

    def copy_installed(self, prefix):
        """The installed program, copied so that its data folder is the copy's: the libraries
        and data are links into the prefix, the map layers are the local one's."""
        os.makedirs(os.path.join(self.tmp, "bin"))
        shutil.copy2(os.path.join(prefix, "bin", "brenvolt"), os.path.join(self.tmp, "bin"))
        os.symlink(os.path.join(prefix, "lib"), os.path.join(self.tmp, "lib"))
        os.makedirs(self.data)
        link_all_but(os.path.join(prefix, "share", "brenvolt"), self.data, ("Maps",))
        self.local_layer()

    def local_layer(self):
        os.makedirs(os.path.join(self.data, "Maps"))
        with open(os.path.join(self.data, "Maps", "DefaultLayers.xml"), "w") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                      '<layers><layer path="LocalTiles.xml"/></layers>\n')
        self.serve_tiles(True)

    def ask_version(self):
        """The program's own --version, "Brenvolt 1.12.125": its version."""
        line = subprocess.run([self.program, "--version"], env=self.env, capture_output=True,
                              text=True, timeout=60).stdout.strip()
        if not line.startswith("Brenvolt "):
            raise Failed("%s --version printed %r" % (self.program, line))
        return line[len("Brenvolt "):]

    def serve_tiles(self, served):
        """Points the layer at the tile server, or at a closed port (tiles cannot be fetched)."""
        with open(os.path.join(self.data, "Maps", "LocalTiles.xml"), "w") as out:
            out.write(LAYER % (self.tile_port if served else "9"))

    def home(self, name):
        """Settings, runtime and data folders of their own, made once per name."""
        root = os.path.join(self.tmp, "home-" + name)
        folders = {key: os.path.join(root, key.split("_")[1].lower())
                   for key in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME")}
        for folder in folders.values():
            os.makedirs(folder, exist_ok=True)
        os.chmod(folders["XDG_RUNTIME_DIR"], 0o700)
        return folders

    def copy_samples(self, folder, names):
        """The samples a scenario opens, copied by name into a folder of its own, where the
        program's file dialogs then start: the shared folder is only read."""
        os.makedirs(folder, exist_ok=True)
        for name in names:
            shutil.copy(os.path.join(self.samples_home, name), folder)
            os.chmod(os.path.join(folder, name), 0o644)
        return folder

    def samples_untouched(self):
        now = sorted(os.listdir(self.samples_home))
        if now != self.listing:
            raise Failed("the shared samples folder %s changed: %s, now %s" % (
                self.samples_home, sorted(set(self.listing) ^ set(now)), len(now)))

    def launch(self, hook, args=(), home="main", **options):
        return Program(self, hook, args, self.home(home), **options)

    def load(self, name):
        path = os.path.join(self.shots, name + ".json")
        if not os.path.exists(path):
            raise Failed("no report %s" % name)
        with open(path) as f:
            return json.load(f)

    def close(self):
        for server in self.servers:
            server.kill()
            server.wait()
        subprocess.run(["chmod", "-R", "u+w", self.tmp], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.tmp, ignore_errors=True)
