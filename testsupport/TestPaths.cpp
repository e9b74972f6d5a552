#include "testsupport/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace TestPaths {

std::string SamplesDir()
{
    if (const char* env = std::getenv("BRV_SAMPLES_DIR"))
        return env;
    return BRV_SAMPLES_DIR;
}

std::string Sample(const std::string& name)
{
    fs::path path = fs::path(SamplesDir()) / name;
    EXPECT_TRUE(fs::exists(path)) << "sample file missing: " << path;
    return path.string();
}

namespace {
struct TempDirs
{
    std::mutex mutex;
    std::vector<fs::path> dirs;
    ~TempDirs()
    {
        std::error_code ec;
        for (const auto& dir : dirs)
            fs::remove_all(dir, ec);
    }
};
TempDirs& AllTempDirs()
{
    static TempDirs dirs;
    return dirs;
}
}  // namespace

std::string MakeTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "brvtest-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot create a temporary folder";
    TempDirs& dirs = AllTempDirs();
    std::lock_guard<std::mutex> lock(dirs.mutex);
    dirs.dirs.emplace_back(pattern);
    return pattern;
}

}  // namespace TestPaths
