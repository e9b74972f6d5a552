/*
 * Works out under which element names a document may carry Garmin's point values. FromHeader
 * starts from three customary prefixes, lays the root's own declarations over them, sorts each
 * prefix by its URI into one of two lists, and lets NamesOf spell out the names once.
 */
#include "trackio/GpxExtensionPrefixes.h"

#include <map>

#include "core/String.h"

const char* const GARMIN_TRACK_POINT_EXTENSION_URI =
    "http://www.garmin.com/xmlschemas/TrackPointExtension/v1";
const char* const GARMIN_TRACK_POINT_EXTENSION_V2_URI =
    "http://www.garmin.com/xmlschemas/TrackPointExtension/v2";
const char* const GARMIN_GPX_EXTENSIONS_URI = "http://www.garmin.com/xmlschemas/GpxExtensions/v3";

namespace {

GpxExtensionPrefixes::Names NamesOf(const std::string& prefix)
{
    const std::string p = prefix + ":";
    return {p + "TrackPointExtension",
            p + "Temperature",
            p + "hr",
            p + "cad",
            p + "atemp",
            p + "wtemp"};
}

}  // namespace

GpxExtensionPrefixes GpxExtensionPrefixes::FromHeader(const Gpx::Header& header)
{
    // Keyed by prefix, so a declaration replaces the default of the same name: "gpxtpx" bound to
    // an unrelated URI ends in neither list. The map's order also makes both lists ascending.
    std::map<std::string, std::string> uris = {{"gpxtpx", GARMIN_TRACK_POINT_EXTENSION_URI},
                                               {"tp1", GARMIN_TRACK_POINT_EXTENSION_URI},
                                               {"gpxx", GARMIN_GPX_EXTENSIONS_URI}};
    for (const auto& attribute : header.attributes) {
        if (attribute.first.find(L"xmlns:") == std::wstring::npos)
            continue;
        // Six is the length of "xmlns:", so "xmlns:gpxx" gives "gpxx".
        const std::wstring prefix = attribute.first.size() > 6 ? attribute.first.substr(6) : L"";
        uris[String::LocalToUtf8(prefix)] = String::LocalToUtf8(attribute.second);
    }
    GpxExtensionPrefixes prefixes;
    for (const auto& entry : uris) {
        if (entry.second == GARMIN_TRACK_POINT_EXTENSION_URI ||
            entry.second == GARMIN_TRACK_POINT_EXTENSION_V2_URI)
            prefixes.trackPointExtension.push_back(NamesOf(entry.first));
        else if (entry.second == GARMIN_GPX_EXTENSIONS_URI)
            prefixes.gpxExtensions.push_back(NamesOf(entry.first));
    }
    return prefixes;
}
