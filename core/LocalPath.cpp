#include "core/LocalPath.h"

#include <cstdint>

#include "core/Utf8.h"

namespace LocalPath {

namespace {

// The code points that stand for single undecodable bytes 0x80..0xFF (bytes below 0x80 are
// always well-formed); they are surrogates, which no well-formed UTF-8 decodes to.
const char32_t ESCAPE_BASE = 0xDC00;
const char32_t FIRST_ESCAPE = ESCAPE_BASE + 0x80;
const char32_t LAST_ESCAPE = ESCAPE_BASE + 0xFF;

}  // namespace

std::string FromWide(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    for (wchar_t wide : path) {
        const char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(wide));
        if (c >= FIRST_ESCAPE && c <= LAST_ESCAPE)
            out += static_cast<char>(c - ESCAPE_BASE);
        else
            Utf8::Append(out, c);
    }
    return out;
}

std::wstring ToWide(const std::string& path)
{
    std::wstring out;
    out.reserve(path.size());
    for (size_t pos = 0; pos < path.size();) {
        const Utf8::Sequence sequence = Utf8::Decode(path.data() + pos, path.size() - pos);
        if (sequence.valid) {
            out += static_cast<wchar_t>(sequence.codePoint);
            pos += sequence.length;
        } else {
            // Byte by byte, so that each comes back as itself.
            out += static_cast<wchar_t>(ESCAPE_BASE + static_cast<unsigned char>(path[pos]));
            ++pos;
        }
    }
    return out;
}

}  // namespace LocalPath
