#pragma once

#include <memory>

// The connections that downloads on one thread keep between them: the next download from the
// same server goes over a connection that is already open (no new TCP or TLS handshake),
// several at once over one HTTP/2 connection where the server offers it. Used by one download
// at a time; a session may move from thread to thread between downloads. Destroying it closes
// its connections.
class HttpSession
{
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    struct Handles;
    // Null when curl could not make its handles; downloads then connect anew.
    Handles* GetHandles() const { return m_handles.get(); }

private:
    std::unique_ptr<Handles> m_handles;
};
