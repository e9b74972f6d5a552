/*
 * Scans the first gpx start tag as plain text, without an XML parser, stepping from attribute to
 * attribute and collecting the names that are not on a fixed list.
 */
#include "testsupport/GpxRootCheck.h"

#include <cctype>

namespace {

bool IsAllowed(const std::string& name)
{
    return name == "xmlns" || name.compare(0, 6, "xmlns:") == 0 || name == "xsi:schemaLocation" ||
           name == "version" || name == "creator";
}

}  // namespace

std::vector<std::string> RootAttributesBeyondGpx11(const std::string& document)
{
    size_t pos = document.find("<gpx");
    // Whitespace has to follow the name, which rules out a longer one such as <gpxdata.
    if (pos == std::string::npos || pos + 4 >= document.size() ||
        !std::isspace(static_cast<unsigned char>(document[pos + 4])))
        return {"(no gpx start tag)"};
    std::vector<std::string> beyond;
    pos += 4;
    for (;;) {
        while (pos < document.size() && std::isspace(static_cast<unsigned char>(document[pos])))
            ++pos;
        const size_t equals = document.find('=', pos);
        if (pos >= document.size() || document[pos] == '>' || document[pos] == '/' ||
            equals == std::string::npos)
            return beyond;
        const std::string name = document.substr(pos, equals - pos);
        if (!IsAllowed(name))
            beyond.push_back(name);
        const size_t open = equals + 1;
        // The value ends at the same quote that opened it, so a > inside is passed over:
        // version="1.1" foo="a>b" yields only foo.
        const size_t close =
            open < document.size() ? document.find(document[open], open + 1) : std::string::npos;
        // A value cut off by the end of the text stops the scan, but its name has already been
        // judged.
        if (close == std::string::npos)
            return beyond;
        pos = close + 1;
    }
}
