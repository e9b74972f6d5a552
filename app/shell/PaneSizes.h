#pragma once

// The first sizes of the panes on a screen whose available area is width x height: the track
// list takes 30 % of the width up to 420 pixels, the column of the point list and point
// properties 16 % up to 360, and the map the rest, never under 300.
struct PaneSizes
{
    int trackList = 0;
    int pointColumn = 0;
    int map = 0;
    int height = 0;

    static PaneSizes ForScreen(int width, int height);
};
