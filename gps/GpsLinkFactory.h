#pragma once

#include <string>

class GpsLink;

// Makes GPS links from their text: port[,baud[,data bits,parity,stop bits]], such as "COM3",
// "3,9600" or "COM5,38400,7,E,2". Parts are trimmed; a port may carry the upper-case prefix
// "COM". Data bits, parity (E, N, O; any other letter none) and stop bits (1 or 2; anything
// else one) count only when all five parts are there. Unreadable numbers read as 0, which Open
// then refuses.
class GpsLinkFactory
{
public:
    // A new unopened link that the caller owns; null when the text names no port.
    static GpsLink* Create(const std::wstring& text);

    GpsLinkFactory() = delete;
};
