/*
 * Runs one request on the calling thread by stepping a curl multi handle in a loop, while curl's
 * callbacks and the loop share one state object. Headers are collected and redirects judged as
 * they arrive, body slices go straight to the sink, and the reason for a stop is kept in flags.
 * After the loop these flags are read before curl's result code, because curl itself reports only
 * an abort or a write error. The handles are borrowed from a session or owned by the request;
 * options and callbacks must be set on them before the loop starts.
 */
#include "download/HttpTransfer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "download/HttpSessionHandles.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kPollMs = 100;
const long kMaxRedirects = 10;

struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter
{
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct UrlDeleter
{
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// The status code of a status line ("HTTP/1.1 302 Found"), 0 when it has none.
int StatusOfLine(const std::string& line)
{
    // In "HTTP/1.1 302 Found" the first space is at index 8, so atoi reads from index 9 to the
    // next non-digit and gives 302.
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
}

// The value of a "Location:" header line, or nothing when the line is another header.
bool LocationOfLine(const std::string& line, std::string& location)
{
    static const char kName[] = "location:";
    // sizeof counts the terminating zero, so the length is 10 - 1 = 9. The comparison ignores case
    // because HTTP/2 sends header names in lower case.
    const std::size_t nameLength = sizeof(kName) - 1;
    if (line.size() < nameLength || strncasecmp(line.c_str(), kName, nameLength) != 0)
        return false;
    const std::size_t begin = line.find_first_not_of(" \t", nameLength);
    // A header with nothing but blanks after the colon gives an empty location and still counts as
    // found.
    location = begin == std::string::npos ? std::string() : line.substr(begin);
    return true;
}

// The redirect's absolute target: the location read against the URL being fetched; empty
// when either cannot be parsed.
std::string ResolveRedirect(CURL* easy, const std::string& location)
{
    char* current = nullptr;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // Setting a relative URL on a handle that already holds one resolves it against that one: "c"
    // against the path /a/b becomes /a/c. The order of the two curl_url_set calls therefore
    // matters.
    if (!url || curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || !current ||
        curl_url_set(url.get(), CURLUPART_URL, current, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return std::string();
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return std::string();
    // The text belongs to curl's allocator, so it is copied and then released with curl_free.
    std::string target(text);
    curl_free(text);
    return target;
}

// What the curl callbacks of one transfer share with its loop.
class TransferState
{
public:
    TransferState(CURL* easy, HttpTransferSink& sink, const HttpTransferOptions& options)
        : m_easy(easy),
          m_sink(sink),
          m_receiveTimeout(std::chrono::milliseconds(options.receiveTimeoutMs)),
          m_sendTimeoutMs(options.sendTimeoutMs),
          m_redirectCheck(options.redirectCheck),
          m_lastActivity(Clock::now()),
          m_deadline(options.wholeTimeoutMs > 0
                         ? m_lastActivity + std::chrono::milliseconds(options.wholeTimeoutMs)
                         : Clock::time_point::max())
    {}

    void Install()
    {
        // Curl keeps the raw this pointer, so the object must stay in place until the transfer is
        // over.
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &TransferState::OnWrite);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &TransferState::OnHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        // Curl calls the progress function only when NOPROGRESS is switched off.
        curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &TransferState::OnProgress);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(m_easy, CURLOPT_SOCKOPTFUNCTION, &TransferState::OnSocket);
        curl_easy_setopt(m_easy, CURLOPT_SOCKOPTDATA, this);
    }

    // The sink's stop request, the receive or the whole time-out.
    bool MustStop()
    {
        // A reason once found stays, so the sink is not asked again and the failure text names the
        // first cause.
        if (m_stoppedBySink || m_timedOut || m_tooSlow)
            return true;
        const Clock::time_point now = Clock::now();
        if (m_sink.ShouldStop())
            m_stoppedBySink = true;
        else if (now - m_lastActivity > m_receiveTimeout)
            m_timedOut = true;
        else if (now > m_deadline)
            m_tooSlow = true;
        return m_stoppedBySink || m_timedOut || m_tooSlow;
    }

    // Gives a response without body its turn at OnResponse once curl is done.
    void FinishResponse()
    {
        // A false answer here turns a transfer that curl completed into one stopped by the sink.
        // m_responseSeen keeps OnResponse to one call per transfer.
        if (!m_responseSeen && !BeginResponse())
            m_stoppedBySink = true;
    }

    bool StoppedBySink() const { return m_stoppedBySink; }
    bool TimedOut() const { return m_timedOut; }
    bool TooSlow() const { return m_tooSlow; }
    // The redirect target the check refused; empty when none was.
    const std::string& RefusedRedirect() const { return m_refusedRedirect; }
    const std::string& Headers() const { return m_headers; }

private:
    // Runs at the first body slice or after curl is done, not at the headers. Curl withholds the
    // body of a followed redirect, so the status and length read here are those of the final
    // response.
    bool BeginResponse()
    {
        m_responseSeen = true;
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return m_sink.OnResponse(status, static_cast<std::int64_t>(length));
    }

    static size_t OnWrite(char* bytes, size_t size, size_t count, void* data)
    {
        TransferState& self = *static_cast<TransferState*>(data);
        const size_t total = size * count;
        if (!self.m_responseSeen && !self.BeginResponse()) {
            self.m_stoppedBySink = true;
            // Returning fewer bytes than were offered makes curl end the transfer with a write
            // error; the flag set before it marks this as the sink's doing.
            return 0;
        }
        const bool goOn = self.m_sink.OnBody(reinterpret_cast<unsigned char*>(bytes), total);
        // Read after OnBody, which may block: a pause of five minutes does not count as a stall
        // under a 120 s receive time-out. The whole time-out does go on running meanwhile.
        self.m_lastActivity = Clock::now();
        if (!goOn) {
            self.m_stoppedBySink = true;
            return 0;
        }
        return total;
    }

    // Keeps the header lines of the latest response only: a new status line starts afresh.
    static size_t OnHeader(char* bytes, size_t size, size_t count, void* data)
    {
        TransferState& self = *static_cast<TransferState*>(data);
        const size_t total = size * count;
        self.m_lastActivity = Clock::now();
        std::string line(bytes, total);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.compare(0, 5, "HTTP/") == 0) {
            self.m_headers.clear();
            self.m_status = StatusOfLine(line);
        }
        // The empty line that closes a header block is dropped. The separator goes in front of
        // each line but the first, so the text does not end in CR LF.
        if (!line.empty())
            self.m_headers += (self.m_headers.empty() ? "" : "\r\n") + line;
        return self.AcceptsRedirect(line) ? total : 0;
    }

    // Judged at the Location header, before curl can follow it: a refused target is never
    // requested.
    bool AcceptsRedirect(const std::string& line)
    {
        std::string location;
        // The status is tested because Location may also come with an answer that is no redirect,
        // such as 201.
        if (!m_redirectCheck || m_status < 300 || m_status > 399 || !LocationOfLine(line, location))
            return true;
        const std::string target = ResolveRedirect(m_easy, location);
        if (!target.empty() && m_redirectCheck(target))
            return true;
        // A target that cannot be resolved is refused without asking the check, and the location
        // as received is kept for the error text.
        m_refusedRedirect = target.empty() ? location : target;
        return false;
    }

    static int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A nonzero answer aborts the transfer from inside curl_multi_perform, before the loop
        // reaches its own check.
        return static_cast<TransferState*>(data)->MustStop() ? 1 : 0;
    }

    // Sent bytes left unacknowledged longer than the send time-out end the connection.
    static int OnSocket(void* data, curl_socket_t socket, curlsocktype purpose)
    {
        const TransferState& self = *static_cast<TransferState*>(data);
        // Curl calls this when it creates a socket, so a connection kept by a session retains the
        // time-out of the request that opened it. At 0 the system's default stays.
        if (purpose == CURLSOCKTYPE_IPCXN && self.m_sendTimeoutMs > 0) {
            const unsigned int timeout = static_cast<unsigned int>(self.m_sendTimeoutMs);
            setsockopt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &timeout, sizeof(timeout));
        }
        return CURL_SOCKOPT_OK;
    }

    CURL* m_easy;
    HttpTransferSink& m_sink;
    const Clock::duration m_receiveTimeout;
    const long m_sendTimeoutMs;
    // A reference into the caller's options, which must outlive this object.
    const std::function<bool(const std::string&)>& m_redirectCheck;
    // Starts at construction, so connecting and waiting for the first header count against the
    // receive time-out too. Header lines and body slices renew it.
    Clock::time_point m_lastActivity;
    // The largest time point when there is no bound, which the clock does not pass. Must be
    // declared after m_lastActivity, since members are initialised in declaration order and this
    // one is computed from it.
    const Clock::time_point m_deadline;
    std::string m_headers;
    std::string m_refusedRedirect;
    int m_status = 0;
    bool m_responseSeen = false;
    bool m_stoppedBySink = false;
    bool m_timedOut = false;
    bool m_tooSlow = false;
};

