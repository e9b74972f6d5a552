#pragma once

#include <QCursor>

#include "app/mapview/mouse/MouseTool.h"

// The Qt cursor of a tool's cursor: Qt's hands, cross and size-all, and the edit tool's three
// from "Res/" of the data folder (a plain cross when an image is missing).
QCursor CursorFor(MouseCursor cursor);
