/*
 * Appends a style sheet rule for dock widget titles to whatever sheet the frame already has.
 * Looking for the exact rule text first keeps repeated calls from piling up copies.
 */
#include "baseui/DockingPanePaintManager.h"

#include <QMainWindow>

namespace {

const char* const kCaptionStyle =
    "QDockWidget::title { padding: 3px; border: 1px solid palette(mid);"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    " stop:0 palette(light), stop:1 palette(button)); }";

}  // namespace

void DockingPanePaintManager::Apply(QMainWindow* frame)
{
    if (!frame)
        return;
    const QString style = QString::fromLatin1(kCaptionStyle);
    QString sheet = frame->styleSheet();
    if (!sheet.contains(style))
        frame->setStyleSheet(sheet.isEmpty() ? style : sheet + QLatin1Char('\n') + style);
}
