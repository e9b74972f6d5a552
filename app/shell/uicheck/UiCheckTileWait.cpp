/*
 * Decides over repeated polls when the map is ready to be reported, keeping its stage in the
 * members between calls: quiet spell, requested frame, second quiet spell.
 */
#include "app/shell/uicheck/UiCheckTileWait.h"

#include "app/mapview/trackview/TrackViewData.h"
#include "download/HttpDownloader.h"

namespace {

const qint64 kQuietMs = 400;
const qint64 kLongestWaitMs = 15000;

}  // namespace

bool UiCheckTileWait::Settled(TrackViewData& view)
{
    if (!m_started.isValid())
        m_started.start();
    if (m_started.elapsed() > kLongestWaitMs)
        return true;
    // A running download sends the wait back to its first stage, but m_started runs on, so the
    // time limit covers all restarts together.
    if (HttpDownloader::GetThreadCounter() > 0) {
        m_quiet.invalidate();
        m_frame = -1;
        m_framed = false;
        return false;
    }
    if (!m_quiet.isValid())
        m_quiet.start();
    if (m_quiet.elapsed() < kQuietMs)
        return false;
    if (m_frame < 0) {
        view.SetRedrawCounter(1);
        m_frame = view.GetFrameCount();
        return false;
    }
    if (view.GetFrameCount() <= m_frame)
        return false;
    if (!m_framed) {
        m_framed = true;
        m_quiet.start();
        return false;
    }
    return true;
}

void UiCheckTileWait::Reset()
{
    m_started.invalidate();
    m_quiet.invalidate();
    m_frame = -1;
    m_framed = false;
}
