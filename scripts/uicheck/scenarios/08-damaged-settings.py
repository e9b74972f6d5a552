"""A start over a settings file with one bad value among good ones says so at once
(damaged-settings): the message names the value lost and the copy of the file as it was,
which exists, and the good value (the scale off) holds."""
import json
import os

from uicheck.checks import layout

SCREEN = "1280x800"
VIEW_KEY = "HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\Settings\\View"


def run(s):
    s.step("damaged settings")
    store = os.path.join(s.world.home("damaged")["XDG_CONFIG_HOME"], "Tarnuvell",
                         "Brenvolt.conf")
    os.makedirs(os.path.dirname(store))
    # The scale shown (a good value, off) beside arrows of a type the store does not know.
    with open(store, "w") as out:
        json.dump({"format": "Brenvolt settings", "version": 1, "keys": {VIEW_KEY: {
            "ShowScale": {"dword": 0}, "ShowArrows": {"qword": 1}}}}, out)
    program = s.launch(s.folder("hook"), home="damaged", size="-s1260x780", lines=(
        "wait-dialog Brenvolt", "report damaged-settings", "answer OK", "close"))
    program.ended(120)
    program.keep("*.json", "*.png")
    s.check(layout.damaged_settings(s.world.load("damaged-settings")))
