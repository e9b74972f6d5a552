#include "testsupport/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace {

const int kPollMs = 20;
const char kClose[] = "Connection: close";

std::string ReasonOf(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// Sends in pieces, so a sanitizer that checks each call's whole buffer stays linear.
void SendAll(int connection, const std::string& bytes)
{
    const std::size_t piece = 64 * 1024;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t length = std::min(piece, bytes.size() - sent);
        const ssize_t n = send(connection, bytes.data() + sent, length, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

ScriptedHttpServer::ScriptedHttpServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 64) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread(&ScriptedHttpServer::AcceptLoop, this);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_acceptor.join();
    for (std::thread& connection : m_connections)
        connection.join();
    close(m_listener);
}

void ScriptedHttpServer::Add(const std::string& path, Script script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[path] = std::make_shared<const Script>(std::move(script));
}

void ScriptedHttpServer::SetDefault(Script script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = std::make_shared<const Script>(std::move(script));
}

std::string ScriptedHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> ScriptedHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int ScriptedHttpServer::Connections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connectionCount;
}

std::string ScriptedHttpServer::Head(int status, const std::vector<std::string>& headers)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\n";
    for (const std::string& header : headers)
        head += header + "\r\n";
    return head + kClose + "\r\n\r\n";
}

ScriptedHttpServer::Script ScriptedHttpServer::Respond(int status, const std::string& body,
                                                       bool withLength)
{
    std::vector<std::string> headers{"Content-Type: application/octet-stream"};
    if (withLength)
        headers.push_back("Content-Length: " + std::to_string(body.size()));
    return {SendBytes(Head(status, headers) + body)};
}

ScriptedHttpServer::Script ScriptedHttpServer::RespondKeepingAlive(int status,
                                                                   const std::string& body)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return {SendBytes(head + body)};
}

ScriptedHttpServer::Script ScriptedHttpServer::Trickle(const std::string& head, int count,
                                                       int everyMs)
{
    Script script{SendBytes(head)};
    for (int i = 0; i < count; ++i) {
        script.push_back(Wait(everyMs));
        script.push_back(SendBytes("x"));
    }
    return script;
}

std::string ScriptedHttpServer::Chunked(const std::string& body, std::size_t chunkSize)
{
    std::string coded;
    coded.reserve(body.size() + (body.size() / chunkSize + 2) * 24);
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const std::size_t length = std::min(chunkSize, body.size() - at);
        char size[32];
        std::snprintf(size, sizeof(size), "%zx\r\n", length);
        coded.append(size).append(body, at, length).append("\r\n");
    }
    return coded.append("0\r\n\r\n");
}

void ScriptedHttpServer::AcceptLoop()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
        }
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // A client that stops reading must not hold a server thread for ever.
        const timeval sendLimit{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof(sendLimit));
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connectionCount;
        m_connections.emplace_back(&ScriptedHttpServer::Serve, this, connection);
    }
}

void ScriptedHttpServer::Serve(int connection)
{
    std::string pending;
    std::string head;
    bool keepOpen = true;
    while (keepOpen && ReadRequest(connection, pending, head)) {
        const std::shared_ptr<const Script> script = FindScript(head);
        keepOpen = !script->empty();
        for (const Step& step : *script) {
            if (step.kind == Step::Send) {
                SendAll(connection, step.bytes);
                keepOpen = keepOpen && step.bytes.find(kClose) == std::string::npos;
            } else {
                Pause(step.delayMs);
            }
        }
    }
    shutdown(connection, SHUT_RDWR);
    close(connection);
}

bool ScriptedHttpServer::ReadRequest(int connection, std::string& pending, std::string& head)
{
    char buffer[4096];
    while (pending.find("\r\n\r\n") == std::string::npos) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return false;
        }
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = pending.find("\r\n\r\n");
    head = pending.substr(0, end);
    pending.erase(0, end + 4);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(head);
    return true;
}

std::shared_ptr<const ScriptedHttpServer::Script> ScriptedHttpServer::FindScript(
    const std::string& head) const
{
    const std::size_t start = head.find(' ') + 1;
    const std::string path = head.substr(start, head.find(' ', start) - start);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_scripts.find(path);
    if (found != m_scripts.end())
        return found->second;
    if (m_default)
        return m_default;
    return std::make_shared<const Script>(Respond(404, "no such page"));
}

void ScriptedHttpServer::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}
