#include "baseui/RtfReader.h"

#include <algorithm>
#include <cctype>

#include "core/String.h"

namespace Rtf {
namespace {

// What happens to a group's characters: Text makes runs of them, FieldInstruction collects them in
// Group::instruction, ColorTable looks for semicolons, Skip drops them.
enum class Destination
{
    Text,
    Skip,
    ColorTable,
    FieldInstruction,
};

// The state that a closing brace discards. A nested group starts as a copy of its parent, so a
// group inside a skipped one is skipped too unless a control word changes its destination.
struct Group
{
    Format format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
    std::wstring link;         // inherited by a field's result
    std::wstring instruction;  // collected in a field instruction
};

// Deeper groups are read as part of the deepest one: every group copies its parent's state,
// which a hostile run of braces would otherwise multiply without bound.
const size_t kMaxGroupDepth = 256;

// Word() turns a group that names one of these into Skip. A destination missing here is skipped
// only when it carries \*; otherwise its text lands in the document.
const char* const kSkippedDestinations[] = {
    "fonttbl",   "stylesheet",        "info",      "pict",         "filetbl",
    "listtable", "listoverridetable", "rsidtbl",   "header",       "footer",
    "object",    "themedata",         "datastore", "latentstyles", "xmlnstbl"};

// Good for one reading: Read() uses up the position and moves the runs out. It holds a reference
// to the bytes, which must outlive it.
class Reader
{
public:
    // The first group stands for the document itself, so Top() is valid before the first brace and
    // in input without braces.
    explicit Reader(const std::string& bytes) : m_in(bytes) { m_groups.emplace_back(); }

    std::vector<Run> Read()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{')
                Open();
            else if (c == '}')
                Close();
            else if (c == '\\')
                Control();
            else if (c != '\r' && c != '\n')
                Char(static_cast<unsigned char>(c));
        }
        // Without std::move this would copy, since a member is not moved implicitly on return.
        return std::move(m_runs);
    }

private:
    Group& Top() { return m_groups.back(); }

    void Open()
    {
        if (m_groups.size() < kMaxGroupDepth)
            m_groups.push_back(Top());
        else
            ++m_flattened;
    }

    void Close()
    {
        // Flattened groups are the innermost ones, so they close first; popping here would end a
        // real group too early and lose its formatting.
        if (m_flattened > 0) {
            --m_flattened;
            return;
        }
        if (m_groups.size() <= 1)
            return;  // unbalanced: the outermost group stays
        // Moved out before the pop: the instruction is still needed, while Top() must already be
        // the parent.
        Group closed = std::move(m_groups.back());
        m_groups.pop_back();
        if (closed.destination != Destination::FieldInstruction)
            return;
        // An inner group of the instruction hands its text out; the instruction's own group
        // gives the field's link to the field.
        if (Top().destination == Destination::FieldInstruction)
            Top().instruction = std::move(closed.instruction);
        else
            Top().link = HyperlinkTarget(closed.instruction);
    }

    // The text between the first two quotes after the word. In HYPERLINK "mailto:a" the quotes
    // stand at 10 and 19, so 8 characters from 11 are taken. Without both quotes the result is
    // empty and the field's text stays unlinked.
    static std::wstring HyperlinkTarget(const std::wstring& instruction)
    {
        const size_t word = instruction.find(L"HYPERLINK");
        if (word == std::wstring::npos)
            return std::wstring();
        const size_t open = instruction.find(L'"', word);
        const size_t close = open == std::wstring::npos ? open : instruction.find(L'"', open + 1);
        if (close == std::wstring::npos)
            return std::wstring();
        return instruction.substr(open + 1, close - open - 1);
    }

