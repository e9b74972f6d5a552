#include "download/DownloadRun.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

const std::int64_t kSliceBytes = 1024;
const auto kPauseStep = std::chrono::milliseconds(200);

}  // namespace

DownloadRun::DownloadRun(DownloadTaskInfo& info, int maxBytes, Notifier notify,
                         ClosingCheck closing)
    : m_info(info), m_maxBytes(maxBytes), m_notify(std::move(notify)), m_closing(std::move(closing))
{}

bool DownloadRun::OnResponse(long status, std::int64_t declaredLength)
{
    // No status at all (not an HTTP answer) is let through, as is every 2xx.
    if (status != 0 && (status < 200 || status > 299)) {
        m_stop = Rejected;
        return false;
    }
    m_info.total = declaredLength > 0 ? declaredLength : 0;
    m_info.state = DownloadTaskInfo::Connected;
    m_notify(m_info);
    // The caller heard the declared size first, and may judge it in its own words.
    if (declaredLength > m_maxBytes) {
        m_stop = TooLarge;
        return false;
    }
    m_expected = declaredLength > 0 ? declaredLength : m_maxBytes;
    m_lengthDeclared = declaredLength > 0;
    m_info.state = DownloadTaskInfo::Receiving;
    return true;
}

bool DownloadRun::OnBody(const unsigned char* bytes, std::size_t count)
{
    while (count > 0 && m_info.received < m_expected) {
        const std::int64_t room = m_expected - m_info.received;
        const std::size_t slice = static_cast<std::size_t>(
            std::min<std::int64_t>({static_cast<std::int64_t>(count), kSliceBytes, room}));
        if (!m_body.Append(bytes, slice)) {
            m_stop = NoMemory;
            return false;
        }
        m_info.received += static_cast<std::int64_t>(slice);
        bytes += slice;
        count -= slice;
        if (!AskToGoOn())
            return false;
    }
    if (m_info.received >= m_expected) {
        m_stop = Complete;
        // A declared body ends here by itself and leaves its connection fit for the next
        // download; a body cut at the maximum takes its connection with it.
        return m_lengthDeclared;
    }
    return true;
}

bool DownloadRun::AskToGoOn()
{
    for (;;) {
        const int answer = m_notify(m_info);
        if (answer > 0)
            return true;
        if (answer < 0) {
            m_stop = UserCancelled;
            return false;
        }
        if (ShouldStop())
            return false;
        std::this_thread::sleep_for(kPauseStep);
    }
}

bool DownloadRun::ShouldStop()
{
    if (m_stop == NotStopped && m_closing())
        m_stop = Closing;
    return m_stop == Closing;
}
