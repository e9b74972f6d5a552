#pragma once

#include <cstdint>
#include <string>

// A URL split into its parts by curl's URL API. A URL that cannot be parsed, or whose scheme is
// none of the services below, leaves the scheme Unknown and SetURL answers false.
class URL
{
public:
    enum Service
    {
        Unknown = 0,
        Ftp = 1,
        Http = 2,
        Https = 3,
        Gopher = 4,
        File = 5,
        Mailto = 6,
        News = 7,
        Nntp = 8,
        Telnet = 9
    };

    URL() = default;
    explicit URL(const std::wstring& url);

    // Parses url; on success every part and the whole URL are stored. On failure the parts keep
    // what parsing left (cleared) and false is returned.
    bool SetURL(const std::wstring& url);

    Service GetScheme() const { return m_scheme; }
    std::wstring GetServer() const { return m_server; }
    // Path and query ("/a/b?x=1"), percent-encoded as it is sent.
    std::wstring GetObjectW() const { return m_object; }
    // The given port, else the scheme's default, else 0.
    std::uint16_t GetPort() const { return m_port; }
    std::wstring GetUsername() const { return m_username; }
    std::wstring GetPassword() const { return m_password; }
    std::wstring GetURL() const { return m_url; }
    std::string GetURL_ANSI() const;

    // UTF-8 bytes of text with A-Z, a-z, 0-9 and ! ( ) , - . / _ ~ kept, a space as "+" and
    // every other byte as "%" and two upper-case hexadecimal digits.
    static std::string GetPercentEncoding(const std::wstring& text);

private:
    void Clear();

    Service m_scheme = Unknown;
    std::wstring m_server;
    std::wstring m_object;
    std::uint16_t m_port = 0;
    std::wstring m_username;
    std::wstring m_password;
    std::wstring m_url;
};
