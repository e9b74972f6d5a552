#pragma once

#include <QIcon>

// The program's own icon (the window's, the task bar's, the About box's): the SVG and its
// 48 and 256 pixel renderings from "Res/Program/" of the data folder. Null when none of them
// is there.
QIcon ProgramIcon();
