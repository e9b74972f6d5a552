#pragma once

#include <set>

// The event types of the program's event bus, and the sets of them that subscribers combine.
namespace GEvent {

enum Type : int
{
    TREE_CHANGED = 0,     // payload: the tree change record
    FILE_SAVED = 1,       // payload: int, the file node id
    POINTS_CHANGED = 2,   // by a filter or time command
    ATTRS_CHANGED = 3,    // names or drawing attributes of nodes
    ACTIVE_CHANGED = 4,   // the active tracks
    HIDDEN_CHANGED = 5,   // check boxes of the track list
    CURRENT_POINT = 6,    // the current point
    POINT_ERASED = 7,     // payload: (segment id, index in the segment)
    POINT_EDITED = 8,     // payload: (segment id, index in the segment)
    POINT_INSERTED = 9,   // payload: (segment id, index of the new point)
    RANGE_SELECTED = 10,  // a point range
    VIEW_SETTINGS = 11,   // the view settings
    UNIT_OPTIONS = 12     // the unit options
};

}  // namespace GEvent

typedef std::set<int> EventTypeSet;

EventTypeSet MakeEventTypeSet(int type);
// TREE_CHANGED, FILE_SAVED, POINTS_CHANGED, ATTRS_CHANGED, HIDDEN_CHANGED
EventTypeSet TreeEventTypes();
// POINT_ERASED, POINT_EDITED, POINT_INSERTED
EventTypeSet PointEventTypes();
// ACTIVE_CHANGED, CURRENT_POINT, RANGE_SELECTED
EventTypeSet StateEventTypes();
// VIEW_SETTINGS, UNIT_OPTIONS
EventTypeSet OptionEventTypes();
// Every type, TREE_CHANGED to UNIT_OPTIONS.
EventTypeSet AllEventTypes();
// Inserts every type of from into to.
void AddEventTypes(EventTypeSet& to, const EventTypeSet& from);
