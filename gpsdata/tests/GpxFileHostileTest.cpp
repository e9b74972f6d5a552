// No file can crash or hang the GPX document reader: cut, mis-encoded and absurdly nested
// files give a document or a reason.

#include <gtest/gtest.h>

#include "gpsdata/tests/GpxTestLoad.h"
#include "testsupport/HostileText.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// True when read; a failure must say why.
bool LoadHostile(const std::string& path, const std::string& what)
{
    Gpx::GpxMain document;
    GpxFile file;
    const bool loaded = file.Load(String::Utf8ToWide(path), &document);
    // Callers may ignore the result: the demand for a reason is checked here, and a crash or hang
    // ends the test run by itself.
    if (!loaded) {
        EXPECT_FALSE(file.GetErrorDesc().empty()) << what;
    }
    return loaded;
}

TEST(GpxFileHostile, FileCutAtEveryLength)
{
    const std::string good = TestFiles::Read(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    const std::string path = TestPaths::MakeTempDir() + "/cut.gpx";
    // Starts at 0, the empty file. The result is not checked, because a cut that removes only
    // white space after the root leaves a readable document.
    for (size_t length = 0; length < good.size(); ++length) {
        TestFiles::Write(path, good.substr(0, length));
        LoadHostile(path, "cut at " + std::to_string(length));
    }
    // The whole sample must load through the same path; otherwise the cuts might all fail for some
    // other reason and prove little.
    TestFiles::Write(path, good);
    EXPECT_TRUE(LoadHostile(path, "whole"));
}

TEST(GpxFileHostile, Utf16InvalidUtf8AndDeepNesting)
{
    const std::string good = TestFiles::Read(TestPaths::Sample("gpx_garmin_extensions.gpx"));
    // Each variant may load or fail, so the list can grow without an expected result for each; the
    // name tells which one gave no reason.
    std::vector<HostileText::Variant> variants = HostileText::Utf16Variants(good);
    for (const auto& list :
         {HostileText::InvalidUtf8Variants(good), HostileText::DeepXmlVariants()})
        variants.insert(variants.end(), list.begin(), list.end());
    const std::string path = TestPaths::MakeTempDir() + "/hostile.gpx";
    for (const HostileText::Variant& variant : variants) {
        TestFiles::Write(path, variant.content);
        LoadHostile(path, variant.name);
    }
}

}  // namespace
