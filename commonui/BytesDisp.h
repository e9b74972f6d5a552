#pragma once

#include <string>

// Display texts of sizes and transfer rates, in the user's locale with unit texts from the
// common string table (XmlResources).
class BytesDisp
{
public:
    enum Units : int
    {
        KILOBYTES = 0,
        MEGABYTES = 1,
        GIGABYTES = 2
    };

    // Kilobytes, divided by 1024 while the value is at least 1000, at most into gigabytes.
    static std::wstring GetBytesString(double kilobytes, int decimals);
    // "kB", "MB", "GB"; a value outside the enumeration gives "kB".
    static std::wstring GetUnitNotation(Units units);
    // "kB/sec", "MB/sec", "GB/sec"; likewise.
    static std::wstring GetSpeedUnit(Units units);
};
