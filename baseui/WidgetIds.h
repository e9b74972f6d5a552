#pragma once

#include <QString>

class QObject;
class QWidget;

// How widgets carry the ids of the resources they come from, so that code and tests find them
// by objectName:
// - a dialog control: its id in decimal ("1651"); the dialog itself: "dlg-<id>";
// - the action of a command: "cmd-<id>"; a toolbar: "toolbar-<id>".
// Actions and toolbars built from resources also carry their id as a property, which stays
// when a handler gives a control a name of its own.
namespace WidgetIds {

QString ControlName(int id);
QString DialogName(unsigned id);
QString CommandName(unsigned id);
QString ToolBarName(unsigned id);

void SetControlId(QWidget* control, int id);
// The id in a control's objectName; 0 when the name is not a decimal number above 0.
int GetControlId(const QObject* control);
// The control of that id among the dialog's descendants; the dialog itself for id 0; null
// when there is none.
QWidget* FindControl(QWidget* dialog, int id);

void SetCommandId(QObject* action, unsigned id);
// 0 when the object carries no command id.
unsigned GetCommandId(const QObject* action);
void SetBarId(QObject* toolBar, unsigned id);
unsigned GetBarId(const QObject* toolBar);

}  // namespace WidgetIds
