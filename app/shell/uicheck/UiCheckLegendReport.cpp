/*
 * Finds the legend widget below the given window and copies its texts and place into JSON, with
 * the position counted from the window's frame corner, title bar included.
 */
#include "app/shell/uicheck/UiCheckLegendReport.h"

#include <QJsonArray>
#include <QWidget>

#include "app/shell/infopanes/LegendView.h"

QJsonObject DescribeLegend(const QWidget& window)
{
    QJsonObject entry;
    const LegendView* legend = window.findChild<LegendView*>();
    if (!legend)
        return entry;
    QJsonArray labels;
    for (const std::wstring& label : legend->GetLabels())
        labels.append(QString::fromStdWString(label));
    // Where the window's screenshot shows it: the pane may float over the window.
    const QPoint origin = legend->mapToGlobal(QPoint(0, 0)) - window.frameGeometry().topLeft();
    // A hidden legend still reports its texts and place, so this flag has to be read along with
    // them.
    entry["visible"] = legend->isVisible();
    entry["title"] = QString::fromStdWString(legend->GetTitle());
    entry["labels"] = labels;
    entry["x"] = origin.x();
    entry["y"] = origin.y();
    entry["width"] = legend->width();
    entry["height"] = legend->height();
    return entry;
}
