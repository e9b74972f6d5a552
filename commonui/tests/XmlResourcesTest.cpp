/*
 * Checks how XmlResources finds a text: an XML table set with SetFile comes first, then the
 * built-in defaults, then an empty text. Each case uses a FreshTable, because a table that has
 * read its file, even without success, does not read again. Files are written before SetFile is
 * called with their path.
 */
#include <string>

#include <gtest/gtest.h>

#include "commonui/XmlResources.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// A table of its own for each test: the process-wide one reads its file only once.
class FreshTable : public XmlResources
{
};

// The file helper takes a UTF-8 path and SetFile a wide one, so the path is converted on return.
std::wstring WriteTable(const std::string& name, const std::string& bytes)
{
    const std::string path = TestPaths::MakeTempDir() + "/" + name;
    TestFiles::Write(path, bytes);
    return String::Utf8ToWide(path);
}

}  // namespace

TEST(XmlResources, BuiltInTextsWithoutATable)
{
    FreshTable table;
    EXPECT_EQ(table.LoadStr(60014), L"m");
    EXPECT_EQ(table.LoadStr(60038), L"\u00B0C");
    EXPECT_EQ(table.LoadStr(62050), L"%1 already exists. Replace?");
    EXPECT_EQ(table.LoadStr(60820), L"-Other-");
    EXPECT_EQ(table.LoadStr(12345), L"") << "an id of neither table";
}

TEST(XmlResources, TheTableOverridesLaterElementsWinAndEmptyTextsFallBack)
{
    FreshTable table;
    // Id 60011 occurs twice to show that order decides. The text for 63000 is raw UTF-8 in the
    // file and must arrive as a single wide character.
    table.SetFile(WriteTable("Common.de.xml", R"xml(<?xml version="1.0" encoding="UTF-8"?>
<resource>
  <string id="60011" value="Kilometer"/>
  <string id="60011" value="km (de)"/>
  <string id="60014" value=""/>
  <string id="60820" value="-Andere-"/>
  <string id="abc" value="no number"/>
  <other id="60012" value="ignored"/>
  <string id="63000" value="Zürich"/>
</resource>)xml"));
    EXPECT_EQ(table.LoadStr(60011), L"km (de)") << "the later element wins";
    EXPECT_EQ(table.LoadStr(60014), L"m") << "an empty text falls back to the default";
    EXPECT_EQ(table.LoadStr(60820), L"-Andere-");
    EXPECT_EQ(table.LoadStr(0), L"no number") << "an id that is no number reads as 0";
    EXPECT_EQ(table.LoadStr(60012), L"mi") << "other elements are ignored";
    EXPECT_EQ(table.LoadStr(63000), L"Z\u00FCrich");
}

TEST(XmlResources, AnUnreadableTableGivesTheDefaultsAndIsNotReadAgain)
{
    // An unclosed root, a wrong root and an empty file. The first holds a complete string element
    // before the error, so "Meter" would appear if a partly read table were kept.
    struct Row
    {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"broken.xml", "<resource><string id=\"60014\" value=\"Meter\"/>"},
        {"otherroot.xml", "<strings><string id=\"60014\" value=\"Meter\"/></strings>"},
        {"empty.xml", ""},
    };
    for (const Row& row : rows) {
        FreshTable table;
        const std::wstring path = WriteTable(row.name, row.bytes);
        table.SetFile(path);
        EXPECT_EQ(table.LoadStr(60014), L"m") << row.name;
        // The file is now valid and set again under the same path, yet the default must remain: a
        // failed read counts as the one read.
        TestFiles::Write(String::WideToUtf8(path),
                         "<resource><string id=\"60014\" value=\"Meter\"/></resource>");
        table.SetFile(path);
        EXPECT_EQ(table.LoadStr(60014), L"m") << row.name << ": read once only";
    }
    FreshTable missing;
    missing.SetFile(L"/nonexistent/Common.xx.xml");
    EXPECT_EQ(missing.LoadStr(60011), L"km");
}
