/*
 * Checks the two text forms of an update description: the site's XML and the record kept for a
 * verified download. Each form is written, read back and compared, then damaged in one way per row
 * to show that the reader refuses it. The refusal tests also require the output object to keep its
 * old content, so a caller never sees a half-read description. Sample data and the XML writer come
 * from the update site helpers.
 */
#include <gtest/gtest.h>

#include "UpdateSite.h"

#include "update/UpdateManifest.h"
#include "update/UpdateRecord.h"

namespace {

// Has the right length and digits for a digest, which is all that parsing looks at; no file is
// compared here.
const std::string kHash(64, 'a');

// A description with one file, its parts replaceable.
std::string Manifest(const std::string& file = "<file size=\"10\" sha256=\"" + kHash +
                                               "\">Setup.run</file>",
                     const std::string& version =
                         "<major>1</major><minor>12</minor>"
                         "<build>126</build>")
{
    // With its default arguments this is a valid description, so a row that replaces one part
    // fails because of that part. It has no info element; a test that needs one inserts it.
    return "<update><name>N</name><version>" + version + "</version><files>" + file +
           "</files></update>";
}

UpdateManifest Sample()
{
    UpdateManifest manifest = DescribeFiles({{"Setup 1.run", "ten bytes!"}, {"b.bin", "x"}});
    // Markup characters, quotes, a percent sign and a non-ASCII letter exercise the escaping of
    // both forms, XML and record.
    manifest.name = L"Brenvolt <1.12.126> & \"more\" 100% \u00e9";
    return manifest;
}

}  // namespace

TEST(UpdateManifest, WhatASiteWritesReadsBackEqual)
{
    const UpdateManifest written = Sample();
    UpdateManifest read;
    std::string error;
    ASSERT_TRUE(ParseUpdateManifest(ManifestXml(written), read, &error)) << error;
    EXPECT_TRUE(read == written);

    // Upper-case digests are kept in lower case; a link that is no web address is dropped.
    std::string text =
        Manifest("<file size=\"10\" sha256=\"" + std::string(64, 'C') + "\">Setup.run</file>");
    // The bad link costs only the info text; the description as a whole is still accepted.
    text.insert(text.find("<version>"), "<info>javascript:x()</info>");
    ASSERT_TRUE(ParseUpdateManifest(text, read));
    EXPECT_EQ(read.files[0].sha256, std::string(64, 'c'));
    EXPECT_EQ(read.info, L"");
    EXPECT_EQ(read.version, Version(1, 12, 126));
}

TEST(UpdateManifest, MalformedDescriptionsAreRefused)
{
    const std::string file = "\">Setup.run</file>";
    const std::string sized = "<file size=\"10\" sha256=\"";
    // The upper size limit is 536870912 bytes (512 MiB), so 536870913 is one too many. One digest
    // is a digit short, another has 64 characters but ends in "z". The row with two file elements
    // repeats the same name. The last row is well-formed XML and fails by its length alone, as the
    // comment's 65536 blanks push it past 64 KiB.
    const std::string rows[] = {
        "",
        "<update><name>N</name>",
        "<other/>",
        Manifest().replace(Manifest().find("<name>N</name>"), 14, ""),
        Manifest(sized + kHash + file, "<major>1</major><minor>12</minor>"),
        Manifest(sized + kHash + file, "<major>-1</major><minor>12</minor><build>1</build>"),
        Manifest(sized + kHash + file, "<major>x</major><minor>12</minor><build>1</build>"),
        Manifest(""),
        Manifest("<file size=\"0\" sha256=\"" + kHash + file),
        Manifest("<file size=\"536870913\" sha256=\"" + kHash + file),
        Manifest("<file size=\" 10\" sha256=\"" + kHash + file),
        Manifest("<file sha256=\"" + kHash + file),
        Manifest(sized + kHash.substr(1) + file),
        Manifest(sized + std::string(63, 'a') + "z" + file),
        Manifest(sized + kHash + "\">../x</file>"),
        Manifest(sized + kHash + "\">.x</file>"),
        Manifest(sized + kHash + "\"></file>"),
        Manifest(sized + kHash + file + sized + kHash + file),
        Manifest() + "<!--" + std::string(65536, ' ') + "-->",
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row.substr(0, 300));
        UpdateManifest read;
        // A marker: if the parser wrote to its output before refusing the text, this name would be
        // lost.
        read.name = L"untouched";
        EXPECT_FALSE(ParseUpdateManifest(row, read));
        EXPECT_EQ(read.name, L"untouched");
    }
    UpdateManifest read;
    // The largest allowed size is accepted, which pins the limit from below.
    EXPECT_TRUE(
        ParseUpdateManifest(Manifest("<file size=\"536870912\" sha256=\"" + kHash + file), read));
}

TEST(UpdateRecord, WhatItWritesReadsBackEqual)
{
    UpdateManifest written = Sample();
    // The record keeps one entry per line, so an unescaped line break in the name would start a
    // false entry. The percent sign introduces an escape and must itself survive.
    written.name += L"\nsecond line\r\t%";
    UpdateManifest read;
    ASSERT_TRUE(UpdateRecord::Read(UpdateRecord::Write(written), read));
    EXPECT_TRUE(read == written);
    // Pins the exact bytes, since a record written by one run is read by a later one. A file line
    // holds size, digest and name; here the content "x" gives size 1.
    EXPECT_EQ(UpdateRecord::Write(DescribeFiles({{"a", "x"}})),
              "Brenvolt update record 1\nversion 1.12.126\nname Brenvolt 1.12.126\n"
              "info https://example.org/news\nfile 1 "
              "2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881 a\nend\n");
}

TEST(UpdateRecord, BrokenRecordsAreRefused)
{
    const std::string good = UpdateRecord::Write(DescribeFiles({{"a", "x"}}));
    // Changes the first match only. A pattern that does not occur makes replace throw, so a row
    // cannot silently test the unchanged record.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // The first cuts remove the final newline and then the whole "end" line; both count as
    // truncated. A version has exactly three numbers. "%4" followed by a blank is an incomplete
    // escape, and "a%2Fb" spells a slash. Digests must be lower case here, although the XML parser
    // accepts upper case and converts it. The last row leaves a record without files.
    const std::string rows[] = {
        "",
        good.substr(0, good.size() - 1),
        good.substr(0, good.size() - 4),
        good + "x",
        replaced("record 1", "record 2"),
        replaced("version 1.12.126", "version 1.12"),
        replaced("version 1.12.126", "version 1.12.126.1"),
        replaced("version 1.12.126", "version 1.-12.126"),
        replaced("name ", "nom "),
        replaced("name Brenvolt", "name Bren%4"),
        replaced("file 1 ", "file 0 "),
        replaced("file 1 ", "file 536870913 "),
        replaced("file 1 2d", "file 1 2D"),
        replaced("file 1 2d", "file 1 2"),
        replaced(" a\nend", " ../a\nend"),
        replaced(" a\nend", " a%2Fb\nend"),
        replaced(" a\nend", " a\nfile 1 " + std::string(64, '0') + " a\nend"),
        replaced("file 1 2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881 a\n", ""),
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        UpdateManifest read;
        read.name = L"untouched";
        EXPECT_FALSE(UpdateRecord::Read(row, read));
        EXPECT_EQ(read.name, L"untouched");
    }
}
