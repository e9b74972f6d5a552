#pragma once

#include <string>

// Small file helpers for the track file tests.
namespace TestFiles {

void Write(const std::string& path, const std::string& content);
std::string Read(const std::string& path);
// A file of exactly size bytes starting with head; the rest is a hole, so it costs no disk.
void WriteSparse(const std::string& path, const std::string& head, long long size);
std::wstring Wide(const std::string& path);
// Names of the entries of a folder, sorted.
std::string ListFolder(const std::string& folder);
// One record of a raw fix log: four IEEE 754 doubles, least significant byte first.
std::string RawRecord(double latitude, double longitude, double elevation, double days);

}  // namespace TestFiles
