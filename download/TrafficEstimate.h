#pragma once

#include <cstdint>

// The bytes a download of that body size cost on the wire: the body, 54 bytes of TCP/IP
// framing per 1500-byte packet and 454 bytes of request and headers; 0 for an empty body.
inline std::int64_t EstimateTraffic(std::int64_t bodyBytes)
{
    return bodyBytes > 0 ? bodyBytes + bodyBytes / 1500 * 54 + 454 : 0;
}
