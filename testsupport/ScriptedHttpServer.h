#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server for tests, listening on 127.0.0.1 on a free port, run by threads of the test
// process. Each path answers with a script of steps (send bytes, wait, close); every connection
// gets its own thread. A connection is closed when a script ends whose bytes say
// "Connection: close" (as those of Head and Respond do) or when the client closes it; after
// any other script it waits for the client's next request. Unknown paths answer 404 unless a
// default script is set.
class ScriptedHttpServer
{
public:
    struct Step
    {
        enum Kind
        {
            Send,
            Delay
        };
        Kind kind;
        std::string bytes;
        int delayMs;
    };
    using Script = std::vector<Step>;

    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    void Add(const std::string& path, Script script);
    // The script of every path that has none of its own.
    void SetDefault(Script script);
    std::string Url(const std::string& path) const;
    // The request heads received so far (request line and headers).
    std::vector<std::string> Requests() const;
    // The connections accepted so far.
    int Connections() const;

    static Step SendBytes(std::string bytes) { return Step{Step::Send, std::move(bytes), 0}; }
    static Step Wait(int ms) { return Step{Step::Delay, std::string(), ms}; }
    // Status line and headers, "Connection: close" added, ending with the blank line.
    static std::string Head(int status, const std::vector<std::string>& headers);
    // A whole response: head with Content-Length (when withLength) and body.
    static Script Respond(int status, const std::string& body, bool withLength = true);
    // A whole response with Content-Length after which the connection stays open.
    static Script RespondKeepingAlive(int status, const std::string& body);
    // The head, then one byte of the body every everyMs for count bytes: a server that never
    // stalls but takes its time.
    static Script Trickle(const std::string& head, int count, int everyMs);
    // The body in chunked transfer coding, chunks of chunkSize bytes and the last chunk.
    static std::string Chunked(const std::string& body, std::size_t chunkSize);

private:
    void AcceptLoop();
    void Serve(int connection);
    // Reads the next request head; what came after it stays in pending.
    bool ReadRequest(int connection, std::string& pending, std::string& head);
    std::shared_ptr<const Script> FindScript(const std::string& head) const;
    void Pause(int ms);

    int m_listener = -1;
    int m_port = 0;
    bool m_stopping = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, std::shared_ptr<const Script>> m_scripts;
    std::shared_ptr<const Script> m_default;
    std::vector<std::string> m_requests;
    int m_connectionCount = 0;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
