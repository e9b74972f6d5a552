#pragma once

#include <string>

#include "testsupport/TestFiles.h"

// File helpers for the track file tests, beside the shared ones.
namespace TestFiles {

std::wstring Wide(const std::string& path);
// One record of a raw fix log: four IEEE 754 doubles, least significant byte first.
std::string RawRecord(double latitude, double longitude, double elevation, double days);

}  // namespace TestFiles
