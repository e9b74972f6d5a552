#pragma once

#include <vector>

#include <tinyxml.h>

#include "core/Time.h"
#include "external/math/TAABox2.h"
#include "gpsdata/GpxRecords.h"
#include "gpsdata/GpxWaypoint.h"
#include "gpsdata/GpxWptAttributes.h"

// Reads the parts of a GPX 1.0 or 1.1 document from TinyXML elements into the Gpx records.
// Where the versions differ an operation takes the version: VERSION_1_0 selects the 1.0 form,
// any other value the 1.1 form. Missing elements and attributes give defaults (empty text, 0);
// numbers are read locale-free, a malformed number giving its leading digits or 0. Nothing
// throws and nothing keeps state, so any thread may call these.
class GpxParseHelper
{
public:
    // The "version" attribute: none, exactly "1.0", or anything else as 1.1.
    static Gpx::Version ReadVersion(TiXmlHandle element);
    // The root element's attributes; false, header unchanged, when there is no element.
    static bool ReadHeader(TiXmlHandle root, Gpx::Header& header);
    // Appends the links of the element; true when the list is not empty afterwards (1.1) or
    // a url was read (1.0).
    static bool ReadLinks(TiXmlHandle element, std::vector<Gpx::Link>& links, Gpx::Version version);
    // True only when both id and domain are non-empty.
    static bool ReadEmail(TiXmlHandle element, Gpx::Email& email, Gpx::Version version);
    static bool ReadCopyright(TiXmlHandle element, Gpx::Copyright& copyright);
    // The author below the element: in 1.0 the root or metadata element itself holds author
    // and email; in 1.1 its "author" child holds name, email and link.
    static bool ReadPerson(TiXmlHandle element, Gpx::Person& person, Gpx::Version version);
    static Time GetTime(TiXmlHandle element);
    // (minlon, minlat) to (maxlon, maxlat), unordered.
    static TAABox2<double> GetBounds(TiXmlHandle element);
    // 1.0: the node itself carries the metadata; 1.1: its "metadata" child. False, record
    // unchanged, when there is none.
    static bool ReadMetadata(TiXmlNode* node, Gpx::Metadata& metadata, Gpx::Version version);
    // Position, elevation, time and the "valid" extension of a point. False when "lat" or "lon"
    // does not begin with a number that a double holds; that coordinate then reads 0. An
    // elevation that no receiver reports (PlausibleValues) reads 0, as a missing one does.
    static bool ReadMainWptAttr(TiXmlHandle element, Gpx::Waypoint& waypoint);
    // The optional numbers of a point and its fix, without touching the rest of attributes;
    // true when the point has any. Track points need no more than these.
    static bool ReadWptNumbers(TiXmlHandle element, Gpx::WptAttributes& attributes);
    // Sets to 0, the value of an element that is not given, every optional number that no
    // receiver reports (PlausibleValues; a DGPS station id beyond 0-1023).
    static void DropImplausibleNumbers(Gpx::WptAttributes& attributes);
    // The Gpx::FIX_ value of a "fix" text; FIX_NOT_GIVEN for any other text.
    static int FixFromText(const std::string& text);
    // The optional elements of a point; true when the point has any.
    static bool ReadWptAttr(TiXmlHandle element, Gpx::WptAttributes& attributes,
                            Gpx::Version version);
    // The descriptive elements of a track; returns its "number", -1 when none.
    static int ReadTrackAttr(TiXmlHandle element, Gpx::TrackAttributes& attributes,
                             Gpx::Version version);
};