    // Starts just past the backslash. A letter begins a control word with an optional signed
    // number; any other character is a symbol of its own.
    void Control()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            Symbol(c);
            return;
        }
        // Letters beyond the 32nd are consumed but not stored: the string stays short and the rest
        // is not taken for text.
        std::string word;
        for (; m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos]));
             ++m_pos)
            if (word.size() < 32)
                word += m_in[m_pos];
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        // Ten digits at most enter param, which keeps it below 10^10 and far from overflow; later
        // digits are still consumed.
        int digits = 0;
        while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
            if (digits++ < 10)
                param = param * 10 + (m_in[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        // One space ends the word and belongs to it. A second space is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        const long long value = negative ? -param : param;
        Word(word, hasParam,
             static_cast<long>(std::clamp<long long>(value, -2147483647LL, 2147483647LL)));
    }

    void Symbol(char c)
    {
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Char(static_cast<unsigned char>(c));
                break;
            case '\'':
                Hex();
                break;
            case '*':
                // Returns past the reset below, because the mark has to last until the next
                // control word reads it.
                m_starred = true;
                return;
            case '~':
                Text(L"\u00A0");
                break;
            case '_':
                Text(L"\u2011");
                break;
            case '\r':
            case '\n':
                Text(L"\n");
                break;
            default:
                break;
        }
        m_starred = false;
    }

    void Hex()
    {
        int value = 0;
        for (int i = 0; i < 2 && m_pos < m_in.size(); ++i) {
            const int digit = String::HexDigitValue(m_in[m_pos]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++m_pos;
        }
        if (ConsumeSkip())
            return;
        Text(String::AnsiToWide(std::string(1, static_cast<char>(value))));
    }

    // After \uN the next characters are its stand-ins for older readers.
    bool ConsumeSkip()
    {
        if (m_pendingSkip <= 0)
            return false;
        --m_pendingSkip;
        return true;
    }

    void Word(const std::string& word, bool hasParam, long param)
    {
        // Taken and cleared before anything can return, so that the mark never reaches a later
        // word.
        const bool starred = m_starred;
        m_starred = false;
        if (ConsumeSkip())
            return;
        Group& group = Top();
        Format& format = group.format;
        // Tested ahead of the starred case, since field instructions are usually written
        // \*\fldinst and would be skipped with the link lost.
        if (word == "fldinst") {
            group.destination = Destination::FieldInstruction;
            group.instruction.clear();
        } else if (starred ||
                   std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations),
                             word) != std::end(kSkippedDestinations)) {
            group.destination = Destination::Skip;
        } else if (word == "colortbl") {
            // \red, \green and \blue fill m_color and each semicolon in Char() stores it. The
            // table ";\red255;" gives the entries 0 and 0x0000FF, and \cf1 then picks the second.
            group.destination = Destination::ColorTable;
            m_colors.clear();
            m_color = Format();
        } else if (word == "bin") {
            // Binary data may contain braces and backslashes, so it is jumped over unread. The
            // count is held between 0 and the bytes left, which keeps m_pos within the input.
            m_pos +=
                static_cast<size_t>(std::min<long long>(std::max(param, 0L), m_in.size() - m_pos));
        } else if (word == "par" || word == "line") {
            Text(word == "par" ? L"\n" : L"\u2028");
        } else if (word == "tab") {
            Text(L"\t");
        } else if (word == "b") {
            format.bold = !hasParam || param != 0;
        } else if (word == "i") {
            format.italic = !hasParam || param != 0;
        } else if (word == "ul") {
            format.underline = !hasParam || param != 0;
        } else if (word == "ulnone") {
            format.underline = false;
        } else if (word == "plain") {
            format = Format();
        } else if (word == "fs" && hasParam) {
            // In half points: \fs24 is 12 pt, and the bounds are 1 pt and 1638 pt.
            format.halfPoints = std::clamp<int>(param, 2, 3276);
        } else if (word == "cf" && hasParam) {
            // Entry 0 is the automatic colour.
            format.hasColor = param > 0 && param < static_cast<long>(m_colors.size());
            if (format.hasColor)
                format.color = m_colors[static_cast<size_t>(param)];
        } else if (word == "red" || word == "green" || word == "blue") {
            // Red 1, green 2, blue 3 become 0x030201. The OR relies on m_color starting each entry
            // at zero.
            const int shift = word == "red" ? 0 : word == "green" ? 8 : 16;
            m_color.color |= static_cast<std::uint32_t>(std::clamp<long>(param, 0, 255)) << shift;
        } else if (word == "uc" && hasParam) {
            group.unicodeSkip = std::clamp<int>(param, 0, 10);
        } else if (word == "u" && hasParam) {
            Unicode(param);
        }
    }

    void Unicode(long param)
    {
        // Codes above 32767 may be written as negative 16-bit numbers: -3840 + 65536 = 61696,
        // which is U+F100.
        long code = param < 0 ? param + 65536 : param;
        if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        Text(std::wstring(1, static_cast<wchar_t>(code)));
        m_pendingSkip = Top().unicodeSkip;
    }

    void Char(unsigned char c)
    {
        if (ConsumeSkip())
            return;
        Group& group = Top();
        // The colour values arrive as control words, so semicolons are the characters that matter
        // here.
        if (group.destination == Destination::ColorTable) {
            if (c == ';') {
                m_colors.push_back(m_color.color);
                m_color = Format();
            }
            return;
        }
        if (c < 0x20 && c != '\t')
            return;
        Text(String::AnsiToWide(std::string(1, static_cast<char>(c))));
    }

    void Text(const std::wstring& text)
    {
        Group& group = Top();
        if (group.destination == Destination::FieldInstruction) {
            // The limit also bounds what Open() copies for each group nested in the instruction.
            if (group.instruction.size() < 4096)
                group.instruction += text;
            return;
        }
        if (group.destination != Destination::Text)
            return;
        // Characters arrive one by one and join the last run while format and link stay equal.
        // Linkify depends on this, as it looks for a URL within a single run.
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            if (last.link == group.link && last.format == group.format) {
                last.text += text;
                return;
            }
        }
        m_runs.push_back(Run{text, group.format, group.link});
    }

    const std::string& m_in;
    size_t m_pos = 0;
    std::vector<Group> m_groups;
    size_t m_flattened = 0;  // open groups beyond kMaxGroupDepth
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_colors;
    // The colour table entry being built; just its color field is used.
    Format m_color;
    bool m_starred = false;
    int m_pendingSkip = 0;
};

