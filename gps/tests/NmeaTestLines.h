#pragma once

#include <cstdio>
#include <string>

namespace NmeaTestLines {

// The sentence body between "$" and "*" with its correct checksum and CR LF.
inline std::string WithChecksum(const std::string& body)
{
    unsigned char checksum = 0;
    for (char c : body)
        checksum ^= static_cast<unsigned char>(c);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", checksum);
    return "$" + body + "*" + hex + "\r\n";
}

const char GGA[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const char RMC[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

}  // namespace NmeaTestLines
