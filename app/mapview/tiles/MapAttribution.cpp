#include "app/mapview/tiles/MapAttribution.h"

#include <QColor>
#include <QPainter>

#include "app/mapview/tiles/MapLayerParams.h"
#include "app/mapview/view/MapViewStringIds.h"
#include "baseui/GdiplusText.h"
#include "baseui/ResourceTable.h"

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

std::vector<std::wstring> AttributionLines(const MapLayerParamsI* params, bool tilesUnavailable)
{
    if (!params)
        return {};
    if (tilesUnavailable)
        return {ResourceTable::LoadString(MapViewStringId::TILES_UNAVAILABLE)};
    std::vector<std::wstring> lines;
    for (const MapLayerCopyright& copyright : params->GetCopyrights())
        lines.push_back(LineOf(copyright));
    return lines;
}

QRectF DrawAttribution(QPainter& painter, const QRect& clip, const std::vector<std::wstring>& lines)
{
    GdiplusText text(L"Arial", kFontSize, kTextColor, GdiplusText::Regular);
    text.SetRect(true);
    text.SetRectColor(QColor::fromRgba(kBoxColor));
    QPointF position(clip.x() + clip.width() - 6, clip.y() + clip.height() - 3);
    QRectF drawn;
    // Goes from the last line upwards, because the anchor is the bottom of a box whose height is
    // known only after drawing. With the clip's bottom at 200 and boxes 15 high, the anchors are
    // 197, then 180.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QRectF box = text.DrawTextW(painter, *line, position, kBottomRight);
        position.ry() -= box.height() + 2;
        // Uniting with the initial null rectangle gives the box itself.
        drawn = drawn.united(box);
    }
    return drawn;
}
