/*
 * Decides whether addresses, file names and digest texts are acceptable. The address checks let
 * curl split the URL and then compare scheme and host, refusing a URL that does not parse or has
 * no host. InfoAddress looks only at the beginning of its text.
 */
#include "update/UpdateRules.h"

#include "core/String.h"
#include "core/Utf8.h"
#include "download/CurlUrlHandle.h"

namespace {

const size_t kMaxNameBytes = 255;

std::wstring Lower(std::wstring text)
{
    String::ToLower(text);
    return text;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    // The prefix must be given in lower case, since only the text is lowered.
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

bool IsLoopbackHost(const std::wstring& host)
{
    const std::wstring lower = Lower(host);
    // The whole host is compared, so a longer name that merely starts with "localhost" is refused.
    // curl gives an IPv6 host with its brackets.
    return lower == L"127.0.0.1" || lower == L"[::1]" || lower == L"localhost";
}

// The URL's scheme and host, lower case; false when curl cannot parse it.
bool SchemeAndHost(const std::wstring& url, std::wstring& scheme, std::wstring& host)
{
    const CurlUrlHandle parsed = ParseCurlUrl(url);
    if (!parsed)
        return false;
    scheme = Lower(GetCurlUrlPart(parsed.get(), CURLUPART_SCHEME));
    host = GetCurlUrlPart(parsed.get(), CURLUPART_HOST);
    return !host.empty();
}

bool IsHttps(const std::wstring& url)
{
    std::wstring scheme, host;
    return SchemeAndHost(url, scheme, host) && scheme == L"https";
}

}  // namespace

namespace UpdateRules {

bool IsAllowedUrl(const std::wstring& url)
{
    std::wstring scheme, host;
    if (!SchemeAndHost(url, scheme, host))
        return false;
    return scheme == L"https" || (scheme == L"http" && IsLoopbackHost(host));
}

bool IsAllowedRedirect(const std::wstring& from, const std::wstring& to)
{
    // Leaving https for http on localhost is refused, although IsAllowedUrl alone would accept
    // that target.
    return IsHttps(from) ? IsHttps(to) : IsAllowedUrl(to);
}

std::wstring InfoAddress(const std::wstring& text)
{
    if (StartsWithNoCase(text, L"http://") || StartsWithNoCase(text, L"https://"))
        return text;
    return std::wstring();
}

bool IsPlainFileName(const std::string& name)
{
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > kMaxNameBytes || name[0] == '.' ||
        !Utf8::IsWellFormed(name.data(), name.size()))
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '?' || c == '#' || c == '%')
            return false;
    }
    return true;
}

bool IsSha256Text(const std::string& text)
{
    if (text.size() != 64)
        return false;
    for (char c : text) {
        if (String::HexDigitValue(c) < 0)
            return false;
    }
    return true;
}

}  // namespace UpdateRules
