/*
 * Holds the one table of prefixes the writer binds on its root, which GpxKeptXml also consults to
 * see whether a document's prefix clashes.
 */
#include "trackio/GpxNamespaces.h"

#include "trackio/GpxExtensionPrefixes.h"

namespace GpxNamespaces {

const char* const GPX_10_URI = "http://www.topografix.com/GPX/1/0";
const char* const GPX_11_URI = "http://www.topografix.com/GPX/1/1";
const char* const GPX_11_SCHEMA = "http://www.topografix.com/GPX/1/1/gpx.xsd";

const std::vector<std::pair<std::string, std::string>>& Written()
{
    // Built on the first call and shared by reference afterwards.
    static const std::vector<std::pair<std::string, std::string>> written = {
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance"},
        {"brv", "http://www.brenvolt.com/xmlschemas/General/1"},
        {"gpxtpx", GARMIN_TRACK_POINT_EXTENSION_URI},
        {"gpxx", GARMIN_GPX_EXTENSIONS_URI}};
    return written;
}

std::string WrittenUri(const std::string& prefix)
{
    // Compares the prefix alone, without "xmlns:" or a colon; case counts.
    for (const auto& entry : Written()) {
        if (entry.first == prefix)
            return entry.second;
    }
    return std::string();
}

}  // namespace GpxNamespaces
