/*
 * Turns test paths into the wide form that the loaders and writers take, and packs four doubles
 * into one raw fix record of 32 bytes.
 */
#include "TestFiles.h"

#include "core/LittleEndian.h"
#include "core/LocalPath.h"

namespace TestFiles {

std::wstring Wide(const std::string& path)
{
    return LocalPath::ToWide(path);
}

std::string RawRecord(double latitude, double longitude, double elevation, double days)
{
    std::string bytes;
    for (double value : {latitude, longitude, elevation, days}) {
        unsigned char field[8];
        LittleEndian::PutDouble(value, field);
        bytes.append(reinterpret_cast<const char*>(field), sizeof field);
    }
    return bytes;
}

}  // namespace TestFiles
