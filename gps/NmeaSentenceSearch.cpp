/*
 * Scans a text from "$" to "$" and returns the first one followed by a complete standard address,
 * without checking the rest of the sentence.
 */
#include "gps/NmeaSentenceSearch.h"

namespace {

const size_t ADDRESS_LENGTH = 5;  // talker and type

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsStandardAddressAt(std::string_view text, size_t dollar, std::string_view type)
{
    // Seven characters are needed: "$", five letters, comma. The dollar lies inside the text, so
    // the subtraction cannot wrap.
    if (text.size() - dollar < ADDRESS_LENGTH + 2 || text[dollar + ADDRESS_LENGTH + 1] != ',')
        return false;
    const std::string_view address = text.substr(dollar + 1, ADDRESS_LENGTH);
    for (char c : address) {
        if (!IsCapital(c))
            return false;
    }
    return address[0] != 'P' && (type.empty() || address.substr(2) == type);
}

}  // namespace

size_t FindStandardSentence(std::string_view text, std::string_view type, size_t from)
{
    for (size_t at = text.find('$', from); at != std::string_view::npos;
         at = text.find('$', at + 1)) {
        if (IsStandardAddressAt(text, at, type))
            return at;
    }
    return std::string_view::npos;
}
