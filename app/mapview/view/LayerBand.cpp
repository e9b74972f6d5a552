/*
 * Gives one thread painters on a slice of rows of three layer images, sharing their pixels. The
 * constructor opens the top and shadow views; the stroke painter opens on demand, and composing
 * merges the strokes into the shadow rows.
 */
#include "app/mapview/view/LayerBand.h"

#include "app/mapview/view/LayerPainting.h"

// For origin (0, 20) and rows 100 to 150, ClientTop is 120 and ClientBottom 170.
LayerBand::LayerBand(QImage& top, QImage& shadows, QImage& strokes, int firstRow, int endRow,
                     const QPoint& origin)
    : m_rows(endRow - firstRow), m_origin(origin + QPoint(0, firstRow))
{
    m_top = ViewOf(top, firstRow);
    m_shadows = ViewOf(shadows, firstRow);
    m_strokes = ViewOf(strokes, firstRow);
    Open(m_top);
    Open(m_shadows);
}

LayerBand::~LayerBand() = default;

LayerBand::View LayerBand::ViewOf(QImage& image, int firstRow) const
{
    View view;
    // Writing through the view must not copy the layer's image: bits() does not, as the
    // layers hold their images alone.
    uchar* rows = image.bits() + qsizetype(firstRow) * image.bytesPerLine();
    view.image = QImage(rows, image.width(), m_rows, image.bytesPerLine(), image.format());
    return view;
}

void LayerBand::Open(View& view) const
{
    view.painter = LayerPainting::OpenInClient(view.image, m_origin);
}

QPainter* LayerBand::Strokes()
{
    if (!m_strokes.painter)
        Open(m_strokes);
    return m_strokes.painter.get();
}

void LayerBand::ComposeStrokes(double opacity)
{
    if (!m_strokes.painter)
        return;
    // The painter closes before its image is read and cleared. Laying the strokes in one go keeps
    // crossings even: two opaque ones at opacity 0.5 give 0.5 there, not 0.75.
    m_strokes.painter.reset();
    LayerPainting::LayAtOpacity(*m_shadows.painter, m_origin, m_strokes.image, opacity);
    m_strokes.image.fill(Qt::transparent);
}
