"""The first window's run of the layout scenarios: four samples, point 5 of the first current,
report layout-WIDTH, then the profile, histogram and legend from the View menu, report
panes-WIDTH."""
from uicheck.checks import layout

NAMES = ("wahoo-element-bolt.gpx", "nmea-gga-rmc.nmea", "magellandate.log",
         "gpx_garmin_extensions.gpx")


def first_window(s, width, size):
    """size: the "-sWxH" argument, or None for the window a start without one gives."""
    samples = s.world.copy_samples(s.folder("samples"), NAMES)
    program = s.launch(s.folder("hook"), [samples + "/" + name for name in NAMES],
                       home="layout-" + width, size=size, lines=(
                           "wait-files 4", "point 5", "report layout-" + width,
                           "command ShellId::CMD_PROFILE_PANE",
                           "command ShellId::CMD_HISTOGRAM_PANE",
                           "command ShellId::CMD_LEGEND_PANE",
                           "report panes-" + width, "close"))
    program.ended(120)
    program.keep("*.json", "*.png")
    s.check(layout.first_layout(s.world.load("layout-" + width), width))
    s.check(layout.shown_panes(s.world.load("panes-" + width), width))
