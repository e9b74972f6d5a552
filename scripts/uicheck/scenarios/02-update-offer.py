"""A start whose settings name a local product site, whose update description offers 1.12.126
with one small file, shows the update offer (report update) and answers it with "Remind
later", which notes "LastCheck" in the settings; with a site address the Help menu and the
quick-launch panel show their site commands."""
import hashlib
import json
import os

from uicheck.checks import starts

SCREEN = "1600x1000"
SITE_KEY = "HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\Settings\\Site"


def product_site(world):
    """The site's update description and the one file it lists, served locally."""
    folder = os.path.join(world.tmp, "site", "system", "update")
    os.makedirs(folder)
    notes = b"the update of the check\n"
    with open(os.path.join(folder, "notes.txt"), "wb") as out:
        out.write(notes)
    with open(os.path.join(folder, "manifest.xml"), "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<update>\n'
                  '<name>Brenvolt 1.12.126</name><info>https://example.org/news</info>\n'
                  '<version><major>1</major><minor>12</minor><build>126</build></version>\n'
                  '<files><file size="%d" sha256="%s">notes.txt</file></files>\n</update>\n' %
                  (len(notes), hashlib.sha256(notes).hexdigest()))
    _, port = world.start(os.path.join(os.path.dirname(__file__), "..", "site.py"), "site")
    return "http://127.0.0.1:" + port


def settings_naming(world, address):
    store = os.path.join(world.home("update")["XDG_CONFIG_HOME"], "Tarnuvell", "Brenvolt.conf")
    os.makedirs(os.path.dirname(store))
    with open(store, "w") as out:
        json.dump({"format": "Brenvolt settings", "version": 1,
                   "keys": {SITE_KEY: {"Address": {"string": address}}}}, out)
    return store


def run(s):
    s.step("site")
    store = settings_naming(s.world, product_site(s.world))
    s.step("offer")
    program = s.launch(os.path.join(s.world.tmp, "hook-offer"), home="update")
    report = program.report("update", "wait-dialog Update Notification",
                            then=("answer Remind later", "close"))
    s.step("remind later")
    program.ended()
    answers = [json.loads(line) for line in open(program.path("answers"))]
    program.keep("answers", to="update-answers")
    s.check(starts.update_offer(report, answers, store))
