#pragma once

#include <QStringList>

class QKeySequence;
class QWidget;

// The test hook's hands on the lists and the keyboard: what a user's clicks and key presses
// would do, through the widgets themselves, so the program's own reactions run.

// The track-list rows of these paths (UiCheckArgs.h; a first name matches a file's name or
// the name of its file on disk) selected as a click on the first and Ctrl+clicks on the rest
// would, so they become the active tracks and the list has the keyboard. False, nothing
// changed, while a row is missing.
bool SelectTrackRows(QWidget& window, const QStringList& paths);

// The point-list row focused and selected as a click does; false while the list has no
// such row.
bool ClickPointRow(QWidget& window, int row);

// The widget a key press goes to: the focused widget of the modal dialog on top, else of the
// window; the dialog or window itself when nothing in it has the focus.
QWidget* KeyTarget(QWidget& window);

// Each key combination of the sequence as a press and a release sent to the target.
void SendKeys(QWidget& target, const QKeySequence& keys);

// The text typed, a key press and release per character, into the control; a selection in
// its text field is replaced, as typing over it does. False when the control takes no text.
bool TypeInto(QWidget& control, const QString& text);
