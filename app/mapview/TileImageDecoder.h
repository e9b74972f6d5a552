#pragma once

#include <QImage>

class ByteArray;

// The largest width and height a tile image may declare; tiles are 256 x 256.
constexpr int MAX_TILE_IMAGE_SIDE = 1024;

// The image in the bytes (any format Qt reads); a null image for empty or undecodable bytes and
// for an image that declares more than MAX_TILE_IMAGE_SIDE pixels either way, which is refused
// before any pixel is decoded.
QImage DecodeTileImage(const ByteArray& bytes);

// Whether the bytes start like an image of an acceptable size; reads the header only, so any
// thread may ask.
bool LooksLikeTileImage(const ByteArray& bytes);
