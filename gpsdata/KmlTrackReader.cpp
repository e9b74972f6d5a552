#include "gpsdata/KmlTrackReader.h"

#include <cctype>
#include <iterator>
#include <locale>
#include <sstream>

#include <tinyxml.h>

#include "core/GeoPosition.h"
#include "core/PlausibleValues.h"
#include "core/TimeConv.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "external/tinyxmlhelper/XmlElementWalker.h"
#include "gpsdata/GpxReadUtil.h"
#include "gpsdata/Track.h"
#include "gpsdata/TrackReadRules.h"

namespace {

// "longitude,latitude,altitude": numbers with one separator character between them, white
// space around each skipped. Reading stops at the first text that is no number a double holds;
// the numbers not read stay 0.
struct Coordinates
{
    double values[3] = {0, 0, 0};
    int count = 0;

    explicit Coordinates(const std::string& text)
    {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        while (count < 3 && in >> values[count]) {
            ++count;
            SkipSeparator(in);
        }
        if (count < 3)
            values[count] = 0;  // a failed read may leave the largest double there
    }

    static void SkipSeparator(std::istream& in)
    {
        in >> std::ws;
        const int next = in.peek();
        const bool number = std::isdigit(next) || next == '-' || next == '+' || next == '.';
        if (next != std::char_traits<char>::eof() && !number)
            in.get();
    }
};

// False for a point that lies off the earth.
bool ReadPlacemark(TiXmlHandle placemark, GpsPoint& point)
{
    const std::string when = TinyXmlHelper::GetTextA(
        placemark.FirstChildElement("TimeStamp").FirstChildElement("when"), std::string());
    const Coordinates position(TinyXmlHelper::GetTextA(
        placemark.FirstChildElement("Point").FirstChildElement("coordinates"), std::string()));
    const double longitude = position.values[0];
    const double latitude = position.values[1];
    if (!IsOnEarth(latitude, longitude))
        return false;
    const bool valid = position.count >= 2 && !TrackReadRules::IsZeroPosition(longitude, latitude);
    point = GpsPoint(longitude, latitude, position.values[2], TimeConv::FromXmlTime(when),
                     valid ? 1 : -1);
    // Coordinates without a third number, or one no receiver reports, have no altitude.
    if (position.count < 3 || !PlausibleValues::IsElevation(position.values[2]))
        point.ClearAltitude();
    return true;
}

Pim::Track ReadTrack(TiXmlHandle document, int index, const std::wstring& path)
{
    Pim::Track track;
    track.SetFilePath(path);
    track.SetIndexInFile(index);
    track.GetMetadata().name = GpxReadUtil::ChildText(document, "name");
    GpsPoints points;
    GpxReadUtil::ForEachChild(document, "Placemark", [&points](TiXmlHandle placemark) {
        GpsPoint point;
        if (ReadPlacemark(placemark, point))
            points.push_back(point);
    });
    track.SetPoints(std::move(points));
    return track;
}

// The points and the name of a Document that is walked: its Placemarks are taken one at a time.
void WalkDocument(XmlElementWalker& walker, Pim::Track& track)
{
    GpsPoints points;
    bool named = false;
    std::string name;
    while (walker.Next(name)) {
        TiXmlElement element("");
        size_t nodes = 0;
        if (name != "Placemark" && (name != "name" || named)) {
            walker.Skip();
        } else if (walker.Take(element, XmlInputGuard::MAX_WHOLE_DOCUMENT_NODES, nodes)) {
            GpsPoint point;
            if (name == "name")
                track.GetMetadata().name = TinyXmlHelper::GetText(TiXmlHandle(&element), L"");
            else if (ReadPlacemark(TiXmlHandle(&element), point))
                points.push_back(point);
            named = named || name == "name";
        }
    }
    track.SetPoints(std::move(points));
}

// A document of more tags and attributes than one tree of it may have. False, nothing found,
// when it cannot be walked.
bool WalkTracks(const std::string& bytes, const std::wstring& path, std::vector<Pim::Track>& found)
{
    XmlElementWalker walker(bytes);
    TiXmlElement root("");
    if (!walker.Start(root) || root.ValueStr() != "kml")
        return false;
    std::string name;
    while (walker.Next(name)) {
        if (name != "Document") {
            walker.Skip();
            continue;
        }
        Pim::Track track;
        track.SetFilePath(path);
        track.SetIndexInFile(static_cast<int>(found.size()));
        if (walker.Enter())
            WalkDocument(walker, track);
        found.push_back(std::move(track));
    }
    if (walker.Failed())
        found.clear();
    return !walker.Failed();
}

}  // namespace

KmlTrackReader::KmlTrackReader() : XmlTrackReader(TrackFormats::GoogleEarth(), "<kml") {}

TrackConvTask::Status KmlTrackReader::ReadDocument(const std::wstring& path,
                                                   std::vector<Pim::Track>& tracks)
{
    TiXmlDocument xml;
    std::string walkBytes;
    if (!TinyXmlHelper::LoadFromFileOrWalk(xml, path.c_str(), walkBytes))
        return TrackConvTask::NO_FORMAT;
    std::vector<Pim::Track> found;
    if (!walkBytes.empty()) {
        if (!WalkTracks(walkBytes, path, found))
            return TrackConvTask::NO_FORMAT;
    } else {
        const TiXmlHandle kml = TiXmlHandle(&xml).FirstChildElement("kml");
        if (!kml.ToElement())
            return TrackConvTask::NO_FORMAT;
        GpxReadUtil::ForEachChild(kml, "Document", [&](TiXmlHandle document) {
            found.push_back(ReadTrack(document, static_cast<int>(found.size()), path));
        });
    }
    if (!ReportProgress(path, 90))
        return TrackConvTask::CANCELLED;
    if (found.empty())
        return TrackConvTask::NOTHING_FOUND;
    std::move(found.begin(), found.end(), std::back_inserter(tracks));
    return TrackConvTask::DONE;
}
