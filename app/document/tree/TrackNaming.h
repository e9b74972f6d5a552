#pragma once

#include <string>
#include <vector>

#include "trackbase/TrackInfo.h"
#include "trackbase/TrackTreeElemI.h"

// The names of the document's files, folders and segments. A name flag of true means the
// program made the name up (numbers, dates, names of joined made-up names); false means it
// came from a file, the user or a file name. Only empty names are ever filled in. All work on
// the program's document and skip ids that are not in it. GUI thread only.
namespace TrackNaming {

// How far UpdateNames looks from the ids it is given.
enum Reach
{
    ANCESTORS = -1,
    BOTH = 0,
    DESCENDANTS = 1
};

void SetNodeName(int id, const std::wstring& name, bool flag);
// The made-up name: a file's name and extension; a folder the long date of its first valid
// point, a segment "Segment"; "- Empty -" for a node without a timed valid point.
std::wstring AutoName(int id, TrackTreeElemI::Type type);
// Names a node with an empty name; false when the node is unknown or no name came of it.
bool AutoNameIfEmpty(int id);
// Unnamed segments become "#" and their position in the file, counted from 1.
void NumberSegments(int fileId);
// Numbers the files' segments, then names the nodes the reach finds (not the ids
// themselves); with notify raises GEvent::ATTRS_CHANGED when any was named.
void UpdateNames(const std::vector<int>& ids, int reach, bool notify);
// The file's name and extension, flag false.
void NameFromFile(int fileId);
void CopyNodeName(int source, int target);
// The name segment a takes when it absorbs b: a name of the file or user wins over a made-up
// one; equal names stay one, others are joined by " + ".
TrackInfo::Node JoinedSegmentName(int a, int b);
void JoinSegmentNames(int a, int b);
// "GPS_" with the date and the time of day of the nodes' first valid point, or the date, "+"
// and the number of days they span; "Empty" when they have no timed valid point.
std::wstring MergedFileName(const std::vector<int>& ids);

}  // namespace TrackNaming
