#include "trackio/NmeaTrackLoader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <boost/make_shared.hpp>

#include "gps/NmeaData.h"
#include "gps/NmeaHandlers.h"
#include "gps/NmeaParser.h"
#include "gps/NmeaSentenceSearch.h"
#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetI.h"
#include "trackio/OperationProgressI.h"
#include "trackio/SingleTrackStore.h"
#include "trackio/TrackFileReader.h"

namespace {

// Two times of day closer than this belong to one epoch.
const double SAME_TIME = 1e-7;
// A time of day this far before the previous epoch's has passed midnight; a smaller step back
// is a receiver's hiccup on the same day.
const double HALF_DAY = 43200.0;

// Turns the parser's epochs into points. Sentences of one time of day are merged into one
// epoch; a sentence with another time closes it, whatever it holds, so that no value of one
// time reaches the point of another. A closed epoch with a valid status and a position becomes
// a point. An epoch without a date of its own (the GGA-only fixes between the RMCs of a fast
// receiver) takes the date of the epoch before it, moved on a day past midnight; before the
// first date of the log it gives no point.
class NmeaEpochCollector
{
public:
    explicit NmeaEpochCollector(TrackData& track);
    NmeaEpochCollector(const NmeaEpochCollector&) = delete;
    NmeaEpochCollector& operator=(const NmeaEpochCollector&) = delete;

    void Feed(const std::string& text);
    // Closes the last epoch.
    void Finish();
    // Epochs with a valid fix that gave no point for want of a date.
    long long GetUndatedFixes() const { return m_undatedFixes; }

private:
    void Take(const NmeaData& sentence);
    bool GiveDate();
    void Close();
    void Emit() const;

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
    NmeaData m_epoch;
    TrackData& m_track;
    // The date and time of day of the last closed epoch that had a date, its own or one given.
    bool m_dated = false;
    int m_lastDate = 0;
    double m_lastTime = 0.0;
    long long m_undatedFixes = 0;
};

NmeaEpochCollector::NmeaEpochCollector(TrackData& track) : m_track(track)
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
            Take(m_parser.GetData());
    }
}

void NmeaEpochCollector::Finish()
{
    Close();
}

void NmeaEpochCollector::Take(const NmeaData& sentence)
{
    if (sentence.Has(NmeaData::TIME) && m_epoch.Has(NmeaData::TIME) &&
        std::fabs(sentence.time - m_epoch.time) >= SAME_TIME)
        Close();
    m_epoch.Merge(sentence);
}

// Gives a timed epoch without a date of its own the date of the one before; false when no
// epoch before had one.
bool NmeaEpochCollector::GiveDate()
{
    if (!m_epoch.Has(NmeaData::TIME))
        return false;
    if (!m_epoch.HasDateTime()) {
        if (!m_dated)
            return false;
        m_epoch.date = m_lastDate + (m_epoch.time < m_lastTime - HALF_DAY ? 1 : 0);
        m_epoch.flags |= NmeaData::DATE;
    }
    m_dated = true;
    m_lastDate = m_epoch.date;
    m_lastTime = m_epoch.time;
    return true;
}

// An epoch without a position is dropped: a point at 0, 0 would lie thousands of kilometres
// off the track.
void NmeaEpochCollector::Close()
{
    const bool dated = GiveDate();
    const bool fix = m_epoch.Has(NmeaData::STATUS_VALID) && m_epoch.statusValid &&
                     m_epoch.Has(NmeaData::TIME) && m_epoch.Has(NmeaData::POSITION);
    if (fix && dated)
        Emit();
    else if (fix)
        ++m_undatedFixes;
    m_epoch.Clear();
}

PositionFixType FixTypeOfMode(int mode)
{
    switch (mode) {
        case 2:
            return FIX_2D;
        case 3:
            return FIX_3D;
        default:
            return FIX_NOT_GIVEN;
    }
}

void NmeaEpochCollector::Emit() const
{
    const NmeaData& e = m_epoch;
    TrackPoint point(TVector3<double>(e.longitude, e.latitude, e.altitude),
                     Time::TimeDays(e.date) + TimeSpan::FromSeconds(e.time));
    if (e.Has(NmeaData::SPEED))
        point.SetGpsSpeed(e.speed);
    if (e.Has(NmeaData::COURSE))
        point.SetGpsAzimuth(e.course);
    if (e.Has(NmeaData::PDOP))
        point.SetPdop(e.pdop);
    if (e.Has(NmeaData::HDOP))
        point.SetHdop(e.hdop);
    if (e.Has(NmeaData::VDOP))
        point.SetVdop(e.vdop);
    if (e.Has(NmeaData::SATELLITES_USED))
        point.SetSatInView(e.satellitesUsed);
    if (e.Has(NmeaData::FIX_MODE))
        point.SetPosFixType(FixTypeOfMode(e.fixMode));
    m_track.points.push_back(point);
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
    if (track->points.empty() && collector.GetUndatedFixes() > 0) {
        SetErrorDesc(L"The log holds " + std::to_wstring(collector.GetUndatedFixes()) +
                     L" fixes but no date (no RMC, ZDA or GGK sentence), so they cannot be "
                     L"placed in time.");
    }
    return StoreSingleTrack(*creator, *dataSet, track);
}