// The first test covers tabs and the "\n" of \par; U+2028 comes from \line.
bool EndsUrl(wchar_t c)
{
    return c <= L' ' || c == L'"' || c == L'<' || c == L'>' || c == L'\'' || c == 0x2028 ||
           c == 0xA0;
}

// The start of the first scheme at or after the position; npos when none. Found from the
// colons, so that a text of many links of one scheme is not searched again for the others.
size_t FindScheme(const std::wstring& text, size_t from)
{
    static const std::wstring kSchemes[] = {L"https://", L"http://", L"mailto:"};
    for (size_t colon = text.find(L':', from); colon != std::wstring::npos;
         colon = text.find(L':', colon + 1)) {
        for (const std::wstring& scheme : kSchemes) {
            const size_t before = scheme.find(L':');
            if (colon >= from + before && text.compare(colon - before, scheme.size(), scheme) == 0)
                return colon - before;
        }
    }
    return std::wstring::npos;
}

// The first URL of the text from the position: its start and length; length 0 when none.
std::pair<size_t, size_t> FindUrl(const std::wstring& text, size_t from)
{
    const size_t best = FindScheme(text, from);
    if (best == std::wstring::npos)
        return {0, 0};
    size_t end = best;
    while (end < text.size() && !EndsUrl(text[end]))
        ++end;
    while (end > best && std::wstring(L".,;:!?)").find(text[end - 1]) != std::wstring::npos)
        --end;
    return {best, end - best};
}

}  // namespace

std::vector<Run> Read(const std::string& bytes)
{
    std::vector<Run> runs = Reader(bytes).Read();
    Linkify(runs);
    return runs;
}

void Linkify(std::vector<Run>& runs)
{
    std::vector<Run> result;
    for (Run& run : runs) {
        size_t from = 0;
        size_t search = 0;
        while (run.link.empty()) {
            const auto [start, length] = FindUrl(run.text, search);
            if (length == 0)
                break;
            search = start + length;
            if (length < 8)  // a scheme alone
                continue;
            if (start > from)
                result.push_back(Run{run.text.substr(from, start - from), run.format, L""});
            const std::wstring url = run.text.substr(start, length);
            result.push_back(Run{url, run.format, url});
            from = start + length;
        }
        if (from < run.text.size())
            result.push_back(Run{run.text.substr(from), run.format, run.link});
    }
    runs = std::move(result);
}

}  // namespace Rtf
