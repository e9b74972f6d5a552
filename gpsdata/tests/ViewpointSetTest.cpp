/*
 * Checks a ViewpointSet as a list backed by an XML file: most tests write a small document to a
 * temporary path, construct a set on that path, which loads it at once, and look at the entries
 * through Get or GetById. Angles stand in degrees in the file and in radians in memory, so each
 * save and load converts them twice. Save writes to the path the set was built with, and a further
 * Load appends to what is there. The tests also pin down how bad numbers, ids, the default entry
 * and failing saves behave.
 */
#include <sys/stat.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "PimTestFiles.h"
#include "core/String.h"
#include "external/math/TMath.h"
#include "gpsdata/ViewpointSet.h"
#include "gpsdata/tests/DistinctFromThreads.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

using Math = TMath<double>;

// Must match what Save writes to the byte, indentation and final newline included, because two
// tests compare the file with this text. The numbers are short enough to print back unchanged,
// such as 2500.5.
const char ONE_POINT[] =
    "<?xml version=\"1.0\" ?>\n<viewpoints>\n"
    "    <viewpoint name=\"Alps\" rendermode=\"2\" heading=\"90\" tilt=\"45\" bank=\"-10\" "
    "alt=\"2500.5\" lat=\"47.5\" lon=\"11.25\" />\n</viewpoints>\n";

std::string WriteFile(const std::string& content)
{
    const std::string path = TestPaths::MakeTempDir() + "/viewpoints.xml";
    TestFiles::Write(path, content);
    return path;
}

// Lists the names by index, so a comparison checks order and count as well as content.
std::vector<std::wstring> Names(ViewpointSet& set)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < set.GetSize(); ++i)
        names.push_back(set.Get(i).name);
    return names;
}

}  // namespace

TEST(ViewpointSet, ReadsDegreesIntoRadiansAndWritesThemBack)
{
    const std::string path = WriteFile(ONE_POINT);
    ViewpointSet set(Wide(path));
    ASSERT_EQ(set.GetSize(), 1);
    const Viewpoint& read = set.Get(0);
    EXPECT_EQ(read.name, L"Alps");
    EXPECT_EQ(read.renderMode, 2);
    // Exact equality holds because the expected value comes from one multiplication of the degrees
    // in the file; a different order of operations in the loader could differ in the last bit.
    EXPECT_EQ(read.heading, 90 * Math::DEG_TO_RAD);
    // Checks the conversion factor itself against an independent constant: 90 degrees is half of
    // pi.
    EXPECT_NEAR(read.heading, Math::HALF_PI, 1e-15);
    EXPECT_EQ(read.tilt, 45 * Math::DEG_TO_RAD);
    EXPECT_EQ(read.bank, -10 * Math::DEG_TO_RAD);
    EXPECT_EQ(read.altitude, 2500.5);
    EXPECT_EQ(read.latitude, 47.5 * Math::DEG_TO_RAD);
    EXPECT_EQ(read.longitude, 11.25 * Math::DEG_TO_RAD);

    ASSERT_TRUE(set.Save());
    EXPECT_EQ(TestFiles::Read(path), ONE_POINT) << "the same text, attributes in their order";
}

