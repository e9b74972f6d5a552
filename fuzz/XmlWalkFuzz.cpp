// The GPX and KML readers of the GPS data library as they read documents too large for one tree:
// every input is walked element by element, as only documents of a million tags would be.
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzPimRead.h"
#include "gpsdata/GpxFile.h"
#include "gpsdata/KmlTrackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const size_t threshold = TinyXmlHelper::SetWalkThreshold(0);
    (void)threshold;
    static FuzzFile file("gpx");
    file.Write(data, size);
    Gpx::GpxMain document;
    GpxFile reader;
    reader.Load(file.GetPath(), &document);
    static KmlTrackReader kml;
    return FuzzPimRead(kml, TrackFormats::GoogleEarth(), "kml", data, size);
}
