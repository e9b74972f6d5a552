#include "app/mapview/MapAttribution.h"

#include <QColor>
#include <QPainter>

#include "app/mapview/MapLayerParams.h"
#include "baseui/GdiplusText.h"

namespace {

const int kFontSize = 12;
const std::uint32_t kTextColor = 0xFFFFFF;
const QRgb kBoxColor = 0x80808080;
// Bottom-right text anchor.
const GdiplusText::Anchor kBottomRight = 0x22;

std::wstring LineOf(const MapLayerCopyright& copyright)
{
    if (copyright.license.empty())
        return copyright.author;
    return copyright.author + L", " + copyright.license;
}

}  // namespace

QRectF DrawAttribution(QPainter& painter, const QRect& clip, const MapLayerParamsI* params)
{
    if (!params)
        return QRectF();
    const std::vector<MapLayerCopyright> copyrights = params->GetCopyrights();
    GdiplusText text(L"Arial", kFontSize, kTextColor, GdiplusText::Regular);
    text.SetRect(true);
    text.SetRectColor(QColor::fromRgba(kBoxColor));
    QPointF position(clip.x() + clip.width() - 6, clip.y() + clip.height() - 3);
    QRectF drawn;
    // Drawing goes from the bottom up, so the walk runs backwards: of A and B, B is drawn first
    // and A above it.
    for (auto entry = copyrights.rbegin(); entry != copyrights.rend(); ++entry) {
        const QRectF box = text.DrawTextW(painter, LineOf(*entry), position, kBottomRight);
        // A box 15 pixels high moves the anchor up by 17, which leaves a gap of 2.
        position.ry() -= box.height() + 2;
        drawn = drawn.united(box);
    }
    return drawn;
}
