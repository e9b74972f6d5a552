#include "external/tinyxmlhelper/XmlDecoder.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "external/tinyxmlhelper/XmlEncoding.h"

namespace {

const iconv_t NO_ICONV = reinterpret_cast<iconv_t>(-1);

// IANA's names are at most 40 characters long.
const size_t MAX_NAME = 64;

// No character of any encoding takes more bytes than this, escape sequences included.
const size_t MAX_CUT_CHARACTER = 16;

// Every character that the markup of a declaration and of elements needs. Shift_JIS and
// others give '\' and '~' other characters: they are not asked for.
const char MARKUP[] =
    "<?xml version=\"1.0\" encoding='_'?>\t\r\n<a:b-c.d/>&#;[]!()"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The XML grammar's EncName: [A-Za-z] ([A-Za-z0-9._] | '-')*. It also keeps iconv's own
// suffixes ("//IGNORE", which drops what it cannot convert) out of the name.
bool IsEncodingName(const std::string& name)
{
    if (name.empty() || name.size() > MAX_NAME || !IsAsciiLetter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

bool IsUtf8(const std::string& name)
{
    for (const char* utf8 : {"UTF-8", "UTF8", "US-ASCII", "ASCII"}) {
        if (strcasecmp(name.c_str(), utf8) == 0)
            return true;
    }
    return false;
}

// The name as a reason may show it: printable ASCII, and not too long.
std::string Shown(const std::string& name)
{
    std::string shown;
    for (char c : name.substr(0, MAX_NAME))
        shown += c >= ' ' && c <= '~' ? c : '?';
    return "\"" + shown + (name.size() > MAX_NAME ? "...\"" : "\"");
}

// True when the encoding writes the markup's characters as ASCII does, so that a declaration
// read as ASCII can have been written in it. Leaves the converter in its initial state.
bool WritesMarkupAsAscii(iconv_t converter)
{
    char input[sizeof MARKUP];
    std::memcpy(input, MARKUP, sizeof MARKUP);
    char output[4 * sizeof MARKUP];
    char* in = input;
    char* out = output;
    size_t inLeft = sizeof MARKUP - 1;
    size_t outLeft = sizeof output;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return result != static_cast<size_t>(-1) && inLeft == 0 &&
           static_cast<size_t>(out - output) == sizeof MARKUP - 1 &&
           std::memcmp(output, MARKUP, sizeof MARKUP - 1) == 0;
}

}  // namespace

XmlDecoder::XmlDecoder(const char* head, size_t size)
{
    std::string name;
    if (!XmlEncoding::FindDeclared(head, size, name))
        return;
    const char* const blanks = " \t\r\n";
    const size_t first = name.find_first_not_of(blanks);
    if (first != std::string::npos)  // an empty name says no more than none
        Choose(name.substr(first, name.find_last_not_of(blanks) + 1 - first));
}

XmlDecoder::~XmlDecoder()
{
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

void XmlDecoder::Choose(const std::string& name)
{
    m_name = name;
    if (!IsEncodingName(name)) {
        Refuse("The document names " + Shown(name) + " as its encoding, which is no name of one");
        return;
    }
    if (IsUtf8(name))
        return;
    if (XmlEncoding::IsWindows1252(name)) {
        m_mode = WINDOWS_1252;
        return;
    }
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == NO_ICONV) {
        Refuse("The document is declared in the encoding " + Shown(name) +
               ", which this system does not know");
        return;
    }
    if (!WritesMarkupAsAscii(converter)) {
        iconv_close(converter);
        return;
    }
    m_iconv = converter;
    m_mode = CONVERT;
}

bool XmlDecoder::Append(const char* bytes, size_t size, std::string& out)
{
    if (m_mode == REFUSED)
        return false;
    if (m_mode == KEEP) {
        out.append(bytes, size);
        return true;
    }
    std::string piece;
    if (m_mode == WINDOWS_1252)
        XmlEncoding::AppendAsUtf8(bytes, size, piece);
    else if (!Convert(bytes, size, piece))
        return false;
    if (m_first)
        XmlEncoding::DeclareUtf8(piece);
    m_first = false;
    // A whole document comes in one piece: taken over, it is not held twice.
    if (out.empty())
        out.swap(piece);
    else
        out += piece;
    return true;
}

bool XmlDecoder::Finish()
{
    if (m_mode == REFUSED)
        return false;
    if (m_pending.empty())
        return true;
    return Refuse("The document is declared in the encoding " + Shown(m_name) +
                  ", but it ends inside a character");
}

// iconv keeps what a shift sequence set between calls; a character cut at the end of the
// bytes waits in m_pending for the next ones.
bool XmlDecoder::Convert(const char* bytes, size_t size, std::string& out)
{
    m_pending.append(bytes, size);
    char* in = &m_pending[0];
    size_t inLeft = m_pending.size();
    out.reserve(inLeft + inLeft / 2);
    const auto converter = static_cast<iconv_t>(m_iconv);
    while (inLeft > 0) {
        const size_t written = out.size();
        out.resize(written + 2 * inLeft + 16);
        char* to = &out[written];
        size_t toLeft = out.size() - written;
        const size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
        const int error = errno;
        out.resize(out.size() - toLeft);
        if (result != static_cast<size_t>(-1) || error == EINVAL)
            break;
        if (error != E2BIG) {
            const unsigned long long offset = m_consumed + (in - m_pending.data());
            return Refuse("The document is declared in the encoding " + Shown(m_name) +
                          ", but its bytes at offset " + std::to_string(offset) +
                          " are no character of it");
        }
    }
    const size_t converted = m_pending.size() - inLeft;
    m_consumed += converted;
    m_pending.erase(0, converted);
    if (m_pending.size() > MAX_CUT_CHARACTER)
        return Refuse("The document is declared in the encoding " + Shown(m_name) +
                      ", but its bytes at offset " + std::to_string(m_consumed) +
                      " begin no character of it");
    return true;
}

bool XmlDecoder::Refuse(const std::string& why)
{
    m_mode = REFUSED;
    m_refusal = why;
    return false;
}

bool XmlDecoder::DecodeWhole(std::string& document, std::string& refusal)
{
    XmlDecoder decoder(document.data(), document.size());
    std::string decoded;
    const bool read =
        !decoder.Decodes() ||
        (decoder.Append(document.data(), document.size(), decoded) && decoder.Finish());
    refusal = decoder.GetRefusal();
    if (read && decoder.Decodes())
        document.swap(decoded);
    return read;
}
