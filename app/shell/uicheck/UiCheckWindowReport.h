#pragma once

#include <QJsonArray>
#include <QString>

class QWidget;

// The program's other visible windows that stand on their own (no parent, not modal) and have
// a name, such as the shortcut page, as the window check reports them: name, title, maximised
// or not and the start of their text. Each is also drawn into "<prefix>-<name>.png", since it
// need not lie over the main window's area.
QJsonArray DescribeOtherWindows(const QWidget& main, const QString& prefix);
