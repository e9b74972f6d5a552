/*
 * Builds the type sets that subscribers hand to the bus. Each call returns a fresh set by value,
 * so a caller can extend it with AddEventTypes without affecting others.
 */
#include "app/document/bus/GEventTypes.h"

EventTypeSet MakeEventTypeSet(int type)
{
    return {type};
}

EventTypeSet TreeEventTypes()
{
    return {GEvent::TREE_CHANGED, GEvent::FILE_SAVED, GEvent::POINTS_CHANGED, GEvent::ATTRS_CHANGED,
            GEvent::HIDDEN_CHANGED};
}

EventTypeSet PointEventTypes()
{
    return {GEvent::POINT_ERASED, GEvent::POINT_EDITED, GEvent::POINT_INSERTED};
}

EventTypeSet StateEventTypes()
{
    return {GEvent::ACTIVE_CHANGED, GEvent::CURRENT_POINT, GEvent::RANGE_SELECTED};
}

EventTypeSet OptionEventTypes()
{
    return {GEvent::VIEW_SETTINGS, GEvent::UNIT_OPTIONS};
}

// Merged from the four groups, so a new type gets in only once a group lists it. The groups do not
// overlap: 5 + 3 + 3 + 2 gives the 13 types 0 to 12.
EventTypeSet AllEventTypes()
{
    EventTypeSet all = TreeEventTypes();
    AddEventTypes(all, PointEventTypes());
    AddEventTypes(all, StateEventTypes());
    AddEventTypes(all, OptionEventTypes());
    return all;
}

void AddEventTypes(EventTypeSet& to, const EventTypeSet& from)
{
    to.insert(from.begin(), from.end());
}
