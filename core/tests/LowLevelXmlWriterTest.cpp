/*
 * Checks the exact text LowLevelXmlWriter puts into a file and how it reports failure. The
 * document tests go through WriteDocument, which opens a writer on a new temporary file, runs the
 * given steps and reads the file back. The failure tests drive a writer themselves, from OpenFile
 * through the writing calls to IsErrorFlagSet and Close, with unusable paths, a full device and a
 * descriptor closed behind the writer's back. They rely on /dev/full and /proc, so they need
 * Linux.
 */
#include <dirent.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/LowLevelXmlWriter.h"
#include "core/String.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// Writes through a fresh writer and returns the file's text.
std::string WriteDocument(const std::function<void(LowLevelXmlWriter&)>& write)
{
    const std::string path = TestPaths::MakeTempDir() + "/out.xml";
    {
        // The inner scope destroys the writer before the file is read. Nothing here calls Close,
        // so the destructor has to finish the file.
        LowLevelXmlWriter writer;
        EXPECT_TRUE(writer.OpenFile(String::Utf8ToWide(path)));
        write(writer);
        EXPECT_FALSE(writer.IsErrorFlagSet());
    }
    return TestFiles::Read(path);
}

// The descriptor the process holds open on a path, or -1.
int FindDescriptorOf(const std::string& path)
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    // Each entry is a link to what the descriptor has open, so the number is found by comparing
    // link targets with the path. The path must be absolute and free of symbolic links, or the
    // texts differ. If several descriptors match, the last one read wins.
    while (dirent* entry = readdir(dir)) {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink puts no zero at the end, so the string is built from the returned length. For
        // "." and ".." it returns -1, which the next check passes over.
        const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
        if (length > 0 && std::string(target, static_cast<size_t>(length)) == path)
            found = std::atoi(entry->d_name);
    }
    closedir(dir);
    return found;
}

}  // namespace

TEST(LowLevelXmlWriter, WritesNestedDocumentWithTabIndent)
{
    // A line break comes before each start tag, not after it, which gives the blank line below the
    // header and no line break at the end of the file. The element b holds only text, so its end
    // tag stays on the same line; a has children, so its end tag gets a line of its own.
    const std::string text = WriteDocument([](LowLevelXmlWriter& w) {
        w.AddHeader();
        w.StartTag("a");
        w.AddAttribute("x", std::string("1"));
        w.StartTag("b");
        w.AddValue("v");
        w.EndTag();
        w.StartTag("c");
        w.EndTag();
        w.EndTag();
    });
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "\n<a x=\"1\">\n\t<b>v</b>\n\t<c/>\n</a>");
}

