#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "trackbase/TrackInfo.h"

class LowLevelXmlWriter;
class Time;
class TrackData;
class TrackPoint;

// The elements of a GPX 1.1 file with the system's own extensions, written through a
// LowLevelXmlWriter (which escapes every text). Empty texts write no element.
namespace GpxElementWriter {

// The XML declaration and the "gpx" start tag with its namespaces, in a fixed order.
void WriteRoot(LowLevelXmlWriter& writer);
// "metadata", when the file record has anything to say; the document's name is the node's
// name, or the name the loaded document gave itself when the node has none.
void WriteMetadata(LowLevelXmlWriter& writer, const TrackInfo::WholeFile& file);
// Opens "trk" with the folder's name and desc; the caller closes it.
void OpenTrack(LowLevelXmlWriter& writer, const TrackInfo::Node& folder);
// A whole "trkseg": the valid points, then the segment's name and desc as extensions.
// written, when given, hears every few thousand points how many more points were passed.
void WriteSegment(LowLevelXmlWriter& writer, const TrackInfo::Segment& segment,
                  const TrackData& data,
                  const std::function<void(size_t passed)>& written = nullptr);
void WritePoint(LowLevelXmlWriter& writer, const TrackPoint& point);
// YYYY-MM-DDThh:mm:ss[.mmm]Z: milliseconds only when there are any, all three digits, so
// that times read back to the millisecond. Empty (so no "time" element) for the null time,
// which stands for no time, and for a time outside the calendar.
std::string FormatTime(const Time& time);
// A latitude or longitude with nine decimals, zeros after the sixth left out: a file read and
// saved keeps its points where they were (a tenth of a millimetre), and coordinates of six
// decimals or fewer are written as they always were.
std::string FormatDegrees(double degrees);

}  // namespace GpxElementWriter
