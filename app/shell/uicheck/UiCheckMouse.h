#pragma once

#include <QString>

class MainFrame;

// The test hook's part for the map's mouse check: the real pointer (moved by the check's
// script in the X server) drags, wheels, rests and edits, and between the steps the hook writes
// what the map shows. The point it reports is chosen once: the valid point of the current track
// nearest to the map's centre.
class UiCheckMouse
{
public:
    explicit UiCheckMouse(MainFrame& frame) : m_frame(frame) {}

    // Zooms the map to the active tracks; true once it has drawn a frame since.
    bool ZoomWhenDrawn();
    // Writes NAME.json (the map's client area and the point in screen pixels, centre, scale,
    // tool, the hovered and the current point with their file and index there, the files'
    // modified flags) and NAME.png. The window is not repainted first, so a hover label on
    // screen stays in the picture. False while no map or no point exists.
    bool Snapshot(const QString& folder, const QString& name);

private:
    bool ChooseTarget();

    MainFrame& m_frame;
    int m_zoomFrame = -1;
    int m_track = -1;
    int m_index = -1;
};
