/*
 * Turns the result of a GPX load into text, so that tests can compare loads as plain strings.
 * LoadGpx fills a LoadOutcome with status, error, tree and points. DumpTree then walks the tree
 * and prints the records of files, folders and segments, while DumpPoints prints the points in the
 * segments of the first file. XML elements kept from the document are printed with the record or
 * point they belong to.
 */
#include "TrackDump.h"

#include "core/String.h"
#include "trackbase/PointExtras.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/GpxTrackLoader.h"

namespace {

std::string U8(const std::wstring& text)
{
    return String::WideToUtf8(text);
}

std::string DumpNode(const TrackInfo::Node& node)
{
    return "name=" + U8(node.name) + " desc=" + U8(node.desc);
}

// Each element as rank:text.
std::string DumpKept(const KeptElements* kept)
{
    std::string text;
    // A null pointer means that nothing is kept and gives no text at all.
    if (kept)
        kept->ForEach(0, KeptElements::MAX_RANK, [&text](unsigned rank, std::string_view xml) {
            text += " " + std::to_string(rank) + ":" + std::string(xml);
        });
    return text;
}

std::string DumpKeptFile(const TrackInfo::KeptFileParts* kept)
{
    // Missing and empty parts give the same text, so a comparison does not tell them apart.
    if (!kept || kept->IsEmpty())
        return std::string();
    std::string text = " kept{";
    for (const auto& [prefix, uri] : kept->namespaces)
        text += " xmlns:" + prefix + "=" + uri;
    text += " document" + DumpKept(&kept->document) + " metadata" + DumpKept(&kept->metadata);
    if (kept->hasBounds)
        text += " bounds=" + String::FtoaA(kept->bounds.min.x, 9) + "," +
                String::FtoaA(kept->bounds.min.y, 9) + "," + String::FtoaA(kept->bounds.max.x, 9) +
                "," + String::FtoaA(kept->bounds.max.y, 9);
    // The four counts stand in the order points, point extras, waypoints, routes, and are printed
    // even when they are 0.
    text += " left out=" + std::to_string(kept->pointsLeftOut) + "/" +
            std::to_string(kept->pointExtrasLeftOut) + "/" +
            std::to_string(kept->waypointsLeftOut) + "/" + std::to_string(kept->routesLeftOut) +
            " }";
    return text;
}

std::string DumpFile(const TrackInfo::WholeFile& file)
{
    std::string text =
        DumpNode(file) + " metadataName=" + U8(file.metadataName) + " creator=" + U8(file.creator) +
        " keywords=" + U8(file.keywords) + " author=" + U8(file.author.name) + "/" +
        U8(file.author.email) + "/" + U8(file.author.link.href) + "/" + U8(file.author.link.text) +
        "/" + U8(file.author.link.type) + " copyright=" + std::to_string(file.copyright.year) +
        "/" + U8(file.copyright.license) + "/" + U8(file.copyright.author);
    for (const TrackInfo::Link& link : file.links)
        text += " link=" + U8(link.href) + "/" + U8(link.text) + "/" + U8(link.type);
    return text + DumpKeptFile(file.kept.get());
}

}  // namespace

// Locale-free, so that the text is the same in every test run.
std::string DumpPoint(const TrackPoint& point)
{
    auto f = [](double value, int decimals) { return String::FtoaA(value, decimals); };
    auto i = [](int value) { return std::to_string(value); };
    // Numbers have a fixed count of decimals, so a difference far below the last one, such as
    // 1e-12 in a coordinate with its 9, may not show. The validity bits are in base 16.
    return f(point.position.x, 9) + " " + f(point.position.y, 9) + " " + f(point.position.z, 6) +
           " t=" + f(point.time.GetAbsSeconds(), 6) + " valid=" + i(point.IsValid()) +
           " reason=" + i(point.GetFilterReason()) +
           " bits=" + String::ItoaA(point.GetParamsValidity(), 16) +
           " speed=" + f(point.GetGpsSpeed(), 4) + " az=" + f(point.GetGpsAzimuth(), 4) +
           " hdop=" + f(point.GetHdop(), 1) + " vdop=" + f(point.GetVdop(), 1) +
           " pdop=" + f(point.GetPdop(), 1) + " sat=" + i(point.GetSatInView()) +
           " fix=" + i(point.GetPosFixType()) + " hr=" + i(point.GetHeartRate()) +
           " cad=" + i(point.GetCadence()) + " temp=" + f(point.GetTemperature(), 3) +
           " ele=" + i(point.HasElevation()) + DumpPointKept(point);
}

