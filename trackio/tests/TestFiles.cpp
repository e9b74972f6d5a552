#include "TestFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/String.h"

namespace TestFiles {

void Write(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteSparse(const std::string& path, const std::string& head, long long size)
{
    Write(path, head);
    ASSERT_EQ(::truncate(path.c_str(), size), 0) << path;
}

std::wstring Wide(const std::string& path)
{
    return String::Utf8ToWide(path);
}

std::string ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += name + ";";
    return joined;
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
