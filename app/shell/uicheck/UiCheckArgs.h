#pragma once

#include <QString>
#include <QStringList>

// The words of a test-hook command line: separated by spaces, or held together by double
// quotes ("Adjust Time"), in which \" and \\ stand for a quote and a backslash. A quote left
// open runs to the end of the line.
QStringList SplitHookArguments(const QString& line);

// The names along a track-list row's path, "ride.gpx/Track 1/Segment 2"; empty names (a
// doubled or trailing "/") are dropped.
QStringList SplitRowPath(const QString& path);

// What is wrong with a command line of the test hook (UiCheckHook.h lists the verbs): "unknown
// verb", or what its arguments lack ("needs a whole number", "needs a key sequence"...); empty
// when the hook can run it.
QString HookLineProblem(const QString& line);
