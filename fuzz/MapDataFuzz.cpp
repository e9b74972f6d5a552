// The readers of the map view's data files: a palette, a layer and the two list files.
#include "app/mapview/DataListFile.h"
#include "app/mapview/MapLayerReader.h"
#include "app/mapview/Palette.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("xml");
    file.Write(data, size);
    Palette palette;
    if (palette.Load(file.GetPath()) && palette.GetColorMixer())
        palette.GetColorMixer()->GetColor(1.0);
    MapLayerReader reader;
    if (const auto layer = reader.Read(file.GetPath()))
        layer->GetTileUrl()->BuildUrl({1, 2, 3, 101});
    ReadDataListFile(file.GetPath(), "palettes", "palette", L"/");
    ReadDataListFile(file.GetPath(), "layers", "layer", L"/");
    return 0;
}
