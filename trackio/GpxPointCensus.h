#pragma once

#include <functional>
#include <string>
#include <vector>

// The "<trkpt" start tags of a GPX file, counted before it is read, without parsing: a run
// through its bytes as fast as the disk gives them, decoded first where the document names an
// encoding other than UTF-8, as the reader decodes it. The total is an upper bound of what the
// reader keeps (a point it leaves out, or one in a comment, counts too), so the reader can refuse
// a file of too many points before it reads any. The counts per segment pass over comments and
// CDATA sections: they give each segment its room at once instead of growing it.
struct GpxPointCensus
{
    // After each "<trkseg" start tag outside comments and CDATA, in the order of the file, the
    // points up to the next.
    std::vector<size_t> segments;
    size_t total = 0;
    // The whole file was counted (not cancelled, no read error).
    bool complete = false;

    // Reads at most maxBytes; cancelled is asked once per block.
    static GpxPointCensus Take(const std::wstring& path, long long maxBytes,
                               const std::function<bool()>& cancelled);
    // Counts the bytes of a whole document, decoded as a file's are.
    static GpxPointCensus OfText(const std::string& text);
};
