#pragma once

#include <string>

// The second start's side of the hand-over: sends one message to the running copy's local
// server and waits until the running copy has read it and closed the connection.
namespace InstanceHandOver {

enum Result
{
    SENT,
    NO_ANSWER,  // no server accepted a connection within connectMs, or the message broke off
    STRANGER    // the server runs as another user: it is sent nothing
};

Result Send(const std::wstring& serverName, const std::string& message, int connectMs);

}  // namespace InstanceHandOver