TEST(LowLevelXmlWriter, ElementAndTagEdgeCases)
{
    struct Row
    {
        const char* what;
        std::function<void(LowLevelXmlWriter&)> write;
        std::string expected;
    };
    // WriteDocument also checks the error flag, so the rows that write nothing prove that an
    // unmatched end tag, a value outside any element and an empty property are ignored and do not
    // count as errors.
    const Row rows[] = {
        {"property with empty value writes nothing",
         [](LowLevelXmlWriter& w) { w.AddPropertyTag("name", std::string()); }, ""},
        {"property with empty wide value writes nothing",
         [](LowLevelXmlWriter& w) { w.AddPropertyTag("name", std::wstring()); }, ""},
        {"property with empty name writes nothing",
         [](LowLevelXmlWriter& w) { w.AddPropertyTag("", std::string("v")); }, ""},
        {"wide property is UTF-8",
         [](LowLevelXmlWriter& w) { w.AddPropertyTag("n", std::wstring(L"\u00e9")); },
         "\n<n>\xC3\xA9</n>"},
        {"end tag with nothing open writes nothing", [](LowLevelXmlWriter& w) { w.EndTag(); }, ""},
        {"value with nothing open writes nothing", [](LowLevelXmlWriter& w) { w.AddValue("v"); },
         ""},
        {"element without content is an empty-element tag",
         [](LowLevelXmlWriter& w) {
             w.StartTag("e");
             w.AddAttribute("k", std::wstring(L"\u20ac"));
             w.EndTag();
         },
         "\n<e k=\"\xE2\x82\xAC\"/>"},
        {"value after a child follows the child; end tag on its own line",
         [](LowLevelXmlWriter& w) {
             w.StartTag("p");
             w.StartTag("c");
             w.EndTag();
             w.AddValue("tail");
             w.EndTag();
         },
         "\n<p>\n\t<c/>tail\n</p>"},
        {"raw string is not escaped",
         [](LowLevelXmlWriter& w) { w.AddString("<gpx a=\"&amp;\">"); }, "<gpx a=\"&amp;\">"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WriteDocument(row.write), row.expected) << row.what;
}

TEST(LowLevelXmlWriter, EscapesValuesAndAttributes)
{
    const std::string text = WriteDocument([](LowLevelXmlWriter& w) {
        w.StartTag("t");
        // A parser turns a bare tab or line break in an attribute into a blank, so they are
        // written as character references here. The double quote is escaped because it would end
        // the attribute.
        w.AddAttribute("a", std::string("Tom & \"Jerry\" <3>\t\n\r'"));
        // In element text only the carriage return needs a reference, since a parser would read it
        // as a line feed. XML 1.0 has no way to write the character 0x01, not even as a reference,
        // so U+FFFD stands in for it.
        w.AddValue("Tom & \"Jerry\" <3>\t\n\r'\x01");
        w.EndTag();
    });
    EXPECT_EQ(text,
              "\n<t a=\"Tom &amp; &quot;Jerry&quot; &lt;3&gt;&#x9;&#xA;&#xD;'\">"
              "Tom &amp; \"Jerry\" &lt;3&gt;\t\n&#xD;'\xEF\xBF\xBD</t>");
}

TEST(LowLevelXmlWriter, OpenFailuresAndPath)
{
    LowLevelXmlWriter writer;
    EXPECT_FALSE(writer.OpenFile(L""));
    EXPECT_FALSE(writer.OpenFile(L"/nonexistent-folder/x.xml"));
    EXPECT_FALSE(writer.IsOpened());
    EXPECT_EQ(writer.GetFilePath(), L"");
    writer.StartTag("a");  // no file: no effect, no crash
    writer.EndTag();
    // The flag is set at this point. The same writer then opens a real file, and the last check of
    // this test shows that a successful OpenFile starts with the flag cleared.
    EXPECT_TRUE(writer.IsErrorFlagSet());

    const std::wstring path = String::Utf8ToWide(TestPaths::MakeTempDir() + "/\u00e9.xml");
    ASSERT_TRUE(writer.OpenFile(path));
    EXPECT_TRUE(writer.IsOpened());
    EXPECT_EQ(writer.GetFilePath(), path);
    writer.AddHeader();
    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsOpened());
    EXPECT_FALSE(writer.IsErrorFlagSet());
}

// The last buffered block must reach the disk before the writer says all went well.
TEST(LowLevelXmlWriter, FullDiskIsReportedBeforeTheWriterCloses)
{
    LowLevelXmlWriter writer;
    ASSERT_TRUE(writer.OpenFile(L"/dev/full"));
    writer.AddHeader();
    writer.AddPropertyTag("name", std::string("a small document that fits in the buffer"));
    // The text may still sit in the buffer, so the flag can tell of the full device only if asking
    // for it pushes the bytes out first.
    EXPECT_TRUE(writer.IsErrorFlagSet());
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(writer.IsErrorFlagSet());
}

TEST(LowLevelXmlWriter, VanishedDescriptorIsReported)
{
    const std::string path = TestPaths::MakeTempDir() + "/gone.xml";
    LowLevelXmlWriter writer;
    ASSERT_TRUE(writer.OpenFile(String::Utf8ToWide(path)));
    const int descriptor = FindDescriptorOf(path);
    ASSERT_GE(descriptor, 0);
    // The writer still believes its file is open, so its next write goes to a closed descriptor
    // and fails. Nothing may open a file between here and that write, or the new file could get
    // the same number and take the bytes.
    ASSERT_EQ(close(descriptor), 0);
    writer.AddHeader();
    writer.AddPropertyTag("name", std::string("x"));
    EXPECT_TRUE(writer.IsErrorFlagSet());
    EXPECT_FALSE(writer.Close());
}
