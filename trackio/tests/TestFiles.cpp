#include "TestFiles.h"

#include <cstdint>
#include <cstring>

#include "core/String.h"

namespace TestFiles {

std::wstring Wide(const std::string& path)
{
    return String::Utf8ToWide(path);
}

std::string RawRecord(double latitude, double longitude, double elevation, double days)
{
    std::string bytes;
    for (double value : {latitude, longitude, elevation, days}) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

}  // namespace TestFiles
