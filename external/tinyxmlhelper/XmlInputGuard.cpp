#include "external/tinyxmlhelper/XmlInputGuard.h"

#include <cstdint>
#include <cstring>

namespace XmlInputGuard {

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte announces, 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

// Length of the well-formed sequence at pos, 0 when it is broken.
size_t WellFormedLength(const char* bytes, size_t size, size_t pos)
{
    const size_t length = SequenceLength(static_cast<unsigned char>(bytes[pos]));
    if (length == 0 || pos + length > size)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[pos + i])))
            return 0;
    }
    return length;
}

size_t WellFormedLength(const std::string& bytes, size_t pos)
{
    return WellFormedLength(bytes.data(), bytes.size(), pos);
}

// Eight bytes at a time while they are all ASCII, which most documents are.
size_t AsciiRunEnd(const char* bytes, size_t size, size_t pos)
{
    const uint64_t highBits = 0x8080808080808080ULL;
    while (pos + 8 <= size) {
        uint64_t word;
        std::memcpy(&word, bytes + pos, 8);
        if (word & highBits)
            break;
        pos += 8;
    }
    return pos;
}

// The position after the terminator searched from pos, or the end of the text.
size_t SkipPast(const std::string& bytes, size_t pos, const char* terminator)
{
    const size_t found = bytes.find(terminator, pos);
    return found == std::string::npos ? bytes.size() : found + std::strlen(terminator);
}

bool StartsElement(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

// Reads the start tag whose '<' is at pos; sets empty for "/>". Returns the position after it.
size_t SkipStartTag(const std::string& bytes, size_t pos, bool& empty)
{
    char previous = 0;
    for (++pos; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        if (c == '"' || c == '\'') {
            const size_t close = bytes.find(c, pos + 1);
            if (close == std::string::npos)
                break;
            pos = close;
        } else if (c == '>') {
            empty = previous == '/';
            return pos + 1;
        }
        previous = c;
    }
    empty = true;  // unterminated: the parser stops here
    return bytes.size();
}

}  // namespace

void RepairUtf8(std::string& bytes)
{
    if (IsWellFormedUtf8(bytes.data(), bytes.size()))
        return;
    std::string repaired;
    repaired.reserve(bytes.size() + bytes.size() / 8);
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = WellFormedLength(bytes, pos);
        if (length == 0) {
            repaired += REPLACEMENT;
            ++pos;
        } else {
            repaired.append(bytes, pos, length);
            pos += length;
        }
    }
    bytes.swap(repaired);
}

bool IsWellFormedUtf8(const char* bytes, size_t size)
{
    for (size_t pos = AsciiRunEnd(bytes, size, 0); pos < size;) {
        const size_t length = WellFormedLength(bytes, size, pos);
        if (length == 0)
            return false;
        pos = AsciiRunEnd(bytes, size, pos + length);
    }
    return true;
}

size_t CompleteSequencesEnd(const char* bytes, size_t size)
{
    // Every byte that is no continuation byte starts a step of RepairUtf8's walk, so only the
    // last such byte can begin a sequence cut by the end.
    size_t pos = size;
    while (pos > 0 && size - pos < 4 && IsContinuation(static_cast<unsigned char>(bytes[pos - 1])))
        --pos;
    if (pos == 0 || size - pos >= 4)
        return size;
    const size_t lead = pos - 1;
    const size_t length = SequenceLength(static_cast<unsigned char>(bytes[lead]));
    return length > 1 && lead + length > size ? lead : size;
}

bool NestingWithin(const std::string& bytes, size_t maxDepth)
{
    size_t depth = 0;
    size_t pos = bytes.find('<');
    while (pos != std::string::npos && pos + 1 < bytes.size()) {
        const unsigned char next = static_cast<unsigned char>(bytes[pos + 1]);
        if (bytes.compare(pos, 4, "<!--") == 0) {
            pos = SkipPast(bytes, pos, "-->");
        } else if (bytes.compare(pos, 9, "<![CDATA[") == 0) {
            pos = SkipPast(bytes, pos, "]]>");
        } else if (next == '/') {
            depth = depth > 0 ? depth - 1 : 0;
            pos = SkipPast(bytes, pos, ">");
        } else if (StartsElement(next)) {
            bool empty = false;
            pos = SkipStartTag(bytes, pos, empty);
            if (!empty && ++depth > maxDepth)
                return false;
        } else {
            pos = SkipPast(bytes, pos, ">");  // declaration, DOCTYPE or other markup
        }
        pos = bytes.find('<', pos);
    }
    return true;
}

}  // namespace XmlInputGuard
