/*
 * Picks out the program's independent top-level windows, describes each in JSON and saves its
 * picture as it goes.
 */
#include "app/shell/uicheck/UiCheckWindowReport.h"

#include <QApplication>
#include <QJsonObject>
#include <QPixmap>
#include <QTextEdit>
#include <QWidget>

QJsonArray DescribeOtherWindows(const QWidget& main, const QString& prefix)
{
    QJsonArray windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Dialogs and floating panes belong to the main window or to its report.
        if (window == &main || window->parentWidget() || window->isModal() ||
            !window->isVisible() || window->objectName().isEmpty())
            continue;
        QJsonObject entry;
        entry["objectName"] = window->objectName();
        entry["title"] = window->windowTitle();
        entry["maximized"] = window->isMaximized();
        // Only a window that is itself a text edit gets this key. Whitespace is collapsed before
        // the cut, so line breaks do not use up the 300 characters.
        if (const auto* text = qobject_cast<const QTextEdit*>(window))
            entry["text"] = text->toPlainText().simplified().left(300);
        window->grab().save(prefix + "-" + window->objectName() + ".png");
        windows.append(entry);
    }
    return windows;
}
