#pragma once

#include <string>

#include <tinyxml.h>

// Reads and writes of TinyXML documents as the readers of GPX, KML, viewpoint, layer and
// string-table files need them. Every function is static and keeps no state.
//
// A handle may hold no element (a missing child); then a function gives its default, the empty
// text or false, and never fails. Texts in documents are UTF-8; wide results are converted from
// it, an invalid byte sequence becoming U+FFFD. Numbers are read locale-free and only when the
// whole text, white space around it aside, is one number.
class TinyXmlHelper
{
public:
    // Reads and parses the whole file into the document (cleared first). True only when the
    // file was read and holds a complete document with a root element; otherwise false and the
    // document's error says why. Never reads a directory or device; byte sequences that are
    // not UTF-8 are replaced by U+FFFD before parsing, so that they cannot swallow markup.
    // A document declared in another encoding is decoded first, or refused with the reason
    // when it cannot be (XmlDecoder).
    static bool LoadFromFile(TiXmlDocument& document, const wchar_t* path);
    // The same for bytes already read (decoded and repaired in place). Documents beyond the limits
    // of XmlInputGuard (nesting, attributes, size of the tree) are refused before parsing.
    static bool ParseBytes(TiXmlDocument& document, std::string& bytes);
    // LoadFromFile for a reader that can also walk a document (XmlElementWalker): a document of
    // more tags and attributes than a whole document may have, and within the other limits as
    // far as they are counted before that, is not refused but handed back as its prepared bytes
    // in walkBytes, the document left empty. Otherwise walkBytes is left empty.
    static bool LoadFromFileOrWalk(TiXmlDocument& document, const wchar_t* path,
                                   std::string& walkBytes);
    // For tests, which compare the walk with the whole-document parse on small documents: a
    // document is walked from this many tags and attributes on. Returns the count replaced.
    static size_t SetWalkThreshold(size_t nodes);
    // Writes the document as UTF-8. A regular file is replaced only once the new one is
    // completely on disk, so a failed save leaves the old file as it was. False on any error.
    static bool SaveToFile(TiXmlDocument& document, const wchar_t* path);
    // UTF-8 text of the document's last error with its line and column when known; empty when
    // there is no error.
    static std::string GetErrorDescription(TiXmlDocument& document);

    static std::wstring GetText(TiXmlHandle handle, const std::wstring& defaultText);
    // The stored UTF-8 bytes.
    static std::string GetTextA(TiXmlHandle handle, const std::string& defaultText);
    static std::wstring GetAttribute(TiXmlHandle handle, const std::string& name);
    // The same as GetAttribute; both names are in use.
    static std::wstring GetAttributeW(TiXmlHandle handle, const std::string& name);
    static std::string GetAttributeA(TiXmlHandle handle, const std::string& name);

    // The default also when the text is no whole number.
    static int GetInt(TiXmlHandle handle, int defaultValue);
    static double GetDouble(TiXmlHandle handle, double defaultValue);
    // True and value set only when the element's text is a number; the target stays otherwise.
    static bool ReadInt(TiXmlHandle handle, int& value);
    static bool ReadDouble(TiXmlHandle handle, double& value);
    static bool ReadText(TiXmlHandle handle, std::string& text);
};