void SetRequestOptions(CURL* easy, CURLU* url, const HttpTransferOptions& options, char* errorText)
{
    // Curl keeps the pointers to the URL handle and to the error buffer, so both must live while
    // the transfer runs; the agent string is copied.
    curl_easy_setopt(easy, CURLOPT_CURLU, url);
    // Keeps curl from using signals for time-outs, which would be unsafe with downloads on several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.agent.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // Over TLS the server may offer HTTP/2, which carries a session's downloads on one
    // connection; plain HTTP stays HTTP/1.1 with the connection kept alive.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
}

// Drives the transfer until curl is done or the state asks to stop; curl's result code.
CURLcode RunLoop(CURLM* multi, CURL* easy, TransferState& state)
{
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        // A failure of the multi handle carries no result code for the transfer, so it is reported
        // as out of memory.
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            // Only this one easy handle was added, so none running means it has ended. The message
            // does not survive curl_multi_remove_handle, so its result is copied first.
            const CURLMsg* message = curl_multi_info_read(multi, &left);
            code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_OK;
            break;
        }
        if (state.MustStop()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns early when a socket is ready. It also waits when curl has no socket yet, as
        // during a name lookup, so the loop does not spin.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Reached on each way out of the loop: the easy handle must be detached before it is reset,
    // freed or used again.
    curl_multi_remove_handle(multi, easy);
    return code;
}

