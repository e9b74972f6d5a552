/*
 * Checks percent-encoding of text, the splitting of a URL into its parts, and copying and narrow
 * text of a URL. The first two are tables in which each row gives an input and the full expected
 * result. A URL that fails to parse must report an empty GetURL, whatever its other parts hold.
 */
#include <gtest/gtest.h>

#include "download/URL.h"

TEST(URL, PercentEncodingTable)
{
    struct Row
    {
        const wchar_t* text;
        const char* encoded;
    };
    // A space becomes a plus, so a real plus has to become %2B. Characters outside ASCII are
    // encoded byte by byte from UTF-8: the euro sign gives E2 82 AC.
    const Row rows[] = {
        {L"a b*", "a+b%2A"},
        {L"", ""},
        {L"AZaz09!(),-./_~", "AZaz09!(),-./_~"},
        {L"x=1&y=2?#", "x%3D1%26y%3D2%3F%23"},
        {L"%+:@'\"", "%25%2B%3A%40%27%22"},
        {L"Gr\u00fc\u00dfe", "Gr%C3%BC%C3%9Fe"},
        {L"\u20ac", "%E2%82%AC"},
        {L"tab\tnl\n", "tab%09nl%0A"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(URL::GetPercentEncoding(row.text), row.encoded);
}

TEST(URL, ParsingTable)
{
    struct Row
    {
        const wchar_t* url;
        bool ok;
        URL::Service scheme;
        const wchar_t* server;
        const wchar_t* object;
        int port;
        const wchar_t* user;
        const wchar_t* password;
    };
    // Without a port in the text, the scheme decides: 80 for http, 21 for ftp, 0 for news, nntp
    // and file. A space turns into %20 in the path but into a plus after the question mark. The
    // foo row fails for its scheme, yet server and object are still filled in.
    const Row rows[] = {
        {L"http://tiles.example.org/7/66/43.png", true, URL::Http, L"tiles.example.org",
         L"/7/66/43.png", 80, L"", L""},
        {L"https://u:p@host.example:8443/a/b?x=1&y=2", true, URL::Https, L"host.example",
         L"/a/b?x=1&y=2", 8443, L"u", L"p"},
        {L"HTTP://Host.Example/", true, URL::Http, L"Host.Example", L"/", 80, L"", L""},
        {L"http://127.0.0.1:8080", true, URL::Http, L"127.0.0.1", L"/", 8080, L"", L""},
        {L"http://[::1]:81/x", true, URL::Http, L"[::1]", L"/x", 81, L"", L""},
        {L"http://host/a b?c d", true, URL::Http, L"host", L"/a%20b?c+d", 80, L"", L""},
        {L"ftp://ftp.example.org/pub", true, URL::Ftp, L"ftp.example.org", L"/pub", 21, L"", L""},
        {L"gopher://g.example/1", true, URL::Gopher, L"g.example", L"/1", 70, L"", L""},
        {L"telnet://t.example", true, URL::Telnet, L"t.example", L"/", 23, L"", L""},
        {L"news://n.example/group", true, URL::News, L"n.example", L"/group", 0, L"", L""},
        {L"nntp://n.example/group", true, URL::Nntp, L"n.example", L"/group", 0, L"", L""},
        {L"file:///tmp/track.gpx", true, URL::File, L"", L"/tmp/track.gpx", 0, L"", L""},
        {L"foo://bar/x", false, URL::Unknown, L"bar", L"/x", 0, L"", L""},
        {L"tiles.example.org/x", false, URL::Unknown, L"", L"", 0, L"", L""},
        {L"http://", false, URL::Unknown, L"", L"", 0, L"", L""},
        {L"http://a b/", false, URL::Unknown, L"", L"", 0, L"", L""},
        {L"", false, URL::Unknown, L"", L"", 0, L"", L""},
    };
    for (const Row& row : rows) {
        URL url;
        // Names the URL in each failure message of this row.
        SCOPED_TRACE(row.url);
        EXPECT_EQ(url.SetURL(row.url), row.ok);
        EXPECT_EQ(url.GetScheme(), row.scheme);
        EXPECT_EQ(url.GetServer(), row.server);
        EXPECT_EQ(url.GetObjectW(), row.object);
        EXPECT_EQ(url.GetPort(), row.port);
        EXPECT_EQ(url.GetUsername(), row.user);
        EXPECT_EQ(url.GetPassword(), row.password);
        // On success the text comes back exactly as given, spaces included, even where GetObjectW
        // shows the encoded form.
        EXPECT_EQ(url.GetURL(), row.ok ? std::wstring(row.url) : std::wstring());
    }
}

TEST(URL, CopiesAndAnsiText)
{
    const URL original(L"http://example.org/caf\u00e9");
    URL copy;
    copy = original;
    EXPECT_EQ(copy.GetURL(), original.GetURL());
    // The hex digits are lower case here, unlike those from GetPercentEncoding.
    EXPECT_EQ(copy.GetObjectW(), L"/caf%c3%a9");
    // The narrow text holds the accented letter as the single byte E9, not as UTF-8.
    EXPECT_EQ(copy.GetURL_ANSI(), "http://example.org/caf\xe9");
}
