/*
 * Checks loading and saving of XML documents against real files, since the paths, permissions and
 * device behaviour matter as much as the content. Loads are judged by what TiXmlHandle chains then
 * find, or, for the table of refused inputs, by a false result together with a reason in
 * GetErrorDescription. Saves are judged by what is left on disk: content, permission bits and the
 * number of entries in the folder. Tests that write do so in folders from TestPaths::MakeTempDir,
 * and UTF-8 paths are widened just before they reach the helper.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestPaths.h"

namespace {

// The macro is wrapped in a std::string first, because two plain character pointers cannot be
// joined with +.
std::wstring DataFile(const char* name)
{
    return String::Utf8ToWide(std::string(BRV_TEST_DATA_DIR) + "/" + name);
}

TEST(TinyXmlHelperLoad, ReadsAGpxFile)
{
    TiXmlDocument document;
    ASSERT_TRUE(TinyXmlHelper::LoadFromFile(document, DataFile("track.gpx").c_str()));
    EXPECT_EQ(TinyXmlHelper::GetErrorDescription(document), "");
    const TiXmlHandle gpx = TiXmlHandle(&document).FirstChild("gpx");
    EXPECT_EQ(TinyXmlHelper::GetText(gpx.FirstChild("metadata").FirstChild("name"), L""),
              L"Z\u00FCrich \u2013 Gen\u00E8ve");
    // FirstChild on a handle that found nothing gives another empty handle, so a missing level
    // shows up below as the default 0 and not as a crash.
    const TiXmlHandle point = gpx.FirstChild("trk").FirstChild("trkseg").FirstChild("trkpt");
    // 408.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(TinyXmlHelper::GetDouble(point.FirstChild("ele"), 0), 408.5);
    EXPECT_EQ(TinyXmlHelper::GetInt(point.FirstChild("sat"), 0), 7);
    EXPECT_EQ(TinyXmlHelper::GetAttributeA(point, "lat"), "47.376888");
}

// A stray Latin-1 byte before "</name>" would make the parser take "</" as part of a
// character; it is replaced and the rest of the file reads as written.
TEST(TinyXmlHelperLoad, NonUtf8ByteIsReplacedNotFatal)
{
    TiXmlDocument document;
    ASSERT_TRUE(TinyXmlHelper::LoadFromFile(document, DataFile("latin1-name.gpx").c_str()))
        << TinyXmlHelper::GetErrorDescription(document);
    const TiXmlHandle gpx = TiXmlHandle(&document).FirstChild("gpx");
    EXPECT_EQ(TinyXmlHelper::GetText(gpx.FirstChild("name"), L""), L"Caf\uFFFD");
    EXPECT_EQ(TinyXmlHelper::GetText(gpx.FirstChild("desc"), L""), L"ok");
}

TEST(TinyXmlHelperLoad, WidePathWithNonAsciiCharacters)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::wstring path = String::Utf8ToWide(folder) + L"/\u00DCberlingen \u65C5.gpx";
    TestFiles::Write(String::WideToUtf8(path), "<gpx><name>x</name></gpx>");
    TiXmlDocument document;
    EXPECT_TRUE(TinyXmlHelper::LoadFromFile(document, path.c_str()));
}

struct BadFileRow
{
    const char* what;
    std::string path;   // relative to the test's temporary folder when it does not start with '/'
    std::string bytes;  // written there first unless empty and named "missing"
    // Searched for as a substring of the description; an empty text would match any description.
    const char* errorContains;
};

class BadFiles : public testing::TestWithParam<BadFileRow>
{
};

TEST_P(BadFiles, RefusedWithAReason)
{
    const BadFileRow& row = GetParam();
    std::string path = row.path;
    // Absolute paths, such as the device and the fixtures, are used as they stand. An empty path
    // becomes the new folder followed by "/", which names a directory where a file is expected.
    if (path.empty() || path[0] != '/') {
        path = TestPaths::MakeTempDir() + "/" + row.path;
        // The choice goes by the path and not by the bytes, so "empty.gpx" is still created, as a
        // file of zero length.
        if (row.path != "missing.gpx" && row.path != "")
            TestFiles::Write(path, row.bytes);
    }
    TiXmlDocument document;
    // Gives the document something to lose: a load that fails early and leaves the tree alone
    // would still show "old" below.
    document.Parse("<old/>");
    EXPECT_FALSE(TinyXmlHelper::LoadFromFile(document, String::Utf8ToWide(path).c_str()))
        << row.what;
    const std::string description = TinyXmlHelper::GetErrorDescription(document);
    EXPECT_NE(description.find(row.errorContains), std::string::npos)
        << row.what << ": " << description;
    // Either no root or a root of another name will do, as a parse that breaks halfway may leave a
    // partial tree. The null test comes first because the second half dereferences the root.
    EXPECT_EQ(document.RootElement() == nullptr || document.RootElement()->ValueStr() != "old",
              true)
        << row.what << ": the previous content must go";
}

// An element with the given number of attributes, repeated.
std::string Attributes(int attributes, int elements)
{
    // Attributes(2, 3) gives <gpx>, three times <a a0="" a1=""/>, then </gpx>. The numbered names
    // keep the element well-formed, as XML forbids repeating an attribute.
    std::string element = "<a";
    for (int i = 0; i < attributes; ++i)
        element += " a" + std::to_string(i) + "=\"\"";
    element += "/>";
    std::string bytes = "<gpx>";
    for (int i = 0; i < elements; ++i)
        bytes += element;
    return bytes + "</gpx>";
}

// Each level is a 10-byte start tag that is never closed, so 300000 levels make 3,000,000 bytes.
// The quoted "/>" would look like the end of an empty element to a counter that ignores quotes,
// hiding the depth.
std::string DeepNesting(int depth)
{
    std::string bytes;
    for (int i = 0; i < depth; ++i)
        bytes += "<a t=\"/>\">";
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        BadFileRow{"missing file", "missing.gpx", "", "open"},
        BadFileRow{"a folder", "", "", "open"}, BadFileRow{"a device", "/dev/zero", "", "open"},
        BadFileRow{"truncated file", std::string(BRV_TEST_DATA_DIR) + "/truncated.gpx", "", "line"},
        BadFileRow{"not XML", std::string(BRV_TEST_DATA_DIR) + "/not-xml.txt", "", "empty"},
        BadFileRow{"empty file", "empty.gpx", "", "empty"},
        BadFileRow{"only a comment", "comment.gpx", "<!-- nothing -->", "empty"},
        BadFileRow{"binary garbage", "garbage.gpx", std::string("\x00\xFF<\xFE\x01<<a", 8), ""},
        BadFileRow{"mismatched end tag", "mismatch.gpx", "<gpx>\n<trk></gpx>", "line 2"},
        // Deep enough to overflow the parser's stack if it were let in.
        BadFileRow{"hostile nesting", "deep.gpx", DeepNesting(300000), "Element"},
        // Each costs TinyXML the square of its attributes; the tree costs 200 bytes a node.
        BadFileRow{"1001 attributes", "wide.gpx", Attributes(1001, 1), "more than 1000 attributes"},
        BadFileRow{"many crowded elements", "crowded.gpx", Attributes(500, 401),
                   "attributes in all"},
        BadFileRow{"a million elements", "many.gpx", Attributes(0, 1000000), "tags and attributes"},
        BadFileRow{
            "DOCTYPE with entities", "doctype.gpx",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY e \"x\">\n]>\n<gpx>&e;</gpx>",
            "Document type declarations are not read"}));

TEST(TinyXmlHelperSave, WritesAndReadsBack)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::wstring path = String::Utf8ToWide(folder) + L"/out \u00E9.xml";
    // The target exists beforehand, so the save has to replace a file and not just create one.
    TestFiles::Write(String::WideToUtf8(path), "old content");
    // chmod sets the bits exactly, whereas the mode of a newly created file is also cut by the
    // umask.
    chmod(String::WideToUtf8(path).c_str(), 0640);
    TiXmlDocument document;
    // Parsing turns the references into plain "&" and "<", so the save must escape them again for
    // the second load to succeed.
    document.Parse("<root><name>Z\xC3\xBCrich &amp; &lt;more&gt;</name></root>");
    ASSERT_TRUE(TinyXmlHelper::SaveToFile(document, path.c_str()));

    TiXmlDocument reread;
    ASSERT_TRUE(TinyXmlHelper::LoadFromFile(reread, path.c_str()));
    EXPECT_EQ(
        TinyXmlHelper::GetText(TiXmlHandle(&reread).FirstChild("root").FirstChild("name"), L""),
        L"Z\u00FCrich & <more>");
    struct stat status;
    ASSERT_EQ(stat(String::WideToUtf8(path).c_str(), &status), 0);
    // The mask drops the file type bits, which st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TinyXmlHelperSave, FailedWriteIsReported)
{
    TiXmlDocument document;
    document.Parse("<root>some text</root>");
    // /dev/full can be opened, but writing to it fails with "no space left", so a successful open
    // alone must not count as a save.
    EXPECT_FALSE(TinyXmlHelper::SaveToFile(document, L"/dev/full"));
    const std::string folder = TestPaths::MakeTempDir();
    EXPECT_FALSE(TinyXmlHelper::SaveToFile(
        document, String::Utf8ToWide(folder + "/no such folder/out.xml").c_str()));
    EXPECT_FALSE(TinyXmlHelper::SaveToFile(document, String::Utf8ToWide(folder).c_str()));
    EXPECT_FALSE(TinyXmlHelper::SaveToFile(document, nullptr));
}

// Opening a pipe for writing normally blocks until someone reads. The save therefore runs on a
// second thread, where a hang can be noticed after two seconds and ended.
TEST(TinyXmlHelperSave, APipeWithoutAReaderIsRefusedAtOnce)
{
    TiXmlDocument document;
    document.Parse("<root>some text</root>");
    const std::string pipe = TestPaths::MakeTempDir() + "/pipe.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    auto saved = std::async(std::launch::async, [&] {
        // Captures by reference are valid because get() below waits for the thread while document
        // and pipe still exist.
        return TinyXmlHelper::SaveToFile(document, String::Utf8ToWide(pipe).c_str());
    });
    int reader = -1;
    if (saved.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "the save waits for a reader";
        // Opening the read end without blocking releases a writer stuck in open. Without it get()
        // would wait forever, and so would the destructor of the future. The descriptor stays open
        // until after get(), as writing to a pipe whose reader has gone raises SIGPIPE.
        reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // lets it end
    }
    EXPECT_FALSE(saved.get());
    if (reader >= 0)
        ::close(reader);
}

// A file size limit makes the write fail after the temporary file exists, also for root.
TEST(TinyXmlHelperSave, FailedSaveKeepsTheOldFile)
{
    const std::string folder = TestPaths::MakeTempDir();
    const std::string path = folder + "/keep.xml";
    TestFiles::Write(path, "<old/>");
    TiXmlDocument document;
    // The text comes to at least 5011 bytes, far over the limit of 1000 set below.
    document.Parse(("<new>" + std::string(5000, 'x') + "</new>").c_str());

    // Starts as true so that the check below can only pass through the result of the call.
    bool saved = true;
    {
        // The inner block ends the life of the limit object before the checks and their own file
        // access run.
        FileSizeLimit limit(1000);
        saved = TinyXmlHelper::SaveToFile(document, String::Utf8ToWide(path).c_str());
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(TestFiles::Read(path), "<old/>");
    // One entry means that the unfinished temporary file was removed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
