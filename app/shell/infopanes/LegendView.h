#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <QWidget>

#include "app/shell/infopanes/LegendScale.h"

class ColorMixerI;
class QPainter;
struct LegendSource;

// The legend's drawing window: the colour bar of the current track's palette, its title and
// its scale, rebuilt on every paint from the tracks state, the drawing records and the view
// and unit options. Where the tracks keep their own colours (the colour mode "Segments") one
// line says so, and it is the title. Only a white area when a value palette's range is empty
// or unknown, or the window is lower than 10 pixels. GUI thread only.
class LegendView : public QWidget
{
    Q_OBJECT

public:
    explicit LegendView(QWidget* parent = nullptr);

    // Draws the legend for a client area of that size, white first.
    void Draw(QPainter& painter, const QSize& size);
    // The same for the colours of that source.
    void Draw(QPainter& painter, const QSize& size, const LegendSource& source);
    // The labels of the last paint, bottom first, and its title.
    const std::vector<std::wstring>& GetLabels() const { return m_labels; }
    const std::wstring& GetTitle() const { return m_title; }
    // Where the last paint put the bar; all 0 when it drew none.
    const LegendLayout& GetLayout() const { return m_layout; }
    int GetPaintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawOwnColorsLine(QPainter& painter, const QSize& size);

    std::vector<std::wstring> m_labels;
    std::wstring m_title;
    LegendLayout m_layout;
    int m_paints = 0;
};

// The legend's colour source: the mixer of the palette that draws the current track's first
// segment and the palette's parameter code; a null mixer when there is none.
struct LegendSource
{
    boost::shared_ptr<ColorMixerI> mixer;
    int parameterCode = 0;
    // No value palette colours the tracks: each keeps its own colour.
    bool ownColors = false;

    static LegendSource OfCurrentTrack();
};
