#pragma once

#include <string>

// The second start's side of the hand-over: sends one message to the running copy's local
// server and waits until the running copy has read it and closed the connection.
namespace InstanceHandOver {

// False when no server accepts a connection within connectMs or the message cannot be sent.
bool Send(const std::wstring& serverName, const std::string& message, int connectMs);

}  // namespace InstanceHandOver
