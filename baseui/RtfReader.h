#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the part of RTF that the program's own documents use into runs of formatted text:
// groups, \par and \line, \b \i \ul (and their off forms), \fs, \cf with \colortbl, \uN with
// \ucN, \'hh (Windows-1252), escaped \\ \{ \}, and HYPERLINK fields. Destinations marked \*,
// the font, style and info tables, pictures and \bin data are skipped. URLs in plain text
// become links. Never fails: broken input gives the text that could be read, in time linear
// in its length and without recursion.
namespace Rtf {

struct Format
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    bool hasColor = false;
    std::uint32_t color = 0;  // 0x00BBGGRR

    bool operator==(const Format& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               halfPoints == other.halfPoints && hasColor == other.hasColor && color == other.color;
    }
};

struct Run
{
    std::wstring text;  // "\n" ends a paragraph, U+2028 is a line break within one
    Format format;
    std::wstring link;  // the target when the run is a link
};

std::vector<Run> Read(const std::string& bytes);

// Splits runs so that every http, https or mailto URL in plain text is a run of its own with
// the URL as its link.
void Linkify(std::vector<Run>& runs);

}  // namespace Rtf
