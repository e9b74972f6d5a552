/*
 * Checks how a palette list is built from a list file and the palette files it names. Most tests
 * write XML into a temporary folder and then construct the list from it; the files have to be
 * there first, because the constructor reads them. Position 0 is the Segments entry, which needs
 * no file, and the palettes that load follow in the order of the list. The last test loads the
 * program's own palettes instead.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/trackview/MapViewResources.h"
#include "core/Dir.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// The name goes into the XML as it is, so it must hold no markup characters.
std::string SimplePalette(const std::string& name)
{
    return "<palette name=\"" + name +
           "\"><value parameter=\"speed\"/><colors step=\"1\">"
           "<color rgb=\"000000\" value=\"0\"/><color rgb=\"ffffff\" value=\"9\"/></colors>"
           "</palette>";
}

class PaletteListTest : public testing::Test
{
protected:
    void SetUp() override { RegisterMapViewResources(); }

    std::wstring Folder() const { return String::Utf8ToWide(m_folder); }
    void Write(const std::string& name, const std::string& content)
    {
        TestFiles::Write(m_folder + name, content);
    }

    std::string m_folder = TestPaths::MakeTempDir() + "/";
};

}  // namespace

TEST_F(PaletteListTest, BrokenPalettesAreLeftOutInListOrder)
{
    TestFiles::Write(m_folder + "../outside.xml", SimplePalette("Outside"));
    // Bad, the empty path and the missing file are dropped, which leaves Segments plus three. A
    // backslash works as a separator, and a path may lead out of the folder.
    Write("DefaultPalettes.xml",
          "<palettes><palette path=\"b.xml\"/><palette path=\"bad.xml\"/>"
          "<palette path=\"\"/><palette path=\"missing.xml\"/>"
          "<palette path=\"sub\\a.xml\"/>"
          "<palette path=\"../outside.xml\"/></palettes>");
    Write("b.xml", SimplePalette("B"));
    Write("bad.xml", "<palette name=\"Bad\"><value parameter=\"pace\"/></palette>");
    std::filesystem::create_directories(m_folder + "sub");
    TestFiles::Write(m_folder + "sub/a.xml", SimplePalette("A"));
    const PaletteList list(Folder());
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetPalette(0)->GetName(), L"Segments");
    EXPECT_EQ(list.GetPalette(1)->GetName(), L"B");
    EXPECT_EQ(list.GetPalette(2)->GetName(), L"A");
    EXPECT_EQ(list.GetPalette(3)->GetName(), L"Outside");
    for (int position : {-1, 4, 9})
        EXPECT_FALSE(list.GetPalette(position)) << position;
}

TEST_F(PaletteListTest, NoListLeavesOnlyTheTrackColours)
{
    const PaletteList empty(Folder());
    ASSERT_EQ(empty.GetCount(), 1);
    EXPECT_EQ(empty.GetPalette(0)->GetName(), L"Segments");
    // XML cut off in the middle leaves the same single entry as having no list.
    Write("DefaultPalettes.xml", "<palettes><palette path=");
    EXPECT_EQ(PaletteList(Folder()).GetCount(), 1);
}

TEST_F(PaletteListTest, HoldsAtMostNinetyNineEntries)
{
    std::string list = "<palettes>";
    // One path repeated 120 times: duplicates are kept, and the limit includes the Segments entry.
    for (int i = 0; i < 120; ++i)
        list += "<palette path=\"p.xml\"/>";
    Write("DefaultPalettes.xml", list + "</palettes>");
    Write("p.xml", SimplePalette("P"));
    EXPECT_EQ(PaletteList(Folder()).GetCount(), PaletteList::MAX_COUNT);
}

TEST_F(PaletteListTest, EveryShippedPaletteLoads)
{
    const std::wstring folder = Dir::GetDataFilesDir() + L"Palettes/";
    const auto paths = PaletteList::ReadListFile(folder);
    ASSERT_EQ(paths.size(), 6u);
    const PaletteList list;
    EXPECT_EQ(list.GetCount(), 7);
    std::set<std::wstring> names;
    // Starts at 1 to pass over Segments, which is not among the six files.
    for (int i = 1; i < list.GetCount(); ++i) {
        names.insert(list.GetPalette(i)->GetName());
        ASSERT_TRUE(list.GetPalette(i)->GetColorMixer());
        EXPECT_GT(list.GetPalette(i)->GetColorMixer()->GetMaximum(),
                  list.GetPalette(i)->GetColorMixer()->GetMinimum());
    }
    EXPECT_EQ(names, (std::set<std::wstring>{L"Speed", L"Elevation", L"Steepness", L"Heart rate",
                                             L"Cadence", L"Temperature"}));
}
