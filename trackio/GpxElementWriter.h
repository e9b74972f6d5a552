#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "external/math/TAABox2.h"
#include "trackbase/TrackInfo.h"

class KeptElements;
class LowLevelXmlWriter;
class Time;
class TrackData;
class TrackPoint;

// The elements of a GPX 1.1 file with the system's own extensions, written through a
// LowLevelXmlWriter (which escapes every text), each with the elements its file had that the
// program keeps without reading (KeptElements), in GPX 1.1's order. Empty texts write no
// element.
namespace GpxElementWriter {

// The XML declaration and the "gpx" start tag with its namespaces, in a fixed order, then
// those the file's kept parts need.
void WriteRoot(LowLevelXmlWriter& writer, const TrackInfo::KeptFileParts* kept = nullptr);
// "metadata", when the file record has anything to say; the document's name is the node's
// name, or the name the loaded document gave itself when the node has none. bounds, when
// given, is written as the document's bounds.
void WriteMetadata(LowLevelXmlWriter& writer, const TrackInfo::WholeFile& file,
                   const TAABox2<double>* bounds = nullptr);
// The document's kept children that go before its tracks (waypoints, routes) or after them
// (its extensions).
void WriteKeptDocument(LowLevelXmlWriter& writer, const TrackInfo::KeptFileParts& kept,
                       bool afterTracks);
// Opens "trk" with the folder's name, desc and kept elements; the caller closes it.
void OpenTrack(LowLevelXmlWriter& writer, const TrackInfo::Folder& folder);
// A whole "trkseg": the points a save writes (IsWritten), then the segment's name and desc
// and its kept extensions. written, when given, hears every few thousand points how many more
// points were passed.
void WriteSegment(LowLevelXmlWriter& writer, const TrackInfo::Segment& segment,
                  const TrackData& data,
                  const std::function<void(size_t passed)>& written = nullptr);
void WritePoint(LowLevelXmlWriter& writer, const TrackPoint& point);
// Whether a save writes the point: a valid one, and one that its file marked as without a fix
// and nothing else filtered out since. A point filtered out by a filter, by the time check or
// by the user is left out.
bool IsWritten(const TrackPoint& point);
// YYYY-MM-DDThh:mm:ss[.mmm]Z: milliseconds only when there are any, all three digits, so
// that times read back to the millisecond. Empty (so no "time" element) for the null time,
// which stands for no time, and for a time outside the calendar.
std::string FormatTime(const Time& time);
// A latitude or longitude with nine decimals, zeros after the sixth left out: a file read and
// saved keeps its points where they were (a tenth of a millimetre), and coordinates of six
// decimals or fewer are written as they always were.
std::string FormatDegrees(double degrees);

}  // namespace GpxElementWriter