// Also run under a decimal-comma locale: the file keeps "." and every digit it needs.
TEST(ViewpointSet, NamesAndNumbersSurviveASaveAndLoadExactly)
{
    const std::string path = TestPaths::MakeTempDir() + "/viewpoints.xml";
    Viewpoint original;
    // Mixes non-ASCII letters, XML's own markup characters, a tab and a newline in one attribute
    // value, and all of them must come back.
    original.name = L"Zürich – Üetliberg 東京 \"quoted\" <&> \t line\nend";
    original.renderMode = -3;
    original.heading = 30 * Math::DEG_TO_RAD;
    // Not a round number of degrees, unlike the heading, so its text form needs many digits.
    original.tilt = 1e-7;
    original.bank = -Math::PI;
    original.altitude = 123456.789012;
    original.latitude = 48.117312 * Math::DEG_TO_RAD;
    original.longitude = 151.251234 * Math::DEG_TO_RAD;
    ViewpointSet saved(Wide(path));
    saved.Add(original);
    ASSERT_TRUE(saved.Save());
    const std::string text = TestFiles::Read(path);
    // Converting 30 degrees to radians and back may miss 30 by a last bit, yet the file must say
    // 30 and not a long fraction. Reading that 30 then repeats the original multiplication, which
    // is why the exact comparisons below can hold.
    for (const char* written : {"heading=\"30\"", "lat=\"48.117312\"", "lon=\"151.251234\"",
                                "alt=\"123456.789012\"", "bank=\"-180\"", "rendermode=\"-3\""})
        EXPECT_NE(text.find(written), std::string::npos) << written << " in " << text;
    // The name holds no comma either, so a comma here could only come from a number written with
    // the locale's decimal sign.
    EXPECT_EQ(text.find(','), std::string::npos) << text;

    ViewpointSet loaded(Wide(path));
    ASSERT_EQ(loaded.GetSize(), 1);
    const Viewpoint& back = loaded.Get(0);
    EXPECT_EQ(back.name, original.name);
    EXPECT_EQ(back.renderMode, original.renderMode);
    EXPECT_EQ(back.heading, original.heading);
    EXPECT_EQ(back.latitude, original.latitude);
    EXPECT_EQ(back.longitude, original.longitude);
    EXPECT_EQ(back.altitude, original.altitude);
    EXPECT_EQ(back.bank, original.bank);
    // Here the degrees are rounded on the way to text, so a tiny error is allowed: 1e-20 on 1e-7
    // is one part in 1e13.
    EXPECT_NEAR(back.tilt, original.tilt, 1e-20);
}

// Fifteen digits of the largest doubles round past the range of a double; the file must still
// hold a number that reads back.
TEST(ViewpointSet, NumbersNearTheLargestDoubleSurviveASave)
{
    const std::string path = TestPaths::MakeTempDir() + "/viewpoints.xml";
    Viewpoint original;
    // The largest double is about 1.7976931348623157e308; at fifteen digits it becomes
    // 1.79769313486232e308, which is above the range.
    original.altitude = -std::numeric_limits<double>::max();
    original.latitude = -std::numeric_limits<double>::max() * Math::DEG_TO_RAD;
    ViewpointSet saved(Wide(path));
    saved.Add(original);
    ASSERT_TRUE(saved.Save());

    ViewpointSet loaded(Wide(path));
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded.Get(0).altitude, original.altitude);
    // The latitude passes through degrees and back, so a few units in the last place are allowed;
    // the altitude is not converted and must match exactly.
    EXPECT_DOUBLE_EQ(loaded.Get(0).latitude, original.latitude);
}

