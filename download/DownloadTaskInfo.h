#pragma once

#include <cstdint>
#include <string>

// The progress record that a download hands to its callback. Byte counts are 64-bit, so a
// server's declared length is reported as it stands, whatever its size.
struct DownloadTaskInfo
{
    enum State
    {
        SaveFailed = 0,  // the body arrived but could not be saved to the file
        Created = 2,
        Connected = 3,  // the status was accepted and the size is known
        Finished = 4,
        Receiving = 5
    };

    DownloadTaskInfo() = default;
    explicit DownloadTaskInfo(std::wstring url) : url(std::move(url)) {}

    std::wstring url;
    int state = Created;
    std::int64_t received = 0;
    std::int64_t total = 0;  // 0 when the server declared no length
    std::wstring message;    // the error text after a failure
};