std::string DumpPointKept(const TrackPoint& point)
{
    // The point carries an id, through which its kept elements are looked up in PointExtras.
    return DumpKept(PointExtras::Find(point.GetExtrasId()));
}

std::string LoadOutcome::DumpTree() const
{
    // The cast lets this const method call GetReader on the member tree, which is only read here.
    auto reader = const_cast<TrackTree&>(tree).GetReader();
    std::vector<TrackTreeElemShort> elements;
    std::vector<int> files;
    reader->GetIds(TrackTreeElemI::FILE, files);
    std::string text;
    for (int fileId : files) {
        // Cleared for each file so that elements of the file before are not printed again.
        elements.clear();
        TrackTreeAlg(reader.get()).GetAllDescendants(fileId, elements);
        for (const TrackTreeElemShort& element : elements) {
            // New records for each element keep the fields of one element out of the line of the
            // next.
            TrackInfo::WholeFile file;
            TrackInfo::Folder folder;
            TrackInfo::Segment segment;
            // The kind of an element is found by asking for a file, then a folder, then a segment;
            // the getter that succeeds fills the record to print. A segment without a track in
            // data prints -1 for points, unlike the 0 of an empty track, and -1 for params.
            if (reader->GetFile(element.id, file))
                text += "file " + DumpFile(file) + "\n";
            else if (reader->GetFolder(element.id, folder))
                text += "  folder " + DumpNode(folder) + DumpKept(folder.kept.get()) + "\n";
            else if (reader->GetSegment(element.id, segment))
                text +=
                    "    segment " + DumpNode(segment) + DumpKept(segment.kept.get()) + " points=" +
                    std::to_string(data->Get(element.id) ? data->Get(element.id)->GetPointCount()
                                                         : -1) +
                    " params=" +
                    std::to_string(data->Get(element.id) ? data->Get(element.id)->paramsValidity
                                                         : -1) +
                    "\n";
        }
    }
    return text;
}

std::string LoadOutcome::DumpPoints() const
{
    std::string text;
    // Each of these segments must have a track in data; DumpTree is the one that copes with a
    // missing track.
    for (int id : SegmentIds()) {
        text += "segment\n";
        for (const TrackPoint& point : data->Get(id)->points)
            text += DumpPoint(point) + "\n";
    }
    return text;
}

int LoadOutcome::FirstFileId() const
{
    std::vector<int> files;
    const_cast<TrackTree&>(tree).GetReader()->GetIds(TrackTreeElemI::FILE, files);
    return files.empty() ? -1 : files.front();
}

std::vector<int> LoadOutcome::SegmentIds() const
{
    auto reader = const_cast<TrackTree&>(tree).GetReader();
    std::vector<int> segments;
    // FirstFileId gives -1 for a tree without a file, and the list then stays empty, so DumpPoints
    // returns an empty text.
    const int fileId = FirstFileId();
    if (fileId > 0)
        TrackTreeAlg(reader.get()).GetSubsegmentIds(fileId, segments);
    return segments;
}

// The status is stored and not checked, so a test can examine a refused load too. The error text
// is taken before the loader goes out of scope.
LoadOutcome LoadGpx(const std::string& path, bool streaming,
                    boost::shared_ptr<OperationProgressI> progress)
{
    LoadOutcome outcome;
    GpxTrackLoader loader(streaming);
    outcome.status = loader.OpenTrack(String::Utf8ToWide(path), outcome.tree.GetCreator(),
                                      outcome.data, progress);
    outcome.error = loader.GetErrorDesc();
    return outcome;
}
