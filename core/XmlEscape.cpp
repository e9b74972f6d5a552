#include "core/XmlEscape.h"

namespace XmlEscape {
namespace {

const char REPLACEMENT_CHARACTER[] = "\xEF\xBF\xBD";

// The replacement for one byte, or null when the byte goes out as it is.
const char* Replacement(unsigned char byte, Context context)
{
    const bool attribute = context == Context::AttributeValue;
    switch (byte) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return attribute ? "&quot;" : nullptr;
        case '\t':
            return attribute ? "&#x9;" : nullptr;
        case '\n':
            return attribute ? "&#xA;" : nullptr;
        case '\r':
            return "&#xD;";
        default:
            return byte < 0x20 ? REPLACEMENT_CHARACTER : nullptr;
    }
}

}  // namespace

void Append(std::string& out, std::string_view text, Context context)
{
    // Most texts need no escaping: append unchanged runs in one piece.
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement = Replacement(static_cast<unsigned char>(text[i]), context);
        if (!replacement)
            continue;
        out.append(text.data() + runStart, i - runStart);
        out.append(replacement);
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

std::string Escape(const std::string& text, Context context)
{
    std::string out;
    Append(out, text, context);
    return out;
}

}  // namespace XmlEscape
