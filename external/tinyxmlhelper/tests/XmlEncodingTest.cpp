#include <string>

#include <gtest/gtest.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "external/tinyxmlhelper/XmlDecoder.h"

namespace {

const char* const LATIN = "Caf\xE9 \x80";
const std::wstring DECODED = L"Caf\u00E9 \u20AC";
const std::wstring REPLACED = L"Caf\uFFFD \uFFFD";

std::string Declared(const std::string& encoding)
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
}

// The name of "<a><n>BYTES</n></a>" under each prologue, as the document parser reads it; or,
// when the document is refused, a part of the reason.
TEST(XmlEncoding, DocumentsAreReadInTheEncodingTheirDeclarationNames)
{
    const struct
    {
        std::string prologue;
        std::string bytes;
        std::wstring name;
        const char* refusal;  // null when read
    } rows[] = {
        {Declared("ISO-8859-1"), LATIN, DECODED, nullptr},
        {"<?xml version='1.0' encoding = 'latin1' standalone='yes'?>", LATIN, DECODED, nullptr},
        {"\n <" + Declared("Windows-1252").substr(1), LATIN, DECODED, nullptr},
        {Declared("cp1252"), LATIN, DECODED, nullptr},
        {Declared("UTF-8"), LATIN, REPLACED, nullptr},
        {Declared("US-ASCII"), LATIN, REPLACED, nullptr},
        // What references give is UTF-8 too, whatever the declaration names, or without one.
        {Declared("US-ASCII"), "Caf&#233; &#x20AC;", DECODED, nullptr},
        {"", "Caf&#233; &#x20AC;", DECODED, nullptr},
        {"<?xml version=\"1.0\"?>", LATIN, REPLACED, nullptr},
        {"", LATIN, REPLACED, nullptr},
        {Declared(""), LATIN, REPLACED, nullptr},
        // A byte order mark makes the document UTF-8 whatever it declares.
        {"\xEF\xBB\xBF" + Declared("ISO-8859-1"), LATIN, REPLACED, nullptr},
        // Only a declaration at the start counts.
        {"<!-- x -->" + Declared("ISO-8859-1"), LATIN, REPLACED, nullptr},
        {"<?xml version=\"1.0\" myencoding=\"ISO-8859-1\"?>", LATIN, REPLACED, nullptr},
        // Every other encoding the system knows, 8-bit or multi-byte, by any of its names.
        {Declared("ISO-8859-15"), "Caf\xE9 \xA4", DECODED, nullptr},
        {Declared(" latin-9 "), "Caf\xE9 \xA4", DECODED, nullptr},
        {Declared("windows-1250"), "\x8A\xE8 \xB9", L"\u0160\u010D \u0105", nullptr},
        {Declared("KOI8-R"), "\xF0\xD2\xC9\xD7\xC5\xD4", L"\u041F\u0440\u0438\u0432\u0435\u0442",
         nullptr},
        {Declared("Shift_JIS"), "\x93\xFA\x96\x7B", L"\u65E5\u672C", nullptr},
        {Declared("GB18030"), "\xC4\xE3\xBA\xC3", L"\u4F60\u597D", nullptr},
        {Declared("ISO-2022-JP"), "\x1B$BF|K\\\x1B(B", L"\u65E5\u672C", nullptr},
        // A declaration read as ASCII cannot be in UTF-16: the writer named the wrong one.
        {Declared("UTF-16"), "Z\xC3\xBCrich", L"Z\u00FCrich", nullptr},
        // Never a letter replaced unseen: the document is refused, naming its encoding.
        {Declared("x-unknown-42"), LATIN, L"", "\"x-unknown-42\", which this system does not"},
        {Declared("UTF-8//IGNORE"), LATIN, L"", "\"UTF-8//IGNORE\" as its encoding"},
        // The offsets count the bytes of the file: the prologue has 42, "<a><n>" 6.
        {Declared("Shift_JIS"), "\x93\xFA\x81 ", L"", "\"Shift_JIS\", but its bytes at offset 50 "},
        {Declared("Shift_JIS"), "\x93", L"", "\"Shift_JIS\", but its bytes at offset 48 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prologue);
        std::string bytes = row.prologue + "<a><n>" + row.bytes + "</n></a>";
        TiXmlDocument document;
        const bool read = TinyXmlHelper::ParseBytes(document, bytes);
        EXPECT_EQ(read, row.refusal == nullptr);
        if (row.refusal) {
            EXPECT_NE(TinyXmlHelper::GetErrorDescription(document).find(row.refusal),
                      std::string::npos)
                << TinyXmlHelper::GetErrorDescription(document);
            continue;
        }
        EXPECT_EQ(TinyXmlHelper::GetText(TiXmlHandle(&document).FirstChild("a").FirstChild("n"),
                                         L"(none)"),
                  row.name);
    }
}

TEST(XmlEncoding, EveryByteHasItsCharacterAndTheDeclarationNamesUtf8)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::string document = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + all;
    std::string refusal;
    ASSERT_TRUE(XmlDecoder::DecodeWhole(document, refusal));
    EXPECT_EQ(refusal, "");
    const std::wstring text = String::Utf8ToWide(document);
    const std::wstring prologue = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    ASSERT_EQ(text.size(), prologue.size() + 255) << "one character a byte";
    EXPECT_EQ(text.substr(0, prologue.size()), prologue);
    const std::wstring bytes = text.substr(prologue.size());
    EXPECT_EQ(bytes[0x41 - 1], L'A');
    EXPECT_EQ(bytes[0x80 - 1], L'\u20AC');
    EXPECT_EQ(bytes[0x81 - 1], L'\u0081');  // undefined in windows-1252: the control stays
    EXPECT_EQ(bytes[0x9F - 1], L'\u0178');
    EXPECT_EQ(bytes[0xA0 - 1], L'\u00A0');
    EXPECT_EQ(bytes[0xFF - 1], L'\u00FF');
}

