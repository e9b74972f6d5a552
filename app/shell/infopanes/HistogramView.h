#pragma once

#include <QFrame>

#include "app/shell/infopanes/HistogramBins.h"

class QPainter;

// The histogram's drawing window: a dash-dot frame on white and, for values it holds, one green
// line per bin, as many bins as the window is wide. It follows the current track: when another
// track becomes current (GEvent::ACTIVE_CHANGED) it forgets its values and repaints. GUI thread
// only.
class HistogramView : public QFrame
{
    Q_OBJECT

public:
    explicit HistogramView(QWidget* parent = nullptr);

    HistogramViewData& GetData() { return m_data; }
    // Draws the histogram for a drawing area of that size, white first.
    void Draw(QPainter& painter, const QSize& size);
    // What ACTIVE_CHANGED does: takes the current track and clears, unless there is none.
    void OnActiveChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    HistogramViewData m_data;
};
