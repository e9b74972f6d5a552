#pragma once

#include <string>
#include <string_view>

// Escaping of UTF-8 texts for XML output, so that any text reads back unchanged.
namespace XmlEscape {

// Where the text goes: element content keeps tab and line feed as they are; attribute values
// carry them as character references, since readers turn them into spaces otherwise.
enum class Context
{
    ElementText,
    AttributeValue
};

// Appends text escaped for its context: & < > always, " in attribute values, carriage return
// as a character reference (readers would turn it into a line feed). Control characters that
// XML 1.0 cannot carry even as references become U+FFFD.
void Append(std::string& out, std::string_view text, Context context);

std::string Escape(const std::string& text, Context context);

}  // namespace XmlEscape
