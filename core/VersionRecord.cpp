#include "core/VersionRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/InputFile.h"
#include "core/LocalPath.h"
#include "core/Version.h"

namespace {

const size_t kChunkSize = 1 << 16;
// Room for four numbers, their dots and the ending NUL after a marker.
const size_t kRecordTail = 48;

// Parses "a.b.c.d" ending in a NUL at text; false when it is not that.
bool ParseRecord(const char* text, const char* end, int parts[4])
{
    for (int i = 0; i < 4; ++i) {
        if (text >= end || *text < '0' || *text > '9')
            return false;
        long value = 0;
        for (; text < end && *text >= '0' && *text <= '9'; ++text)
            value = value > 99999999 ? value : value * 10 + (*text - '0');
        parts[i] = static_cast<int>(value);
        char expected = i < 3 ? '.' : '\0';
        if (text >= end || *text++ != expected)
            return false;
    }
    return true;
}

// The first well-formed record in the buffer; false when there is none.
bool FindRecord(const std::vector<char>& buffer, size_t size, int parts[4])
{
    const size_t markerLength = std::strlen(BRV_VERSION_RECORD_MARKER);
    const char* begin = buffer.data();
    const char* end = begin + size;
    for (const char* at = begin; at + markerLength <= end; ++at) {
        at = static_cast<const char*>(std::memchr(at, BRV_VERSION_RECORD_MARKER[0], end - at));
        if (!at || at + markerLength > end)
            return false;
        if (std::memcmp(at, BRV_VERSION_RECORD_MARKER, markerLength) == 0 &&
            ParseRecord(at + markerLength, end, parts))
            return true;
    }
    return false;
}

}  // namespace

bool LoadFileVersion(const std::wstring& path, Version& out)
{
    if (path.empty())
        return false;
    InputFile file(LocalPath::FromWide(path));
    if (!file.IsOpen())
        return false;
    // Chunks overlap by a marker and its tail, so a record across a chunk border is found.
    const size_t overlap = std::strlen(BRV_VERSION_RECORD_MARKER) + kRecordTail;
    std::vector<char> buffer(kChunkSize + overlap);
    size_t kept = 0;
    int parts[4];
    for (;;) {
        const long long got = file.Read(buffer.data() + kept, buffer.size() - kept);
        if (got <= 0)
            return false;
        const size_t size = kept + static_cast<size_t>(got);
        if (FindRecord(buffer, size, parts)) {
            out = Version(parts[0], parts[1], parts[2]);
            return true;
        }
        kept = std::min(overlap, size);
        std::memmove(buffer.data(), buffer.data() + size - kept, kept);
    }
}
