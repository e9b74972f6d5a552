/*
 * Splits, compares, trims and changes the case of wide text, one wchar_t at a time. Split drives a
 * Tokenizer, whose position moves forward through its own copy of the text, while the remaining
 * functions keep nothing between calls. Case and character classes come from the C library's
 * wide-character functions.
 */
#include "core/String.h"

#include <cwctype>

namespace String {

const std::wstring Tokenizer::DEFAULT_DELIMITERS = L" \t\n\r";

Tokenizer::Tokenizer(const std::wstring& text) : Tokenizer(text, DEFAULT_DELIMITERS) {}

Tokenizer::Tokenizer(const std::wstring& text, const std::wstring& delimiters)
    : m_text(text), m_delimiters(delimiters)
{}

bool Tokenizer::NextToken()
{
    return NextToken(m_delimiters);
}

// The position stays on the delimiter that ended the token, and the next call skips it by its own
// delimiter set. For "a,,b" split at ",", the calls give "a" (position 1), "b" (position 4), then
// false.
bool Tokenizer::NextToken(const std::wstring& delimiters)
{
    const size_t start = m_text.find_first_not_of(delimiters, static_cast<size_t>(m_position));
    if (start == std::wstring::npos) {
        m_position = static_cast<int>(m_text.size());
        return false;
    }
    size_t end = m_text.find_first_of(delimiters, start);
    if (end == std::wstring::npos)
        end = m_text.size();
    m_token = m_text.substr(start, end - start);
    m_position = static_cast<int>(end);
    return true;
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& delimiters)
{
    std::vector<std::wstring> parts;
    Tokenizer tokenizer(text, delimiters);
    while (tokenizer.NextToken())
        parts.push_back(tokenizer.GetToken());
    return parts;
}

// Orders by lower-cased character values, not by a language's sorting rules. "ab" against "ABC"
// matches over 2 characters, then the shorter length gives -1.
int CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const wint_t la = std::towlower(static_cast<wint_t>(a[i]));
        const wint_t lb = std::towlower(static_cast<wint_t>(b[i]));
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {
template <class Text, class IsSpace>
void TrimText(Text& text, IsSpace isSpace)
{
    // The end is cut first and bounds the second loop, so an all-blank text becomes empty.
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && isSpace(text[begin]))
        ++begin;
    text = text.substr(begin, end - begin);
}
}  // namespace

void Trim(std::string& text)
{
    // The cast matters because isspace is undefined for negative values other than EOF.
    TrimText(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

void Trim(std::wstring& text)
{
    TrimText(text, [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
}

// True for an empty text too, so a caller that needs a number must test for that itself.
bool AllDigits(const std::wstring& text)
{
    for (wchar_t c : text) {
        if (!std::iswdigit(static_cast<wint_t>(c)))
            return false;
    }
    return true;
}

std::wstring ToUpperCopy(const std::wstring& text)
{
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

void ToLower(std::wstring& text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

std::wstring NormalizeEndl(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks back in the source, not in the result, so "\n\n" becomes two CR LF pairs and a
        // second pass changes nothing.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            result += L'\r';
        result += text[i];
    }
    return result;
}

}  // namespace String
