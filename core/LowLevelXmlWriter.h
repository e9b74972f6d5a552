#pragma once

#include <string>
#include <string_view>

// Streams an XML document into a file element by element, without building it in memory.
//
// Open elements are kept on a stack so that a pending start tag is finished at the right
// moment, an element without content becomes an empty-element tag, and every element line is
// indented by one tab per enclosing element. Narrow texts are taken as UTF-8; wide texts are
// converted to UTF-8.
//
// Values and attribute values are escaped, so any text reads back unchanged: & < > in element
// values, & < > " and tab, line feed and carriage return in attribute values; characters that
// XML cannot carry at all (other control characters) become U+FFFD. Element and attribute
// names are written as given. AddString writes raw text and escapes nothing.
//
// Life cycle: a new writer has no file; OpenFile opens one; the operations write into it;
// Close (or the destructor) flushes and closes it. Write errors are not reported by the
// writing operations: IsErrorFlagSet or Close tell, after flushing, whether everything
// written so far reached the file. Operations on a writer without an open file do nothing.
class LowLevelXmlWriter
{
public:
    LowLevelXmlWriter();
    // Closes the file; elements still open get no end tags.
    ~LowLevelXmlWriter();
    LowLevelXmlWriter(const LowLevelXmlWriter&) = delete;
    LowLevelXmlWriter& operator=(const LowLevelXmlWriter&) = delete;

    // Opens the file for writing, truncating it. False for an empty path or when it cannot be
    // opened; the path is remembered only on success.
    bool OpenFile(const std::wstring& path);
    bool IsOpened() const;
    // Flushes what is buffered, then tells whether any write failed so far. True as well when
    // no file is open, since nothing can have been written.
    bool IsErrorFlagSet() const;
    // Flushes and closes the file. True only when every write reached the file.
    bool Close();
    std::wstring GetFilePath() const;

    void AddHeader();
    void StartTag(const std::string& name);
    // Only directly after StartTag, before any value or child of that element.
    void AddAttribute(const std::string& name, const std::string& value);
    void AddAttribute(const std::string& name, const std::wstring& value);
    // Content of the innermost open element; nothing when no element is open.
    void AddValue(const std::string& text);
    // Closes the innermost open element; nothing when none is open.
    void EndTag();
    // A whole element holding one value; nothing when the name or the value is empty.
    void AddPropertyTag(const std::string& name, const std::string& value);
    void AddPropertyTag(const std::string& name, const std::wstring& value);
    // Raw text outside the element bookkeeping (a root start tag written whole).
    void AddString(const std::string& text);
    // A whole element given as XML text, escaped already, written as the next child of the
    // innermost open element (or at the top level) on a line of its own.
    void AddElementText(std::string_view xml);

private:
    struct State;
    State* m_state;
};
