// The reader of whole GPX documents with waypoints, geocaches and tracks.
#include "fuzz/FuzzFile.h"
#include "gpsdata/GpxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("gpx");
    file.Write(data, size);
    Gpx::GpxMain document;
    GpxFile reader;
    reader.Load(file.GetPath(), &document);
    return 0;
}
