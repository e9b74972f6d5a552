#pragma once

#include <QImage>

class ByteArray;

// The largest width and height a tile image may declare; tiles are 256 x 256.
constexpr int MAX_TILE_IMAGE_SIDE = 1024;
// The most bytes a tile may have: real tiles have tens of kilobytes, a busy one a few hundred.
constexpr int MAX_TILE_BYTES = 4 * 1024 * 1024;

// The image in the bytes (any format Qt reads); a null image for empty or undecodable bytes,
// for more than MAX_TILE_BYTES bytes and for an image that declares more than
// MAX_TILE_IMAGE_SIDE pixels either way, which are refused before any pixel is decoded.
QImage DecodeTileImage(const ByteArray& bytes);

// Whether the bytes start like an image of an acceptable size; reads the header only, so any
// thread may ask.
bool LooksLikeTileImage(const ByteArray& bytes);
