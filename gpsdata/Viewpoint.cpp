/*
 * Numbers viewpoints from 1 upwards by atomically incrementing one shared counter.
 */
#include "gpsdata/Viewpoint.h"

std::atomic<int> Viewpoint::last_id{0};

Viewpoint::Viewpoint() : id(++last_id) {}
