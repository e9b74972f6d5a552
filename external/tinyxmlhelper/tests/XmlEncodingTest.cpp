#include <string>

#include <gtest/gtest.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"
#include "external/tinyxmlhelper/XmlEncoding.h"

namespace {

// The name of "<a><n>Caf\xE9 \x80</n></a>" under each prologue, as the document parser reads it.
TEST(XmlEncoding, DocumentsAreReadInTheEncodingTheirDeclarationNames)
{
    const std::wstring decoded = L"Caf\u00E9 \u20AC";
    const std::wstring replaced = L"Caf\uFFFD \uFFFD";
    const struct
    {
        std::string prologue;
        std::wstring name;
    } rows[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", decoded},
        {"<?xml version='1.0' encoding = 'latin1' standalone='yes'?>", decoded},
        {"\n <?xml version=\"1.0\" encoding=\"Windows-1252\"?>", decoded},
        {"<?xml version=\"1.0\" encoding=\"cp1252\"?>", decoded},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", replaced},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", replaced},
        {"<?xml version=\"1.0\"?>", replaced},
        {"", replaced},
        // A byte order mark makes the document UTF-8 whatever it declares.
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", replaced},
        // Only a declaration at the start counts.
        {"<!-- x --><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", replaced},
        {"<?xml version=\"1.0\" myencoding=\"ISO-8859-1\"?>", replaced},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", replaced},
    };
    for (const auto& row : rows) {
        std::string bytes = row.prologue + "<a><n>Caf\xE9 \x80</n></a>";
        TiXmlDocument document;
        TinyXmlHelper::ParseBytes(document, bytes);
        EXPECT_EQ(TinyXmlHelper::GetText(TiXmlHandle(&document).FirstChild("a").FirstChild("n"),
                                         L"(none)"),
                  row.name)
            << row.prologue;
    }
}

TEST(XmlEncoding, EveryByteHasItsCharacterAndTheDeclarationNamesUtf8)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::string document = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + all;
    XmlEncoding::DecodeDeclared(document);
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

}  // namespace