// A document read in pieces, as a stream reads it, gives the text of the whole, wherever the
// pieces cut its characters and shift sequences.
TEST(XmlEncoding, PiecesCutAnywhereDecodeAsTheWhole)
{
    const std::string body = "<a>\x93\xFA\x96\x7B \x82\xA0\x82\xA2 \x83\x4A\x83\x69</a>";
    const std::string bodies[][2] = {
        {"Shift_JIS", body},
        {"GB18030", "<a>\xC4\xE3\xBA\xC3 \x81\x30\x81\x30 x</a>"},
        {"ISO-2022-JP", "<a>\x1B$BF|K\\\x1B(B x \x1B$B$\"\x1B(B</a>"},
    };
    for (const auto& entry : bodies) {
        SCOPED_TRACE(entry[0]);
        const std::string document = Declared(entry[0]) + entry[1];
        std::string whole = document;
        std::string refusal;
        ASSERT_TRUE(XmlDecoder::DecodeWhole(whole, refusal)) << refusal;
        // The first piece holds the declaration, as every reader's first block does.
        for (size_t cut = Declared(entry[0]).size(); cut < document.size(); ++cut) {
            XmlDecoder decoder(document.data(), document.size());
            std::string pieces;
            ASSERT_TRUE(decoder.Append(document.data(), cut, pieces));
            ASSERT_TRUE(decoder.Append(document.data() + cut, document.size() - cut, pieces));
            ASSERT_TRUE(decoder.Finish());
            EXPECT_EQ(pieces, whole) << "cut at " << cut;
        }
    }

    const std::string cut = Declared("Shift_JIS") + "<a/>\x93";
    XmlDecoder decoder(cut.data(), cut.size());
    std::string text;
    EXPECT_TRUE(decoder.Append(cut.data(), cut.size(), text));
    EXPECT_FALSE(decoder.Finish());
    EXPECT_NE(decoder.GetRefusal().find("\"Shift_JIS\", but it ends inside a character"),
              std::string::npos);
}

}  // namespace
