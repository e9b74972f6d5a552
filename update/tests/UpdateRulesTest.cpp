/*
 * Checks the rules applied to text that comes from the update site: which addresses may be
 * fetched, where a redirect may lead, and which file names, digests and links are accepted. Each
 * rule is a function without shared state, tried on tables of accepted and refused input.
 */
#include <gtest/gtest.h>

#include "update/UpdateRules.h"

using namespace UpdateRules;

TEST(UpdateRules, AddressesAndRedirects)
{
    struct Row
    {
        const wchar_t* url;
        bool allowed;
    };
    const Row rows[] = {{L"https://example.org/system/update/manifest.xml", true},
                        {L"HTTPS://example.org/x", true},
                        {L"http://127.0.0.1:8080/update/", true},
                        {L"http://[::1]/x", true},
                        {L"http://LocalHost/x", true},
                        {L"http://example.org/x", false},
                        {L"http://127.0.0.2/x", false},
                        {L"http://127.0.0.1@example.org/x", false},
                        {L"http://localhost.example.org/x", false},
                        {L"ftp://127.0.0.1/x", false},
                        {L"file:///etc/passwd", false},
                        {L"manifest.xml", false},
                        {L"", false}};
    for (const Row& row : rows)
        EXPECT_EQ(IsAllowedUrl(row.url), row.allowed) << std::wstring(row.url);

    struct Redirect
    {
        const wchar_t* from;
        const wchar_t* to;
        bool allowed;
    };
    const Redirect redirects[] = {{L"https://a.org/x", L"https://b.org/y", true},
                                  {L"https://a.org/x", L"http://127.0.0.1/y", false},
                                  {L"https://a.org/x", L"http://b.org/y", false},
                                  {L"http://127.0.0.1/x", L"http://localhost/y", true},
                                  {L"http://127.0.0.1/x", L"https://b.org/y", true},
                                  {L"http://127.0.0.1/x", L"http://b.org/y", false}};
    for (const Redirect& row : redirects)
        EXPECT_EQ(IsAllowedRedirect(row.from, row.to), row.allowed)
            << std::wstring(row.from) << " -> " << std::wstring(row.to);
}

TEST(UpdateRules, NamesDigestsAndLinks)
{
    struct Name
    {
        std::string name;
        bool plain;
    };
    // The limit is 255 bytes, not letters. Separators and a leading dot are refused, which covers
    // "../x". "?", "#" and "%" have a meaning of their own in an address, and the name becomes
    // part of one. The last name holds a UTF-8 lead byte without its continuation byte.
    const Name names[] = {{"Setup-1.12.126.run", true},
                          {"with space.bin", true},
                          {"\xC3\xA9t\xC3\xA9.run", true},
                          {std::string(255, 'a'), true},
                          {std::string(256, 'a'), false},
                          {"", false},
                          {"../x", false},
                          {".hidden", false},
                          {"a/b", false},
                          {"a\\b", false},
                          {"a?b", false},
                          {"a#b", false},
                          {"a%2fb", false},
                          {"a\nb", false},
                          {"\xC3(", false}};
    for (const Name& row : names)
        EXPECT_EQ(IsPlainFileName(row.name), row.plain) << row.name;

    // Exactly 64 hexadecimal digits of either case: 63 and 65 characters fail, and so does a "g"
    // at the right length.
    const std::string hex(64, 'a');
    EXPECT_TRUE(IsSha256Text(hex));
    EXPECT_TRUE(IsSha256Text(std::string(64, 'F')));
    EXPECT_FALSE(IsSha256Text(hex.substr(1)));
    EXPECT_FALSE(IsSha256Text(hex + "0"));
    EXPECT_FALSE(IsSha256Text(std::string(63, 'a') + "g"));

    // An accepted link comes back unchanged, capitals included; any other scheme gives an empty
    // string, not an error.
    EXPECT_EQ(InfoAddress(L"https://example.org/news"), L"https://example.org/news");
    EXPECT_EQ(InfoAddress(L"HTTP://example.org/"), L"HTTP://example.org/");
    EXPECT_EQ(InfoAddress(L"javascript:alert(1)"), L"");
    EXPECT_EQ(InfoAddress(L"file:///etc/passwd"), L"");
}
