#pragma once

#include <string>

#include "core/String.h"

// The folder of the track files these tests read, and the wide path the readers take.
inline const std::string DATA = BRV_TEST_DATA_DIR "/pim/";

inline std::wstring Wide(const std::string& path)
{
    return String::Utf8ToWide(path);
}
