/*
 * Splits a URL into fields with curl's URL parser and percent-encodes text. SetURL clears the
 * fields, parses, and copies the parts one by one; the whole URL is stored last, and only when the
 * scheme is in the table. A known syntax with an unknown scheme therefore leaves the parts filled
 * but the URL text empty.
 */
#include "download/URL.h"

#include <cstring>

#include "core/String.h"
#include "download/CurlUrlHandle.h"

namespace {

struct SchemeName
{
    const wchar_t* name;
    URL::Service service;
};

const SchemeName kSchemes[] = {
    {L"ftp", URL::Ftp},   {L"gopher", URL::Gopher}, {L"http", URL::Http},
    {L"file", URL::File}, {L"mailto", URL::Mailto}, {L"news", URL::News},
    {L"nntp", URL::Nntp}, {L"telnet", URL::Telnet}, {L"https", URL::Https},
};

URL::Service ServiceOf(const std::wstring& scheme)
{
    for (const SchemeName& entry : kSchemes) {
        if (scheme == entry.name)
            return entry.service;
    }
    return URL::Unknown;
}

std::uint16_t PortOf(CURLU* handle)
{
    const int port = String::Atoi(GetCurlUrlPart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT));
    // The range check comes before the cast, which would otherwise wrap 65537 to port 1.
    return port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

bool IsKeptByte(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating null of its list, so a zero byte is ruled out first and
    // gets encoded as %00.
    return c != 0 && std::strchr("!(),-./_~", c) != nullptr;
}

}  // namespace

URL::URL(const std::wstring& url)
{
    SetURL(url);
}

void URL::Clear()
{
    *this = URL();
}

bool URL::SetURL(const std::wstring& url)
{
    Clear();
    const CurlUrlHandle handle = ParseCurlUrl(url);
    if (!handle)
        return false;
    m_server = GetCurlUrlPart(handle.get(), CURLUPART_HOST);
    m_object = GetCurlUrlPart(handle.get(), CURLUPART_PATH);
    const std::wstring query = GetCurlUrlPart(handle.get(), CURLUPART_QUERY);
    // The query part comes without its question mark, so it is put back here.
    if (!query.empty())
        m_object += L"?" + query;
    m_port = PortOf(handle.get());
    m_username = GetCurlUrlPart(handle.get(), CURLUPART_USER);
    m_password = GetCurlUrlPart(handle.get(), CURLUPART_PASSWORD);
    m_scheme = ServiceOf(GetCurlUrlPart(handle.get(), CURLUPART_SCHEME));
    if (m_scheme == Unknown)
        return false;
    m_url = url;
    return true;
}

std::string URL::GetURL_ANSI() const
{
    return String::WideToAnsi(m_url);
}

std::string URL::GetPercentEncoding(const std::wstring& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Bytes are taken as unsigned, since a negative char would index kHex out of range.
    for (const unsigned char c : String::LocalToUtf8(text)) {
        if (IsKeptByte(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first: byte 0xC3 gives 12 and 3, hence "%C3".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}
