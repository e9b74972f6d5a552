#pragma once

#include <string>
#include <vector>

// Text helpers used by every library. All are free of state and safe from any thread.
//
// Numbers: every conversion here is locale-free (the C locale's digits, '.' as the decimal
// point, no grouping), whatever the process locale is.
// Encodings: wide text is UTF-32 (wchar_t is 32 bits on Linux). Bad UTF-8 sequences and
// invalid code points become U+FFFD instead of losing the whole text. The "ANSI" code page is
// Windows-1252, with '?' for characters it lacks.
namespace String {

class Tokenizer
{
public:
    static const std::wstring DEFAULT_DELIMITERS;  // space, tab, line feed, carriage return

    explicit Tokenizer(const std::wstring& text);
    Tokenizer(const std::wstring& text, const std::wstring& delimiters);

    // Skips delimiters from the position; false at the end of the text (the token keeps its
    // last value). A run of delimiters never yields an empty token.
    bool NextToken();
    bool NextToken(const std::wstring& delimiters);
    std::wstring GetToken() const { return m_token; }
    void Reset() { m_position = 0; }

private:
    std::wstring m_text;
    std::wstring m_token;
    std::wstring m_delimiters;
    int m_position = 0;
};

// Looks up a string of the compiled-in resource table (module null: the program's own table).
// Empty when the id is unknown.
std::wstring LoadFromResource(int id, void* module);
// Fills the resource table of a module; translations overlay it with their own texts.
void RegisterResourceString(void* module, int id, const std::wstring& text);

// -1, 0 or 1 comparing the lower-cased texts; a prefix sorts first.
int CompareNoCase(const std::wstring& a, const std::wstring& b);
std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& delimiters);

// Digits of value in radix 2..36 (lower-case letters); a minus sign only in radix 10, other
// radixes show the two's-complement bits as an unsigned number. Empty for a bad radix.
std::wstring Itoa(int value, int radix);
std::string ItoaA(int value, int radix);
// Fixed notation with that many decimals, six when decimals is negative.
std::wstring Ftoa(double value, int decimals);
std::string FtoaA(double value, int decimals);

// The number at the start of the text (leading white space skipped, trailing text ignored);
// 0 when none can be read or the number does not fit (Atoi clamps to the int range).
int Atoi(const std::wstring& text);
double Atof(const std::wstring& text);
int AtoiA(const std::string& text);
double AtofA(const std::string& text);
// The number at the start of the text as Atof reads it; false, value untouched, when the text
// does not begin with one.
bool ReadLeadingDouble(const std::wstring& text, double& value);
bool ReadLeadingDoubleA(const std::string& text, double& value);

// The value of one hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);

// True and value set only when the whole text, white space around it aside, is one number.
bool ParseInt(const std::string& text, int& value);
bool ParseDouble(const std::string& text, double& value);

std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
std::string LocalToUtf8(const std::wstring& text);
std::wstring Utf8ToLocal(const std::string& text);
std::string WideToAnsi(const std::wstring& text);
std::wstring AnsiToWide(const std::string& text);

void Trim(std::string& text);
void Trim(std::wstring& text);
bool AllDigits(const std::wstring& text);
std::wstring ToUpperCopy(const std::wstring& text);
void ToLower(std::wstring& text);
// Every LF not preceded by CR becomes CR LF; existing pairs and lone CRs stay.
std::wstring NormalizeEndl(const std::wstring& text);

}  // namespace String
