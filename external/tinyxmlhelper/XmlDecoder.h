#pragma once

#include <cstddef>
#include <string>

// Turns the bytes of an XML document into UTF-8 by the encoding that its start names, a piece
// at a time, and makes its declaration name UTF-8.
//
// Modes, chosen once from the first bytes:
// - KEEP: a UTF-8 byte order mark, no declaration, no encoding in it, or UTF-8 or US-ASCII (a
//   part of UTF-8) named: the bytes stay as they are, and the caller repairs what is not UTF-8.
//   So do encodings in which the declaration itself could not have been written (UTF-16 named
//   in 8-bit text, as programs write that build a document in memory first).
// - WINDOWS_1252: windows-1252 and ISO-8859-1, read as windows-1252 (XmlEncoding).
// - CONVERT: any other name the system's iconv knows, 8-bit and multi-byte encodings alike.
// - REFUSED: a name that iconv does not know, or that is no encoding name at all; and, from
//   there on, a CONVERT document whose bytes hold what is no character of its encoding. The
//   reason names the encoding: no letter is ever replaced unseen.
class XmlDecoder
{
public:
    // By the first bytes of the document: at least XmlEncoding::DECLARATION_WINDOW of them, or
    // all of a shorter one.
    XmlDecoder(const char* head, size_t size);
    ~XmlDecoder();
    XmlDecoder(const XmlDecoder&) = delete;
    XmlDecoder& operator=(const XmlDecoder&) = delete;

    // False when the bytes are taken as they are.
    bool Decodes() const { return m_mode != KEEP; }
    // Why the document cannot be read; empty while it can.
    const std::string& GetRefusal() const { return m_refusal; }

    // Appends the next bytes of the document to out as UTF-8; the first piece must hold the
    // declaration. A character that the end of the bytes cuts is completed by the next call.
    // False, with the refusal, at bytes that are no character of the encoding; then nothing
    // more is decoded.
    bool Append(const char* bytes, size_t size, std::string& out);
    // After the last bytes: false, with the refusal, when they end inside a character.
    bool Finish();

    // A whole document, decoded in place when it is to be; false, with the refusal, when it
    // cannot be read.
    static bool DecodeWhole(std::string& document, std::string& refusal);

private:
    enum Mode
    {
        KEEP,
        WINDOWS_1252,
        CONVERT,
        REFUSED
    };

    void Choose(const std::string& name);
    bool Convert(const char* bytes, size_t size, std::string& out);
    bool Refuse(const std::string& why);

    Mode m_mode = KEEP;
    std::string m_name;  // as the declaration gives it
    void* m_iconv = nullptr;
    std::string m_pending;              // the start of a character cut by the end of a piece
    unsigned long long m_consumed = 0;  // bytes converted before m_pending
    bool m_first = true;
    std::string m_refusal;
};
