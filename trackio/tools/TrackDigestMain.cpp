// Prints the digest of each track file's points, loaded as the program's open queue loads it:
// LoadManager checks the file and detects its format, the format's reader fills a tree and a
// data set. One line a file, "<digest> <points> <valid points> <path>", with the points of the
// file's segments in tree order; a file that does not load is named on stderr with its reason,
// and the tool then ends with 1 once every file was tried.
//
// The valid count is the reader's: the program also marks points whose time goes backwards
// when a file enters the document, so its count may be lower. The digest leaves validity out.
//
// usage: BrvTrackDigest FILE...
#include <cstdio>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "core/LocalPath.h"
#include "core/String.h"
#include "trackbase/TrackDataSetImpl.h"
#include "trackbase/TrackDigest.h"
#include "trackbase/TrackTree.h"
#include "trackbase/TrackTreeAlg.h"
#include "trackio/LoadManager.h"

namespace {

struct FileDigest
{
    std::string hex;
    int points = 0;
    int valid = 0;
};

FileDigest DigestTree(const TrackTreeReaderI& reader, const TrackDataSetI& data)
{
    FileDigest result;
    TrackDigest digest;
    std::vector<int> files, segments;
    reader.GetIds(TrackTreeElemI::FILE, files);
    for (int file : files)
        TrackTreeAlg(&reader).GetSubsegmentIds(file, segments);
    for (int segment : segments) {
        const boost::shared_ptr<TrackData> points = data.Get(segment);
        if (!points)
            continue;
        for (const TrackPoint& point : points->points) {
            digest.Add(point);
            ++result.points;
            result.valid += point.IsValid() ? 1 : 0;
        }
    }
    result.hex = digest.Hex();
    return result;
}

std::wstring StatusText(TrackLoaderI::LoadStatus status)
{
    switch (status) {
        case TrackLoaderI::LS_NO_FILE:
            return L"no such file";
        case TrackLoaderI::LS_CANNOT_OPEN:
            return L"cannot be opened";
        case TrackLoaderI::LS_BAD_FORMAT:
            return L"not a track file";
        case TrackLoaderI::LS_READ_ERROR:
            return L"read error";
        case TrackLoaderI::LS_TOO_LARGE:
            return L"too large";
        case TrackLoaderI::LS_NO_TRACK:
            return L"holds no track";
        default:
            return L"load status " + std::to_wstring(status);
    }
}

// The reason for the user when the file does not load; empty when it does.
std::wstring Load(const LoadManager& loads, const std::wstring& path, TrackTree& tree,
                  const boost::shared_ptr<TrackDataSetImpl>& data)
{
    const LoadManager::Loaded loaded = loads.Load(path, TFT_UNKNOWN, tree.GetCreator(), data);
    if (loaded.status == TrackLoaderI::LS_OK)
        return std::wstring();
    return StatusText(loaded.status) + (loaded.reason.empty() ? L"" : L": " + loaded.reason);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    const LoadManager loads;
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        TrackTree tree;
        const auto data = boost::make_shared<TrackDataSetImpl>();
        const std::wstring error = Load(loads, LocalPath::ToWide(argv[i]), tree, data);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], String::WideToUtf8(error).c_str());
            result = 1;
            continue;
        }
        const FileDigest digest = DigestTree(*tree.GetReader(), *data);
        std::printf("%s %d %d %s\n", digest.hex.c_str(), digest.points, digest.valid, argv[i]);
    }
    return result;
}