std::string DescribeFailure(CURLcode code, const char* errorText, const TransferState& state)
{
    // The state's own reasons come first, since curl's text would only mention a callback or a
    // failed write.
    if (state.TimedOut())
        return "Timeout was reached: no data received";
    if (state.TooSlow())
        return "Timeout was reached: the answer did not arrive in time";
    if (!state.RefusedRedirect().empty())
        return "Redirect refused: " + state.RefusedRedirect();
    return errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
}

// The handles of one request: the session's, or new ones that go with the request.
class TransferHandles
{
public:
    explicit TransferHandles(HttpSession* session)
    {
        // A null session and a session without handles both lead to handles made for this request.
        if (HttpSession::Handles* kept = session ? session->GetHandles() : nullptr) {
            // Options go back to their defaults; open connections and TLS sessions stay.
            curl_easy_reset(kept->easy);
            m_easy = kept->easy;
            m_multi = kept->multi;
            return;
        }
        m_ownEasy.reset(curl_easy_init());
        m_ownMulti.reset(curl_multi_init());
        // Either may be null when curl could not make it; the caller tests both before use.
        m_easy = m_ownEasy.get();
        m_multi = m_ownMulti.get();
    }
    ~TransferHandles()
    {
        // A kept handle must not point at the caller's URL after the request.
        if (m_easy && !m_ownEasy)
            curl_easy_reset(m_easy);
    }
    TransferHandles(const TransferHandles&) = delete;
    TransferHandles& operator=(const TransferHandles&) = delete;

    CURL* Easy() const { return m_easy; }
    CURLM* Multi() const { return m_multi; }

private:
    // Empty while the handles are borrowed, which is how the destructor tells them from owned
    // ones.
    std::unique_ptr<CURL, EasyDeleter> m_ownEasy;
    std::unique_ptr<CURLM, MultiDeleter> m_ownMulti;
    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
};

}  // namespace

void InitCurl()
{
    static std::once_flag once;
    // Threads that arrive during the set-up wait until it is finished, so none makes a handle too
    // early.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransferResult RunHttpTransfer(CURLU* url, const HttpTransferOptions& options,
                                   HttpTransferSink& sink, HttpSession* session)
{
    InitCurl();
    HttpTransferResult result;
    const TransferHandles handles(session);
    // The result starts out as Failed, so only the error text needs filling in.
    if (!handles.Easy() || !handles.Multi()) {
        result.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    SetRequestOptions(handles.Easy(), url, options, errorText);
    TransferState state(handles.Easy(), sink, options);
    state.Install();
    const CURLcode code = RunLoop(handles.Multi(), handles.Easy(), state);
    // Must come before the outcome is chosen, because the sink may still reject the response here.
    if (code == CURLE_OK)
        state.FinishResponse();
    result.rawHeaders = state.Headers();
    if (state.StoppedBySink())
        result.outcome = HttpTransferResult::StoppedBySink;
    else if (code == CURLE_OK)
        result.outcome = HttpTransferResult::Completed;
    else
        result.error = DescribeFailure(code, errorText, state);
    return result;
}
