/*
 * Pins the path rules of Dir and FileName as tables of inputs and expected texts. The tests create
 * no files: they compare texts, and only GetAppDir brings in a path from the running system. In
 * the tables a slash alone separates folders, a backslash is an ordinary character of a name, and
 * a folder path ends with a slash. IsNameAllowed is stricter and refuses the backslash as well.
 */
#include <gtest/gtest.h>

#include "core/Dir.h"
#include "core/FileName.h"

// The path rules written at the top of core/FileName.h, row by row.
namespace {

struct PathRow
{
    std::wstring input;
    std::wstring expected;
};

// Makes a wide path printable for failure messages. Each character is cut down to one char, which
// is right for ASCII only, so the result is not fit for use as a path.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(PathRules, NormalizePath)
{
    // Parts are resolved from left to right, and the result is always a folder with a slash at its
    // end. In "/a/./b//c/../d" the dot and the empty part go, and ".." takes c with it. With
    // nothing left to take, ".." stays in a relative path, so "a/b/../../.." gives "../", but it
    // vanishes at the root. A relative path that cancels itself out becomes "./", while an empty
    // one stays empty and still counts as success.
    const PathRow rows[] = {
        {L"/a/./b//c/../d", L"/a/b/d/"},
        {L"a/..", L"./"},
        {L"../../x", L"../../x/"},
        {L"a/b/../../..", L"../"},
        {L"//server/share/dir", L"/server/share/dir/"},
        {L"", L""},
        {L".", L"./"},
        {L"./a", L"a/"},
        {L"/", L"/"},
        {L"/..", L"/"},
        {L"/../a/./", L"/a/"},
        {L"a/..b", L"a/..b/"},
        {L"a\\b\\..", L"a\\b\\../"},
        {L"/a/b/", L"/a/b/"},
    };
    for (const PathRow& row : rows) {
        std::wstring path = row.input;
        EXPECT_TRUE(Dir::NormalizePath(path));
        EXPECT_EQ(path, row.expected) << Narrow(row.input);
    }
}

TEST(PathRules, IsPathFull)
{
    EXPECT_TRUE(Dir::IsPathFull(L"/"));
    EXPECT_TRUE(Dir::IsPathFull(L"/a/b"));
    EXPECT_FALSE(Dir::IsPathFull(L""));
    EXPECT_FALSE(Dir::IsPathFull(L"a/b"));
    // Neither a drive letter nor a tilde makes a path full; it has to begin with a slash.
    EXPECT_FALSE(Dir::IsPathFull(L"C:\\a"));
    EXPECT_FALSE(Dir::IsPathFull(L"~/a"));
}

TEST(PathRules, MakeAbsolutePath)
{
    // An empty base means the application's folder, which depends on where the test program lies
    // and so is asked for at run time. The expected texts rely on it ending with a slash.
    const std::wstring app = Dir::GetAppDir();
    struct Row
    {
        std::wstring path, base, expected;
    } rows[] = {
        {L"data", L"", app + L"data/"},
        {L"/x/y", L"/base", L"/x/y/"},
        {L"x", L"/base/", L"/base/x/"},
        {L"x", L"/base", L"/base/x/"},
        {L"../x", L"/base/sub", L"/base/x/"},
        {L"", L"/base", L"/base/"},
        {L"/x/../y", L"", L"/y/"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Dir::MakeAbsolutePath(row.path, row.base), row.expected)
            << Narrow(row.path) << " against " << Narrow(row.base);
}

TEST(PathRules, GetAbsFileName)
{
    // Unlike in MakeAbsolutePath, the base may name a file: what follows its last slash is
    // dropped, so "/base/list.txt" counts as "/base/". A folder given as base therefore needs its
    // closing slash.
    const std::wstring app = Dir::GetAppDir();
    struct Row
    {
        std::wstring file, base, expected;
    } rows[] = {
        {L"x.gpx", L"/base/list.txt", L"/base/x.gpx"},
        {L"sub/x.gpx", L"/base/", L"/base/sub/x.gpx"},
        {L"../x.gpx", L"/base/sub/", L"/base/x.gpx"},
        {L"/abs/./x.gpx", L"/base/", L"/abs/x.gpx"},
        {L"x.gpx", L"", app + L"x.gpx"},
        {L"Maps/DefaultLayers.xml", L"", app + L"Maps/DefaultLayers.xml"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Dir::GetAbsFileName(row.file, row.base), row.expected) << Narrow(row.file);
}

TEST(PathRules, GetRelFileName)
{
    // The folders both paths share are dropped, and each folder left in the base costs one "..":
    // from "/a/b/" to "/y/x.gpx" that is two, giving "../../y/x.gpx". A file in or below the base
    // folder gets "./" in front. If either path is relative, the file comes back as it was.
    struct Row
    {
        std::wstring file, base, expected;
    } rows[] = {
        {L"/a/b/x.gpx", L"/a/b/list.txt", L"./x.gpx"}, {L"/a/b/c/x.gpx", L"/a/b/", L"./c/x.gpx"},
        {L"/a/x.gpx", L"/a/b/list", L"../x.gpx"},      {L"/y/x.gpx", L"/a/b/", L"../../y/x.gpx"},
        {L"/a/./b/../x.gpx", L"/a/c/", L"../x.gpx"},   {L"rel/x.gpx", L"/a/", L"rel/x.gpx"},
        {L"/a/x.gpx", L"rel/", L"/a/x.gpx"},
    };
    for (const Row& row : rows) {
        const std::wstring relative = Dir::GetRelFileName(row.file, row.base);
        EXPECT_EQ(relative, row.expected) << Narrow(row.file) << " from " << Narrow(row.base);
        if (Dir::IsPathFull(row.file) && Dir::IsPathFull(row.base)) {
            std::wstring back = Dir::GetAbsFileName(relative, row.base);
            // The input may hold parts such as "/./" or "/../", so it is normalized too before the
            // two are compared: "/a/./b/../x.gpx" becomes "/a/x.gpx".
            std::wstring original = Dir::GetAbsFileName(row.file, L"/");
            EXPECT_EQ(back, original) << "the relative name leads back to the file";
        }
    }
}

TEST(PathRules, NameParts)
{
    // The folder keeps its slash and the extension its dot, so the three parts joined give the
    // input again. The extension starts at the last dot of the name, but a dot at the very start
    // does not count, so ".profile" is all name. Dots in folder names are ignored.
    struct Row
    {
        std::wstring path, folder, name, extension;
    } rows[] = {
        {L"/x/y.gpx", L"/x/", L"y", L".gpx"},       {L"y.tar.gz", L"", L"y.tar", L".gz"},
        {L"/x/.profile", L"/x/", L".profile", L""}, {L"/x/a.", L"/x/", L"a", L"."},
        {L"/x/dir/", L"/x/dir/", L"", L""},         {L"a\\b.gpx", L"", L"a\\b", L".gpx"},
        {L"/x.d/file", L"/x.d/", L"file", L""},     {L"", L"", L"", L""},
    };
    for (const Row& row : rows) {
        const FileName file(row.path);
        const FileName::NameParts parts = file.GetNameParts();
        EXPECT_EQ(parts.drive, L"");
        EXPECT_EQ(parts.folder, row.folder) << Narrow(row.path);
        EXPECT_EQ(parts.name, row.name) << Narrow(row.path);
        EXPECT_EQ(parts.extension, row.extension) << Narrow(row.path);
        EXPECT_EQ(file.GetPath(), row.folder);
        EXPECT_EQ(file.GetFileName(), row.name + row.extension);
        EXPECT_EQ(file.GetExtension(), row.extension);
    }
}

TEST(PathRules, SetExtension)
{
    // The dot in the argument is optional. An empty extension leaves a bare dot behind, and
    // ".profile" has no extension to replace, so the new one is appended.
    struct Row
    {
        std::wstring path, extension, expected;
    } rows[] = {
        {L"/x/y.gpx", L"txt", L"/x/y.txt"},
        {L"/x/y", L".gpx", L"/x/y.gpx"},
        {L"/x/y.gpx", L"", L"/x/y."},
        {L"/x/.profile", L"bak", L"/x/.profile.bak"},
    };
    for (const Row& row : rows) {
        FileName file(row.path);
        file.SetExtension(row.extension);
        EXPECT_EQ(file.GetStr(), row.expected) << Narrow(row.path);
    }
}

TEST(PathRules, OneLevelUp)
{
    // The file name goes together with the last folder, so "/a/b/f.txt" becomes "/a/" and not
    // "/a/b/". The call returns false and leaves the path alone at the root, without a folder, or
    // when the folder is "." or "..".
    struct Row
    {
        std::wstring path;
        bool moved;
        std::wstring expected;
    } rows[] = {
        {L"/a/b/f.txt", true, L"/a/"},     {L"/a/b/", true, L"/a/"},
        {L"/a//b/f", true, L"/a/"},        {L"a/f.txt", true, L"./"},
        {L"/f.txt", false, L"/f.txt"},     {L"f.txt", false, L"f.txt"},
        {L"../f.txt", false, L"../f.txt"}, {L"./f.txt", false, L"./f.txt"},
    };
    for (const Row& row : rows) {
        FileName file(row.path);
        EXPECT_EQ(file.OneLevelUp(), row.moved) << Narrow(row.path);
        EXPECT_EQ(file.GetStr(), row.expected) << Narrow(row.path);
    }
}

TEST(PathRules, IsNameAllowed)
{
    // Linux itself would accept these names, except the one with a slash; the wider set is what
    // Windows forbids.
    for (const wchar_t* bad : {L"a:b", L"a\tb", L"a/b", L"a\\b", L"a<b", L"a>b", L"a\"b", L"a|b",
                               L"a?b", L"a*b", L"a\x01"})
        EXPECT_FALSE(FileName::IsNameAllowed(bad)) << Narrow(bad);
    EXPECT_TRUE(FileName::IsNameAllowed(L"Track 12.gpx"));
    EXPECT_TRUE(FileName::IsNameAllowed(L"Grüße 2024"));
    // An empty name passes, so a caller that needs a name has to check for that itself.
    EXPECT_TRUE(FileName::IsNameAllowed(L""));
}
