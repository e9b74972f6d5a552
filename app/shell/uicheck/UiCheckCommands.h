#pragma once

#include <QString>

// The command of a test-hook line "command NAME": the program's own constant of a menu or
// toolbar command, written as the code names it ("TracksFileUI::CMD_SAVE",
// "ShellId::CMD_LEGEND_PANE"), optionally plus a count ("FIRST_PALETTE_COMMAND+1", the second
// palette's colour-by); or a whole number, which stands for itself ("0", a command that no one
// handles). Sets known to false, and returns 0, for any other word.
unsigned HookCommandId(const QString& word, bool* known);
