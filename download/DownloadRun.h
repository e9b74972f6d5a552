#pragma once

#include <cstdint>
#include <functional>

#include "download/DownloadBuffer.h"
#include "download/DownloadTaskInfo.h"
#include "download/HttpTransfer.h"

// The receiving side of one download: accepts or refuses the response, collects the body in
// slices of at most 1024 bytes, and asks the callback after each slice (above 0 go on, 0 wait
// 200 ms and ask again, below 0 cancel). It stops at the expected size: the declared length,
// or the maximum byte count when the server declared none. A declared length over the maximum
// is refused before any of the body is read, so a server cannot make a caller take more than
// it asked for.
class DownloadRun : public HttpTransferSink
{
public:
    enum Stop
    {
        NotStopped,
        Complete,       // the expected size arrived
        Rejected,       // the status was not 2xx
        UserCancelled,  // the callback answered below 0
        NoMemory,       // the body did not fit in memory
        TooLarge,       // the declared length is over the maximum
        Closing         // the application is closing
    };
    using Notifier = std::function<int(const DownloadTaskInfo&)>;
    using ClosingCheck = std::function<bool()>;

    DownloadRun(DownloadTaskInfo& info, int maxBytes, Notifier notify, ClosingCheck closing);

    bool OnResponse(long status, std::int64_t declaredLength) override;
    bool OnBody(const unsigned char* bytes, std::size_t count) override;
    bool ShouldStop() override;

    Stop GetStop() const { return m_stop; }
    std::int64_t GetMaxBytes() const { return m_maxBytes; }
    DownloadBuffer& Body() { return m_body; }

private:
    bool AskToGoOn();

    DownloadTaskInfo& m_info;
    const std::int64_t m_maxBytes;
    Notifier m_notify;
    ClosingCheck m_closing;
    DownloadBuffer m_body;
    std::int64_t m_expected = 0;
    bool m_lengthDeclared = false;
    Stop m_stop = NotStopped;
};
