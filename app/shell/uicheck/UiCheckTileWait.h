#pragma once

#include <QElapsedTimer>

class TrackViewData;

// Lets the test hook's report wait until the map's tiles have come: no tile download has run
// for a quiet spell, a frame has been drawn after it and the spell held after that frame too
// (that frame may ask for tiles a full queue dropped). Gives up after 15 s so that a report is
// always written. GUI thread only.
class UiCheckTileWait
{
public:
    // Asked at each poll of the hook; true once the tiles have settled or the time is up.
    bool Settled(TrackViewData& view);
    // Ready for the next report.
    void Reset();

private:
    QElapsedTimer m_started;
    QElapsedTimer m_quiet;
    // The frame count when the wait asked for a frame; -1 before.
    int m_frame = -1;
    bool m_framed = false;
};
