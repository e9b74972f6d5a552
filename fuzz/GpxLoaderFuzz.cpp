// The GPX track loader, streaming (as the program loads) and on the whole document.
#include <boost/make_shared.hpp>

#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzLoad.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackTree.h"
#include "trackio/GpxTrackLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GpxTrackLoader::PrepareXmlParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("gpx");
    file.Write(data, size);
    FuzzLoadAs(TFT_GPX, file.GetPath());

    static GpxTrackLoader wholeDocument(false);
    TrackTree tree;
    wholeDocument.OpenTrack(file.GetPath(), tree.GetCreator(),
                            boost::make_shared<TrackDataSetImpl>(), nullptr);
    return 0;
}
