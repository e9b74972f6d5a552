#pragma once

#include <string>

#include <QString>

class QAction;

// Texts of actions made from menu resources. A resource text such as "&Open track...\tCtrl+O"
// is a menu text (QMenu shows the part after the tab as the shortcut); toolbars show it
// without the shortcut, the "&" marks and a trailing "...".
namespace ActionText {

// Sets the menu text and the toolbar text of the action.
void Apply(QAction* action, const std::wstring& menuText);
// "Open track" for "&Open track...\tCtrl+O"; "&&" stays one "&".
QString ToolBarText(const QString& menuText);

}  // namespace ActionText
