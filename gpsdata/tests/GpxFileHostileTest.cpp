// No file can crash or hang the GPX document reader: cut, mis-encoded and absurdly nested
// files give a document or a reason.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/HostileText.h"
#include "testsupport/TestPaths.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// True when read; a failure must say why.
bool LoadHostile(const std::string& path, const std::string& what)
{
    Gpx::GpxMain document;
    GpxFile file;
    const bool loaded = file.Load(String::Utf8ToWide(path), &document);
    if (!loaded)
        EXPECT_FALSE(file.GetErrorDesc().empty()) << what;
    return loaded;
}

TEST(GpxFileHostile, FileCutAtEveryLength)
{
    const std::string good = ReadAll(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    const std::string path = TestPaths::MakeTempDir() + "/cut.gpx";
    for (size_t length = 0; length < good.size(); ++length) {
        WriteAll(path, good.substr(0, length));
        LoadHostile(path, "cut at " + std::to_string(length));
    }
    WriteAll(path, good);
    EXPECT_TRUE(LoadHostile(path, "whole"));
}

TEST(GpxFileHostile, Utf16InvalidUtf8AndDeepNesting)
{
    const std::string good = ReadAll(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(good);
    for (const auto& list :
         {HostileText::InvalidUtf8Variants(good), HostileText::DeepXmlVariants()})
        variants.insert(variants.end(), list.begin(), list.end());
    const std::string path = TestPaths::MakeTempDir() + "/hostile.gpx";
    for (const HostileText::Variant& variant : variants) {
        WriteAll(path, variant.content);
        LoadHostile(path, variant.name);
    }
}

}  // namespace
