#pragma once

#include <memory>

#include <QImage>
#include <QPainter>
#include <QPoint>

// One band of rows of a frame's track layers (the top layer, the shadow layer and the shadow
// strokes) with painters of its own, so that a thread may draw the tracks into those rows while
// other threads draw into the others: its images share the layers' pixels and end at its rows,
// so nothing drawn through it reaches another band. Its painters draw in client coordinates, as
// the layers' do. The layers' images must outlive it and stay where they are meanwhile; one
// thread at a time.
class LayerBand
{
public:
    // Rows [firstRow, endRow) of images of the frame whose top-left lies at origin.
    LayerBand(QImage& top, QImage& shadows, QImage& strokes, int firstRow, int endRow,
              const QPoint& origin);
    ~LayerBand();

    QPainter* Top() { return m_top.painter.get(); }
    QPainter* Shadows() { return m_shadows.painter.get(); }
    // Opaque strokes of the selected tracks' shadows, opened when first asked for; the strokes'
    // rows are clear then, as the layers clear their strokes when opened.
    QPainter* Strokes();
    // Lays the strokes onto the shadow rows at the opacity, clears and closes them, as
    // DrawingLayers::ComposeShadowStrokes does for the whole frame.
    void ComposeStrokes(double opacity);

    // The band's rows in client coordinates: [ClientTop, ClientBottom).
    int ClientTop() const { return m_origin.y(); }
    int ClientBottom() const { return m_origin.y() + m_rows; }

private:
    struct View
    {
        QImage image;  // the band's rows of a layer's image
        std::unique_ptr<QPainter> painter;
    };

    View ViewOf(QImage& image, int firstRow) const;
    void Open(View& view) const;

    int m_rows = 0;
    QPoint m_origin;  // client coordinates of the band's top-left
    View m_top;
    View m_shadows;
    View m_strokes;
};
