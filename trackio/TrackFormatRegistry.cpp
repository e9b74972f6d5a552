#include "trackio/TrackFormatRegistry.h"

#include "trackio/CsvTrackLoader.h"
#include "trackio/FmcTrackLoader.h"
#include "trackio/GpxTrackLoader.h"
#include "trackio/GpxTrackSaver.h"
#include "trackio/NmeaTrackLoader.h"
#include "trackio/RawTrackLoader.h"
#include "trackio/TbvTrackLoader.h"

namespace {

// GPX is read as a stream, in the memory of its points; a document parsed whole as XML needs
// several times the file's size.
const long long GPX_FILE_LIMIT = GpxTrackLoader::MAX_FILE_SIZE;
const long long XML_FILE_LIMIT = GpxTrackLoader::MAX_WHOLE_DOCUMENT_SIZE;

template <class Loader>
std::unique_ptr<TrackLoaderI> MakeLoader()
{
    return std::make_unique<Loader>();
}

template <class Saver>
std::unique_ptr<TrackSaverI> MakeSaver()
{
    return std::make_unique<Saver>();
}

}  // namespace

const std::vector<TrackFormatRow>& TrackFormatRows()
{
    static const std::vector<TrackFormatRow> rows = {
        {TFT_GPX, &MakeLoader<GpxTrackLoader>, &MakeSaver<GpxTrackSaver>, GPX_FILE_LIMIT},
        // Reserved type without a reader; files announced as it still meet the XML limit.
        {TFT_RESERVED_2, nullptr, nullptr, XML_FILE_LIMIT},
        // Read line by line in bounded memory: no size limit. The NMEA writer is driven
        // directly by the export, not through SaveManager.
        {TFT_NMEA, &MakeLoader<NmeaTrackLoader>, nullptr, 0},
        // Likewise the other line and record formats; their writers, where they have one, are
        // driven directly by the export too.
        {TFT_TBV, &MakeLoader<TbvTrackLoader>, nullptr, 0},
        {TFT_FMC, &MakeLoader<FmcTrackLoader>, nullptr, 0},
        {TFT_RAW, &MakeLoader<RawTrackLoader>, nullptr, 0},
        {TFT_CSV, &MakeLoader<CsvTrackLoader>, nullptr, 0},
    };
    return rows;
}

const TrackFormatRow* FindTrackFormatRow(TrackFileType type)
{
    for (const TrackFormatRow& row : TrackFormatRows()) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}
