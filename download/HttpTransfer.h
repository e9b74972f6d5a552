#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <curl/curl.h>

// One HTTP or HTTPS request on one curl easy handle, driven by its own loop that wakes at least
// every 100 ms, so a stop request or a stalled server ends it within a fraction of a second.
// Redirects are followed (HTTP and HTTPS only); the body of a followed redirect is not passed on.
// A redirect check, when set, sees each redirect's absolute target before it is requested.
//
// Life of a transfer: connect (connect time-out) -> request sent (send time-out, the time sent
// bytes may stay unacknowledged) -> headers of the final response -> OnResponse -> body slices
// to OnBody -> done. Between any two bytes received the receive time-out applies, and the whole
// transfer ends at the whole time-out when one is set, so that a server that trickles its answer
// a byte at a time cannot hold the caller for ever. The sink can end the transfer at
// OnResponse, at OnBody or through ShouldStop; the result says so.
class HttpTransferSink
{
public:
    virtual ~HttpTransferSink() = default;
    // The final response begins (status, declared length or -1). False rejects it.
    virtual bool OnResponse(long status, std::int64_t declaredLength) = 0;
    // A slice of the body as it arrives; may block (a paused download). False stops.
    virtual bool OnBody(const unsigned char* bytes, std::size_t count) = 0;
    // Polled on the transfer's thread several times a second; true stops the transfer.
    virtual bool ShouldStop() = 0;
};

struct HttpTransferOptions
{
    std::string agent;  // UTF-8
    long connectTimeoutMs = 6000;
    long sendTimeoutMs = 3000;
    long receiveTimeoutMs = 120000;
    // From the start of the request to the end of the answer; 0: no bound.
    long wholeTimeoutMs = 0;
    // Asked with the absolute target (UTF-8) of a redirect before it is followed; false ends
    // the transfer as failed. Empty: every redirect is followed.
    std::function<bool(const std::string& url)> redirectCheck;
};

struct HttpTransferResult
{
    enum Outcome
    {
        Completed,      // the server's answer ended normally
        StoppedBySink,  // OnResponse or OnBody said false, or ShouldStop said true
        Failed          // curl's error, the receive or the whole time-out; see error
    };
    Outcome outcome = Failed;
    std::string error;       // curl's description of the failure, UTF-8
    std::string rawHeaders;  // status line and header lines of the last response, CR LF between
};

class HttpSession;

// Runs the whole request on the calling thread; over the session's kept connections when one
// is given, else over a connection of its own that ends with the request.
HttpTransferResult RunHttpTransfer(CURLU* url, const HttpTransferOptions& options,
                                   HttpTransferSink& sink, HttpSession* session = nullptr);

// Curl's global set-up, once per process; every user of curl handles calls it first.
void InitCurl();
