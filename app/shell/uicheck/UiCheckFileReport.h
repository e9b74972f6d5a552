#pragma once

#include <QJsonObject>

class TrackTreeHolder;

// The test hook's record of one open file (the "files" of a report): "path", "name",
// "modified", "points", "valid"; "firstPoint" and "lastPoint" (x, y, time in seconds); "first"
// and "last" (x, y, z, time in ms since 1970 UTC or null, valid) and "digest", the SHA-256 of every
// point in order (trackbase/TrackDigest.h).
QJsonObject DescribeFile(TrackTreeHolder& holder, int id);

// The current point of the tracks state with its track's point count and its position.
QJsonObject DescribeCurrentPoint(TrackTreeHolder& holder);