TEST(ViewpointSet, LoadByTable)
{
    // Loading and finding entries are separate results: another root or an empty one loads with no
    // entries, while a missing, cut-off or empty file fails. The first row shows that child
    // elements count whatever their tag, and that text and comments between them are skipped.
    const struct
    {
        const char* what;
        const char* content;  // null: no file
        bool loads;
        std::vector<std::wstring> names;
    } rows[] = {
        {"a leading comment",
         "<viewpoints><!-- mine --><viewpoint name=\"a\"/>text"
         "<!-- b --><other name=\"b\"/></viewpoints>",
         true,
         {L"a", L"b"}},
        {"empty viewpoints", "<viewpoints/>", true, {}},
        {"another root", "<places><viewpoint name=\"a\"/></places>", true, {}},
        {"missing file", nullptr, false, {}},
        {"broken document", "<viewpoints><viewpoint name=\"a\"/>", false, {}},
        {"empty file", "", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path =
            row.content ? WriteFile(row.content) : TestPaths::MakeTempDir() + "/missing.xml";
        ViewpointSet set(Wide(path));
        // The constructor does not report a failed load; the set is then simply empty, as the
        // failing rows expect.
        EXPECT_EQ(Names(set), row.names);
        // A second load appends; a failing one leaves the list as it was.
        ViewpointSet kept(set);
        // The extra entry keeps the list non-empty in every row, so a load that cleared it would
        // be noticed. In the first row the count goes from 3 to 5.
        kept.Add(Viewpoint());
        const int before = kept.GetSize();
        EXPECT_EQ(kept.Load(), row.loads);
        EXPECT_EQ(kept.GetSize(), before + (row.loads ? static_cast<int>(row.names.size()) : 0));
    }
}

TEST(ViewpointSet, MissingOrNonNumericAttributesReadZero)
{
    // Each attribute fails in its own way: a fraction for an integer, a decimal comma,
    // not-a-number, infinity, overflow and trailing letters. Only the longitude is valid, as
    // blanks around a number are accepted.
    const std::string path = WriteFile(
        "<viewpoints><viewpoint/><viewpoint rendermode=\"1.5\" heading=\"1,5\" tilt=\"nan\" "
        "bank=\"inf\" alt=\"1e999\" lat=\"12abc\" lon=\" 7 \"/></viewpoints>");
    ViewpointSet set(Wide(path));
    ASSERT_EQ(set.GetSize(), 2);
    // Longitude is left out of the loop because the second entry has a real one, checked after it.
    for (int i = 0; i < 2; ++i) {
        const Viewpoint& viewpoint = set.Get(i);
        EXPECT_EQ(viewpoint.name, L"");
        EXPECT_EQ(viewpoint.renderMode, 0);
        EXPECT_EQ(viewpoint.heading, 0);
        EXPECT_EQ(viewpoint.tilt, 0);
        EXPECT_EQ(viewpoint.bank, 0);
        EXPECT_EQ(viewpoint.altitude, 0);
        EXPECT_EQ(viewpoint.latitude, 0);
    }
    EXPECT_EQ(set.Get(1).longitude, 7 * Math::DEG_TO_RAD);
}

TEST(ViewpointSet, IdsDefaultAndRemoval)
{
    const std::string path = WriteFile(
        "<viewpoints><viewpoint name=\"a\"/><viewpoint name=\"b\"/><viewpoint name=\"c\"/>"
        "</viewpoints>");
    ViewpointSet set(Wide(path));
    ASSERT_EQ(set.GetSize(), 3);
    const int a = set.Get(0).id, b = set.Get(1).id, c = set.Get(2).id;
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    // Zero means that no default is chosen; loading does not pick one, and GetDefault throws until
    // SetDefault succeeds.
    EXPECT_EQ(set.GetDefaultId(), 0);
    EXPECT_THROW(set.GetDefault(), std::out_of_range);
    EXPECT_TRUE(set.SetDefault(b));
    EXPECT_EQ(set.GetDefault().name, L"b");
    EXPECT_EQ(set.GetById(c).name, L"c");

    // The default entry cannot be removed, so b survives here and is still first in the list when
    // the file is loaded again.
    EXPECT_FALSE(set.Remove(b)) << "the default";
    EXPECT_FALSE(set.Remove(c + 1000)) << "unknown";
    EXPECT_TRUE(set.Remove(a));
    EXPECT_EQ(Names(set), (std::vector<std::wstring>{L"b", L"c"}));
    EXPECT_THROW(set.Get(2), std::out_of_range);
    EXPECT_THROW(set.Get(-1), std::out_of_range);
    EXPECT_THROW(set.GetById(a), std::out_of_range);

    ASSERT_TRUE(set.Load());
    EXPECT_EQ(Names(set), (std::vector<std::wstring>{L"b", L"c", L"a", L"b", L"c"}));
    // Index 2 is the a just loaded again. It does not take over the id of the a removed before, so
    // an old id cannot come to mean a new entry.
    EXPECT_GT(set.Get(2).id, c) << "copies get new ids";
    EXPECT_EQ(set.GetById(b).name, L"b") << "the first with the id";
}

TEST(ViewpointSet, AFailedSaveKeepsTheOldFile)
{
    const std::string path = WriteFile(ONE_POINT);
    ViewpointSet set(Wide(path));
    // Makes the set differ from the file, so that any part of it that got written would show in
    // the comparison below.
    set.Add(Viewpoint());
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(set.Save());
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(TestFiles::Read(path), ONE_POINT);

    // The parent directory does not exist, and Save is expected to fail rather than create it.
    ViewpointSet nowhere(Wide(TestPaths::MakeTempDir() + "/missing/viewpoints.xml"));
    nowhere.Add(Viewpoint());
    EXPECT_FALSE(nowhere.Save());
}

TEST(Viewpoint, IdsFromManyThreadsDiffer)
{
    // Constructing a Viewpoint is enough to draw an id, without any set, so the ids must differ
    // across threads as well.
    EXPECT_TRUE(DistinctFromThreads([] { return Viewpoint().id; }));
}
