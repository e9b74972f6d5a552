/*
 * Turns fields into one line of separated text and back. Join passes each field through Quote;
 * Split hands quoted parts to ReadQuoted, which moves the common position past the closing quote.
 * Both directions need the same separator.
 */
#include "trackio/CsvFields.h"

namespace CsvFields {

namespace {

const char QUOTE = '"';

// Reads a quoted field starting at the opening quote; position ends behind the closing one.
bool ReadQuoted(const std::string& line, size_t& position, std::string& field)
{
    for (++position; position < line.size(); ++position) {
        if (line[position] != QUOTE) {
            field += line[position];
        } else if (position + 1 < line.size() && line[position + 1] == QUOTE) {
            field += QUOTE;
            ++position;
        } else {
            ++position;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Quote(const std::string& field, char separator)
{
    // The final 0 ends the set, which find_first_of reads as a C string.
    const char special[] = {separator, QUOTE, '\r', '\n', 0};
    if (field.find_first_of(special) == std::string::npos)
        return field;
    std::string quoted(1, QUOTE);
    for (char c : field) {
        if (c == QUOTE)
            quoted += QUOTE;
        quoted += c;
    }
    return quoted + QUOTE;
}

std::string Join(const std::vector<std::string>& fields, char separator)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += Quote(fields[i], separator);
    }
    return line;
}

bool Split(const std::string& line, char separator, std::vector<std::string>& fields)
{
    // Starting with one field makes an empty line one empty field, and "a," two.
    fields.assign(1, std::string());
    size_t position = 0;
    while (position < line.size()) {
        if (line[position] == separator) {
            fields.emplace_back();
            ++position;
        } else if (line[position] == QUOTE && fields.back().empty()) {
            // A quote opens quoting only while the field is empty; ab"c keeps it as text.
            if (!ReadQuoted(line, position, fields.back()))
                return false;
            // Only a separator or the line's end may follow, so "a"b is refused.
            if (position < line.size() && line[position] != separator)
                return false;
        } else {
            fields.back() += line[position++];
        }
    }
    return true;
}

}  // namespace CsvFields
