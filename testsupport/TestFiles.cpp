#include "testsupport/TestFiles.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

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

std::string LinkText(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(path, error) ? std::filesystem::read_symlink(path).string()
                                                    : std::string("(no link)");
}

}  // namespace TestFiles
