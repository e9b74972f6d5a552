#pragma once

#include <cstddef>
#include <string>

// The encoding declaration at the start of an XML document, and the reading of windows-1252.
// ISO-8859-1 is read as windows-1252, as web browsers read it: its bytes 0x80-0x9F are control
// characters that no text holds, and files so labelled use them for windows-1252's quotes,
// dashes and euro sign. XmlDecoder chooses how a document is read.
namespace XmlEncoding {

// How many bytes at the start of a document are searched for its declaration.
constexpr size_t DECLARATION_WINDOW = 1024;

// The encoding that the declaration at the start of the document (white space aside) names, as
// it stands; false when there is no declaration or it names none.
bool FindDeclared(const char* head, size_t size, std::string& name);

// windows-1252, ISO-8859-1 or one of their other names.
bool IsWindows1252(const std::string& name);

// Appends windows-1252 bytes as UTF-8. Each byte is one character, so a document may be
// decoded block by block.
void AppendAsUtf8(const char* bytes, size_t size, std::string& out);

// Makes the declaration at the start of a decoded document name UTF-8.
void DeclareUtf8(std::string& document);

}  // namespace XmlEncoding
