#include "trackio/NmeaTrackLoader.h"

#include <algorithm>
#include <string_view>

#include <boost/make_shared.hpp>

#include "gps/NmeaData.h"
#include "gps/NmeaHandlers.h"
#include "gps/NmeaParser.h"
#include "gps/NmeaSentenceSearch.h"
#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetI.h"
#include "trackio/NmeaEpochPoints.h"
#include "trackio/NmeaOpenEpochs.h"
#include "trackio/OperationProgressI.h"
#include "trackio/SingleTrackStore.h"
#include "trackio/TrackFileReader.h"

namespace {

// Feeds a log to the parser with every handler and the epochs it publishes on to the points.
class NmeaEpochCollector
{
public:
    explicit NmeaEpochCollector(TrackData& track);
    NmeaEpochCollector(const NmeaEpochCollector&) = delete;
    NmeaEpochCollector& operator=(const NmeaEpochCollector&) = delete;

    void Feed(const std::string& text);
    // Closes the last epochs.
    void Finish();
    // Fixes that gave no point because the log holds no date.
    long long GetUndatedFixes() const { return m_points.GetUndatedFixes(); }
    // Position sentences left out because their time could not be read.
    long long GetDamaged() const { return m_epochs.GetDamaged(); }

private:
    // Declared before the parser, which must not outlive them.
    NmeaRMC m_rmc;
    NmeaGGA m_gga;
    NmeaGLL m_gll;
    NmeaGSA m_gsa;
    NmeaGSV m_gsv;
    NmeaVTG m_vtg;
    NmeaZDA m_zda;
    NmeaPTNL m_ptnl;
    NmeaParser m_parser;
    NmeaEpochPoints m_points;
    NmeaOpenEpochs m_epochs;
};

NmeaEpochCollector::NmeaEpochCollector(TrackData& track)
    : m_points(track), m_epochs([this](const NmeaData& epoch) { m_points.Add(epoch); })
{
    for (NmeaHandler* handler : std::initializer_list<NmeaHandler*>{
             &m_rmc, &m_gga, &m_gll, &m_gsa, &m_gsv, &m_vtg, &m_zda, &m_ptnl})
        m_parser.RegisterHandler(handler);
}

void NmeaEpochCollector::Feed(const std::string& text)
{
    unsigned int position = 0;
    while (position < text.size()) {
        if (m_parser.Parse(text, position))
            m_epochs.Take(m_parser.GetData());
    }
}

void NmeaEpochCollector::Finish()
{
    m_epochs.Finish();
    m_points.Finish();
}

// Keeps the point vector's capacity just ahead of what the whole file will need, projected
// from the share of the file read so far, so that the vector is not doubled past the points'
// size near the end of a large log. Capacity is reserved, not touched, until points fill it.
void ReserveAhead(std::vector<TrackPoint>& points, long long position, long long size)
{
    if (points.capacity() - points.size() > 64 || position <= 0)
        return;
    const double projected = static_cast<double>(points.size()) * size / position * 1.05;
    const double grown = points.size() * 1.5;
    points.reserve(static_cast<size_t>(std::max(projected, grown)) + 1024);
}

// What the load had to leave out, for the user; empty when nothing.
std::wstring Summary(const NmeaEpochCollector& collector, bool withPoints)
{
    std::wstring text;
    if (!withPoints && collector.GetUndatedFixes() > 0) {
        text = L"The log holds " + std::to_wstring(collector.GetUndatedFixes()) +
               L" fixes but no date (no RMC, ZDA or GGK sentence), so they cannot be placed in "
               L"time.";
    }
    const long long damaged = collector.GetDamaged();
    if (damaged > 0) {
        text += (text.empty() ? L"" : L" ") + std::to_wstring(damaged) +
                (damaged == 1 ? L" position sentence was" : L" position sentences were") +
                L" left out as damaged: the time of day could not be read.";
    }
    return text;
}

}  // namespace

bool NmeaTrackLoader::Sniff(const char* head, int length) const
{
    if (head == nullptr || length <= 0)
        return false;
    const std::string_view text(head, static_cast<size_t>(length));
    return text.find("$GP") != std::string_view::npos ||
           text.find("$PTNL,GGK") != std::string_view::npos ||
           FindStandardSentence(text) != std::string_view::npos;
}

TrackLoaderI::LoadStatus NmeaTrackLoader::Load(const std::wstring& path,
                                               boost::shared_ptr<TrackTreeCreatorI> creator,
                                               boost::shared_ptr<TrackDataSetI> dataSet,
                                               boost::shared_ptr<OperationProgressI> progress)
{
    TrackFileReader reader;
    const LoadStatus opened = reader.Open(path);
    if (opened != LS_OK)
        return opened;
    auto track = boost::make_shared<TrackData>();
    track->paramsValidity = TrackPointGpsParams::PARAM_ALL;
    NmeaEpochCollector collector(*track);
    std::string piece;
    while (reader.ReadLine(piece)) {
        collector.Feed(piece);
        ReserveAhead(track->points, reader.GetPosition(), reader.GetSize());
        if (reader.ReportProgress(*progress) && progress->IsCancelled())
            return LS_CANCELLED;
    }
    if (reader.HasError())
        return LS_READ_ERROR;
    collector.Finish();
    reader.Finish(*progress);
    SetErrorDesc(Summary(collector, !track->points.empty()));
    return StoreSingleTrack(*creator, *dataSet, track);
}
