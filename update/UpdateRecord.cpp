/*
 * Writes a manifest as lines of text and reads such text back strictly. Write escapes the free
 * texts so that a line break inside a value cannot start a new line. Read splits the bytes with
 * Lines, checks the header and the closing "end", then takes version, name and info by their
 * position and the lines between as files. Values gather in a local manifest, so a damaged record
 * changes nothing for the caller.
 */
#include "update/UpdateRecord.h"

#include <set>
#include <sstream>

#include "core/String.h"
#include "update/UpdateRules.h"

namespace {

const char kHeader[] = "Brenvolt update record 1";
const char kHexDigits[] = "0123456789ABCDEF";

// "50%" becomes "50%25" and a line feed becomes "%0A". The loop variable is unsigned because UTF-8
// bytes from 0x80 up could otherwise be negative and count as control characters. Spaces stay as
// they are, which is why a free text must come last on its line.
std::string Escape(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c == '%' || c < 0x20 || c == 0x7F) {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the "%" is at 1, and 1 + 2 is not below the length 3,
        // so the text is refused. "%41" gives 4 << 4 | 1, the letter "A", and i then skips the two
        // digits.
        const int high = i + 2 < text.size() ? String::HexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? String::HexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

// The rest of the line after "key ", unescaped.
bool ReadValue(const std::string& line, const std::string& key, std::string& value)
{
    // A line shorter than the key and its space compares unequal, so substr is not called beyond
    // the end. An empty value is valid: "info " gives an empty text.
    return line.compare(0, key.size() + 1, key + " ") == 0 &&
           Unescape(line.substr(key.size() + 1), value);
}

// A number of digits only, at most max.
bool ReadNumber(const std::string& text, long long max, long long& value)
{
    // These tests come before stoll, which throws on text without a number and on values out of
    // range.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != text.npos)
        return false;
    value = std::stoll(text);
    return value <= max;
}

bool ReadVersion(const std::string& line, Version& version)
{
    std::string text;
    if (!ReadValue(line, "version", text))
        return false;
    long long parts[3];
    std::istringstream in(text);
    for (long long& part : parts) {
        std::string digits;
        if (!std::getline(in, digits, '.') || !ReadNumber(digits, 0x7FFFFFFF, part))
            return false;
    }
    version =
        Version(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]));
    return in.peek() == std::char_traits<char>::eof();
}

// "file <size> <sha256> <name>", the digest in lower case as Write gives it.
bool ReadFileLine(const std::string& line, UpdateFile& file)
{
    if (line.compare(0, 5, "file ") != 0)
        return false;
    // In "file 1234 <digest> a b.run" the size ends at 9 and a digest of 64 digits at 74.
    // Everything after that space is the name, so a name may contain spaces.
    const size_t sizeEnd = line.find(' ', 5);
    const size_t digestEnd = sizeEnd == line.npos ? line.npos : line.find(' ', sizeEnd + 1);
    if (digestEnd == line.npos)
        return false;
    long long size = 0;
    if (!ReadNumber(line.substr(5, sizeEnd - 5), UpdateRules::kMaxFileBytes, size) ||
        size < UpdateRules::kMinFileBytes)
        return false;
    file.size = size;
    file.sha256 = line.substr(sizeEnd + 1, digestEnd - sizeEnd - 1);
    if (!UpdateRules::IsSha256Text(file.sha256) ||
        file.sha256.find_first_of("ABCDEF") != file.sha256.npos)
        return false;
    return Unescape(line.substr(digestEnd + 1), file.name) &&
           UpdateRules::IsPlainFileName(file.name);
}

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != bytes.npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    if (start != bytes.size())
        lines.push_back(bytes.substr(start));  // no final line break: not ours
    return lines;
}

}  // namespace

namespace UpdateRecord {

std::string Write(const UpdateManifest& manifest)
{
    std::string text = std::string(kHeader) + "\n";
    text += "version " + String::WideToUtf8(manifest.version.ToString()) + "\n";
    text += "name " + Escape(String::WideToUtf8(manifest.name)) + "\n";
    text += "info " + Escape(String::WideToUtf8(manifest.info)) + "\n";
    for (const UpdateFile& file : manifest.files)
        text += "file " + std::to_string(file.size) + " " + file.sha256 + " " + Escape(file.name) +
                "\n";
    return text + "end\n";
}

bool Read(const std::string& bytes, UpdateManifest& manifest)
{
    const std::vector<std::string> lines = Lines(bytes);
    // Six lines are the header, version, name, info, one file and "end". The last test is needed
    // because Lines also returns a final piece without a line break, so a record cut right after
    // "end" would otherwise pass.
    if (lines.size() < 6 || lines[0] != kHeader || lines.back() != "end" || bytes.back() != '\n')
        return false;
    UpdateManifest read;
    std::string name, info;
    if (!ReadVersion(lines[1], read.version) || !ReadValue(lines[2], "name", name) ||
        !ReadValue(lines[3], "info", info))
        return false;
    read.name = String::Utf8ToWide(name);
    // The link rule is applied again here, so a record with a link of another scheme reads as
    // having none.
    read.info = UpdateRules::InfoAddress(String::Utf8ToWide(info));
    std::set<std::string> names;
    // File lines run from index 4 to the one before "end"; with six lines that is index 4 alone.
    for (size_t i = 4; i + 1 < lines.size(); ++i) {
        UpdateFile file;
        if (!ReadFileLine(lines[i], file) || !names.insert(file.name).second)
            return false;
        read.files.push_back(file);
    }
    manifest = std::move(read);
    return true;
}

}  // namespace UpdateRecord
