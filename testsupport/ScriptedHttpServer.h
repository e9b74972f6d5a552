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
// gets its own thread and is closed when its script ends. Unknown paths answer 404 unless a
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

    static Step SendBytes(std::string bytes) { return Step{Step::Send, std::move(bytes), 0}; }
    static Step Wait(int ms) { return Step{Step::Delay, std::string(), ms}; }
    // Status line and headers, "Connection: close" added, ending with the blank line.
    static std::string Head(int status, const std::vector<std::string>& headers);
    // A whole response: head with Content-Length (when withLength) and body.
    static Script Respond(int status, const std::string& body, bool withLength = true);
    // The body in chunked transfer coding, chunks of chunkSize bytes and the last chunk.
    static std::string Chunked(const std::string& body, std::size_t chunkSize);

private:
    void AcceptLoop();
    void Serve(int connection);
    bool ReadRequest(int connection, std::string& head);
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
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
