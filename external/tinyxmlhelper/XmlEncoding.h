#pragma once

#include <cstddef>
#include <string>

// Documents declared in windows-1252 or ISO-8859-1 are turned into UTF-8 before they are
// parsed, their declaration then naming UTF-8, so that the parser and every reader after it see
// the letters the file holds rather than U+FFFD. ISO-8859-1 is read as windows-1252, as web
// browsers read it: its bytes 0x80-0x9F are control characters that no text holds, and files
// so labelled use them for windows-1252's quotes, dashes and euro sign. Every other document
// (declared UTF-8, US-ASCII, which is a part of UTF-8, in no encoding or in one not decoded
// here, or begun with a UTF-8 byte order mark) is read as UTF-8, as before.
namespace XmlEncoding {

// How many bytes at the start of a document are searched for its declaration.
constexpr size_t DECLARATION_WINDOW = 1024;

// True when the document that starts with these bytes (its first DECLARATION_WINDOW bytes,
// or all of it when shorter) is declared in an encoding that is decoded here.
bool IsDecoded(const char* head, size_t size);

// Appends bytes of such a document as UTF-8. Each byte is one character, so a document may be
// decoded block by block.
void AppendAsUtf8(const char* bytes, size_t size, std::string& out);

// Makes the declaration at the start of a decoded document name UTF-8.
void DeclareUtf8(std::string& document);

// A whole document: decoded in place, with its declaration, when IsDecoded.
void DecodeDeclared(std::string& document);

}  // namespace XmlEncoding
