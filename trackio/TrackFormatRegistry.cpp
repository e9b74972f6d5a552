#include "trackio/TrackFormatRegistry.h"

#include <algorithm>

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

// The formats' names in the file dialogs, as string ids of the program's resource table.
const unsigned GPX_LABEL = 62302;
const unsigned MAGELLAN_LABEL = 62303;
const unsigned NMEA_LABEL = 62304;
const unsigned CSV_LABEL = 62307;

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
        {TFT_GPX,
         &MakeLoader<GpxTrackLoader>,
         &MakeSaver<GpxTrackSaver>,
         GPX_FILE_LIMIT,
         {GPX_LABEL, L"GPX XML", L"*.gpx", nullptr, 1}},
        // Reserved type without a reader; files announced as it still meet the XML limit.
        {TFT_RESERVED_2, nullptr, nullptr, XML_FILE_LIMIT},
        // Read line by line in bounded memory: no size limit. The NMEA writer is driven
        // directly by the export, not through SaveManager.
        {TFT_NMEA,
         &MakeLoader<NmeaTrackLoader>,
         nullptr,
         0,
         {NMEA_LABEL, L"NMEA", L"*.nmea;*.nma;*.rmc;*.log;*.txt;*.cdb;*.mte", nullptr, 3}},
        // Likewise the other line and record formats; their writers, where they have one, are
        // driven directly by the export too.
        {TFT_TBV,
         &MakeLoader<TbvTrackLoader>,
         nullptr,
         0,
         {MAGELLAN_LABEL, L"Magellan SD", L"*.log;*.trk", L"*.tbv", 2}},
        {TFT_FMC, &MakeLoader<FmcTrackLoader>, nullptr, 0, {0, nullptr, L"*.fmc"}},
        {TFT_RAW, &MakeLoader<RawTrackLoader>, nullptr, 0, {0, nullptr, L"*.raw"}},
        // The name is the export's: the reader expects other columns than the export writes, so
        // the open dialog lists no CSV filter of its own.
        {TFT_CSV,
         &MakeLoader<CsvTrackLoader>,
         nullptr,
         0,
         {CSV_LABEL, L"CSV (Comma delimited)", L"*.csv"}},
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

namespace {

// Appends each pattern of the list that patterns does not hold yet.
void AddNewPatterns(const wchar_t* list, std::vector<std::wstring>& patterns)
{
    if (!list)
        return;
    const std::wstring text = list;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L';', start), text.size());
        const std::wstring pattern = text.substr(start, end - start);
        if (!pattern.empty() &&
            std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
        start = end + 1;
    }
}

}  // namespace

std::wstring AllTrackFilePatterns()
{
    std::vector<std::wstring> patterns;
    for (const TrackFormatRow& row : TrackFormatRows()) {
        if (!row.makeLoader)
            continue;
        AddNewPatterns(row.dialog.patterns, patterns);
        AddNewPatterns(row.dialog.morePatterns, patterns);
    }
    std::wstring joined;
    for (const std::wstring& pattern : patterns)
        joined += (joined.empty() ? L"" : L";") + pattern;
    return joined;
}

std::vector<const TrackFormatRow*> OpenFilterRows()
{
    std::vector<const TrackFormatRow*> rows;
    for (const TrackFormatRow& row : TrackFormatRows()) {
        if (row.makeLoader && row.dialog.openFilterOrder > 0)
            rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(), [](const TrackFormatRow* a, const TrackFormatRow* b) {
        return a->dialog.openFilterOrder < b->dialog.openFilterOrder;
    });
    return rows;
}

std::wstring FirstPattern(const wchar_t* patterns)
{
    if (!patterns)
        return std::wstring();
    const std::wstring text = patterns;
    return text.substr(0, text.find(L';'));
}
