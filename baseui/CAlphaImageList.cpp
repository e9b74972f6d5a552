/*
 * Cuts image strips into equally sized pictures and keeps them ready to draw in several looks.
 * Create fixes the size and mode and empties the lists, so it has to come before AddBitmap, which
 * refuses strips until a size is set. With alpha, each picture is stored together with its
 * darkened and greyed versions at the same index, so that one index serves all three lists. In the
 * mask-only mode just the normal picture is stored, and the disabled look is worked out at drawing
 * time.
 */
#include "baseui/CAlphaImageList.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPalette>

namespace {

const QRgb kMask = qRgb(192, 192, 192);

// The square root lifts the dark tones, so that the disabled picture looks paler: a luma of 64
// becomes 127.
int Grey(QRgb pixel)
{
    const double luma = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
    return static_cast<int>(255.0 * std::sqrt(luma / 255.0));
}

// The exponent above 1 darkens the middle tones and leaves both ends alone: 128 becomes 97, while
// 0 and 255 stay.
int Darken(int channel)
{
    return static_cast<int>(255.0 * std::pow(channel / 255.0, 1.4));
}

// The image as straight ARGB; masked pixels get alpha 0 and keep their colour.
QImage Masked(const QImage& image, bool masked)
{
    // One fixed format lets the loops here and in Derived treat each scan line as an array of
    // QRgb.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (!masked)
        return result;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == (kMask & 0x00FFFFFFu))
                line[x] = kMask & 0x00FFFFFFu;
    }
    return result;
}

// Applies the change to a copy: scanLine detaches the shared pixels, so the normal picture stays
// intact. In masked images the pixels with alpha 0 are skipped, which preserves their mask colour.
template <typename Change>
QImage Derived(const QImage& image, bool masked, Change change)
{
    QImage result = image;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (!(masked && qAlpha(line[x]) == 0))
                line[x] = change(line[x]);
    }
    return result;
}

}  // namespace

CAlphaImageList::CAlphaImageList() = default;
CAlphaImageList::~CAlphaImageList() = default;

int CAlphaImageList::Create(int width, int height, Mode mode, int initialCount)
{
    // The size is invalidated first, so a failed Create leaves an empty list that also rejects
    // AddBitmap.
    m_width = m_height = -1;
    for (auto& list : m_lists)
        list.clear();
    if (width < 1 || height < 1)
        return 0;
    m_depth = mode == WithAlpha ? 32 : 4;
    for (auto& list : m_lists)
        list.reserve(static_cast<size_t>(std::max(initialCount, 0)));
    m_width = width;
    m_height = height;
    return 1;
}

int CAlphaImageList::AddBitmap(const QImage& strip)
{
    if (m_width < 1 || strip.isNull() || strip.height() < m_height || strip.width() < m_width)
        return 0;
    // Decided per strip: even in a 32-bit list, a strip without an alpha channel gets its
    // transparency from the mask colour.
    const bool masked = m_depth != 32 || !strip.hasAlphaChannel();
    // A strip 50 wide with 16-pixel images gives three, at 0, 16 and 32; the last two columns are
    // ignored, as are rows below the image height.
    for (int x = 0; x + m_width <= strip.width(); x += m_width) {
        const QImage normal = Masked(strip.copy(x, 0, m_width, m_height), masked);
        m_lists[Normal].push_back(normal);
        if (m_depth != 32)
            continue;
        m_lists[Disabled].push_back(Derived(normal, masked, [](QRgb p) {
            const int g = Grey(p);
            return qRgba(g, g, g, qAlpha(p));
        }));
        m_lists[Highlighted].push_back(Derived(normal, masked, [](QRgb p) {
            return qRgba(Darken(qRed(p)), Darken(qGreen(p)), Darken(qBlue(p)), qAlpha(p));
        }));
    }
    return 1;
}

const std::vector<QImage>* CAlphaImageList::List(int selector) const
{
    // The check relies on the selectors being consecutive, from Normal at 0 to Disabled at 2,
    // since they index m_lists directly.
    if (selector < Normal || selector > Disabled)
        return nullptr;
    return &m_lists[selector];
}

QImage CAlphaImageList::GetImage(int selector, int index) const
{
    const std::vector<QImage>* list = List(selector);
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return QImage();
    return (*list)[static_cast<size_t>(index)];
}

QIcon CAlphaImageList::ExtractIconW(int index, int selector) const
{
    const QImage image = GetImage(selector, index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

int CAlphaImageList::Draw(QPainter& painter, const QPoint& point, int selector, int index) const
{
    if (m_width < 1)
        return 0;
    if (m_depth != 32 && selector == Disabled) {
        const QImage image = GetImage(Normal, index);
        if (!image.isNull())
            DrawEmbossed(painter, point, image);
        return 0;
    }
    // Only the normal list is filled in the mask-only mode, so a highlighted image is drawn there
    // as the normal one.
    const QImage image = GetImage(m_depth == 32 ? selector : Normal, index);
    if (image.isNull())
        return 0;
    painter.drawImage(point, image);
    return 1;
}

void CAlphaImageList::DrawEmbossed(QPainter& painter, const QPoint& point,
                                   const QImage& image) const
{
    // The classic disabled look: the image's dark pixels as a shape, lit one pixel down and
    // right, shadowed at the point.
    QImage shape(image.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    const QPalette palette;
    // The light pass comes first so that the dark one covers it where they overlap; only the lit
    // edge at the lower right stays visible.
    for (int pass = 0; pass < 2; ++pass) {
        const QColor color = palette.color(pass == 0 ? QPalette::Light : QPalette::Dark);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Ink is any pixel that is not fully transparent and has a grey value below 192:
                // pure red (87) counts, pure yellow (215) does not.
                const bool ink = qAlpha(p) != 0 && qGray(p) < 192;
                // Each pass writes every pixel, so the shape can be reused without clearing it in
                // between.
                shape.setPixel(x, y, ink ? color.rgba() : 0);
            }
        painter.drawImage(point + (pass == 0 ? QPoint(1, 1) : QPoint(0, 0)), shape);
    }
}
