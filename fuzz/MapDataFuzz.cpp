// The readers of the map view's data files: a palette, a layer and the two list files.
#include "app/mapview/palettes/DataListFile.h"
#include "app/mapview/palettes/Palette.h"
#include "app/mapview/tiles/MapLayerReader.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("xml");
    file.Write(data, size);
    Palette palette;
    if (palette.Load(file.GetPath()) && palette.GetColorMixer())
        palette.GetColorMixer()->GetColor(1.0);
    MapLayerReader reader;
    if (const auto layer = reader.Read(file.GetPath())) {
        layer->GetTileUrl()->BuildUrl({1, 2, 3, 101});
        // The zoom range comes from the file: a tiny box keeps the tile list short at any zoom.
        const auto coverage = layer->GetCoverage();
        coverage->GetTiles({8.3, 47.3, 8.300001, 47.299999}, coverage->GetZoom(1.0));
    }
    ReadDataListFile(file.GetPath(), "palettes", "palette", L"/");
    ReadDataListFile(file.GetPath(), "layers", "layer", L"/");
    return 0;
}
