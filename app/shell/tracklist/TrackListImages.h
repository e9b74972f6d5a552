#pragma once

#include <vector>

#include <QPixmap>

// The track list's own images, drawn in code: the row icons (16 x 16, in the order of
// TrackRowTexts::Icon: file, folder, large, medium and small segment) and the check glyphs
// (12 x 12: empty, ticked, grey empty, grey ticked). Made on first use, shared.
namespace TrackListImages {

constexpr int kIconSize = 16;
constexpr int kGlyphSize = 12;

const std::vector<QPixmap>& RowIcons();
// The glyph of a check state 0 to 3; a null pixmap outside.
const QPixmap& CheckGlyph(int state);

}  // namespace TrackListImages
