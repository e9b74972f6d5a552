// The map tile decoder: bytes from a tile server.
#include <cstdint>
#include <cstring>

#include "app/mapview/tiles/TileImageDecoder.h"
#include "core/ByteArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteArray bytes(static_cast<int>(size));
    if (size != 0)
        std::memcpy(bytes.Addr(), data, size);
    LooksLikeTileImage(bytes);
    const QImage image = DecodeTileImage(bytes);
    // Whatever the header claims, no image beyond the tile limit comes out.
    if (image.width() > MAX_TILE_IMAGE_SIDE || image.height() > MAX_TILE_IMAGE_SIDE)
        __builtin_trap();
    return 0;
}
