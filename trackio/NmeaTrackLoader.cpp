#include "trackio/NmeaTrackLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <boost/make_shared.hpp>

#include "gps/NmeaData.h"
#include "gps/NmeaHandlers.h"
#include "gps/NmeaParser.h"
#include "trackbase/TrackData.h"
#include "trackbase/TrackDataSetI.h"
#include "trackio/OperationProgressI.h"
#include "trackio/SingleTrackStore.h"
#include "trackio/TrackFileReader.h"

namespace {

// Two times of day closer than this belong to one epoch.
const double SAME_TIME = 1e-7;
// A time of day this far before the epoch's own has passed midnight.
const double HALF_DAY = 43200.0;

// Turns the parser's epochs into points. Sentences of one time of day are merged into one
// epoch; a sentence with another time closes it, and a closed epoch with a date, a time and a
// valid status is emitted as a point when it also has a position. A date carried over from
// before midnight into a later sentence of the next day is moved on by one day.
class NmeaEpochCollector
{
public:
    explicit NmeaEpochCollector(TrackData& track);
    NmeaEpochCollector(const NmeaEpochCollector&) = delete;
    NmeaEpochCollector& operator=(const NmeaEpochCollector&) = delete;

    void Feed(const std::string& text);
    // Closes the last epoch.
    void Finish();

private:
    void Take(const NmeaData& sentence);
    bool IsClosable() const;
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
    if (IsClosable())
        Close();
    m_epoch.Clear();
}

void NmeaEpochCollector::Take(const NmeaData& sentence)
{
    if (sentence.Has(NmeaData::TIME)) {
        if (IsClosable() && std::fabs(sentence.time - m_epoch.time) >= SAME_TIME)
            Close();
        else if (m_epoch.Has(NmeaData::DATE | NmeaData::TIME) && !sentence.Has(NmeaData::DATE) &&
                 sentence.time < m_epoch.time - HALF_DAY)
            ++m_epoch.date;
    }
    m_epoch.Merge(sentence);
}

bool NmeaEpochCollector::IsClosable() const
{
    return m_epoch.HasDateTime() && m_epoch.Has(NmeaData::STATUS_VALID) && m_epoch.statusValid;
}

// An epoch without a position is dropped: a point at 0, 0 would lie thousands of kilometres
// off the track.
void NmeaEpochCollector::Close()
{
    if (m_epoch.Has(NmeaData::POSITION))
        Emit();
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

// A standard sentence of any talker: "$", two letters, a three-letter type, a comma.
bool HasStandardSentence(std::string_view text)
{
    for (size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
        if (text.size() - at < 7 || text[at + 6] != ',')
            continue;
        bool letters = true;
        for (size_t i = at + 1; i < at + 6; ++i)
            letters = letters && std::isupper(static_cast<unsigned char>(text[i]));
        if (letters && text[at + 1] != 'P')
            return true;
    }
    return false;
}

}  // namespace

bool NmeaTrackLoader::Sniff(const char* head, int length) const
{
    if (head == nullptr || length <= 0)
        return false;
    const std::string_view text(head, static_cast<size_t>(length));
    return text.find("$GP") != std::string_view::npos ||
           text.find("$PTNL,GGK") != std::string_view::npos || HasStandardSentence(text);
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
    return StoreSingleTrack(*creator, *dataSet, track);
}
