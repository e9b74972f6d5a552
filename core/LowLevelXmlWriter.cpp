/*
 * Builds XML text in State::pending and moves it to the file in large blocks. A stack of
 * OpenElement records remembers what each open element has received so far: StartTag leaves its
 * tag without the closing bracket, the first value or child adds it, and EndTag picks the ending
 * from the flags. The first failed write sets failed, after which further blocks are dropped until
 * OpenFile starts afresh. CloseFile ends a file for Close, OpenFile and the destructor alike, and
 * keeps the outcome for later questions.
 */
#include "core/LowLevelXmlWriter.h"

#include <fcntl.h>

#include <memory>
#include <vector>

#include "core/FileDescriptor.h"
#include "core/LocalPath.h"
#include "core/String.h"
#include "core/XmlEscape.h"

namespace {

// Text gathers in memory and goes to the file in blocks of about this size.
const size_t kBlockBytes = 256 * 1024;

struct OpenElement
{
    std::string name;
    bool hasValue = false;
    bool hasChildren = false;
    bool startTagClosed = false;
};

}  // namespace

struct LowLevelXmlWriter::State
{
    std::wstring filePath;
    std::unique_ptr<FileDescriptor> file;
    std::string pending;
    std::vector<OpenElement> openElements;
    bool failed = false;
    // Set by a successful Close, so that the writer still tells the truth afterwards.
    bool closedCleanly = false;

    // The extra room lets the text run past the block size before a flush without the buffer being
    // reallocated, as long as the last piece is short.
    State() { pending.reserve(kBlockBytes + 4096); }

    // Without a file the text is dropped, so a writer that never opened holds nothing.
    void Flush()
    {
        if (file && !failed && !WriteAll(file->Get(), pending))
            failed = true;
        pending.clear();
    }

    void FlushWhenFull()
    {
        if (pending.size() >= kBlockBytes)
            Flush();
    }

    void WriteLineStart(size_t depth)
    {
        pending += '\n';
        pending.append(depth, '\t');
    }

    // Where a child of the innermost open element (or a top-level element) begins: its line.
    void BeginChildLine()
    {
        // The parent's bracket has to come before the line break, and hasChildren makes EndTag put
        // the end tag on its own line.
        if (!openElements.empty()) {
            OpenElement& parent = openElements.back();
            CloseStartTag(parent);
            parent.hasChildren = true;
        }
        FlushWhenFull();
        WriteLineStart(openElements.size());
    }

    void CloseStartTag(OpenElement& element)
    {
        if (!element.startTagClosed) {
            pending += '>';
            element.startTagClosed = true;
        }
    }

    bool CloseFile()
    {
        if (!file)
            return closedCleanly;
        Flush();
        const bool closed = file->Close();
        file.reset();
        closedCleanly = closed && !failed;
        openElements.clear();
        return closedCleanly;
    }
};

LowLevelXmlWriter::LowLevelXmlWriter() : m_state(new State) {}

LowLevelXmlWriter::~LowLevelXmlWriter()
{
    m_state->CloseFile();
    delete m_state;
}

bool LowLevelXmlWriter::OpenFile(const std::wstring& path)
{
    if (path.empty())
        return false;
    // Finishes the previous file while failed still belongs to it; the flags are reset only
    // afterwards. If the new path then cannot be opened, the writer has no file and IsErrorFlagSet
    // gives true.
    m_state->CloseFile();
    m_state->openElements.clear();
    m_state->pending.clear();
    m_state->closedCleanly = false;
    m_state->failed = false;
    const int fd =
        ::open(LocalPath::FromWide(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    m_state->file = std::make_unique<FileDescriptor>(fd);
    m_state->filePath = path;
    return true;
}

bool LowLevelXmlWriter::IsOpened() const
{
    return m_state->file != nullptr;
}

bool LowLevelXmlWriter::IsErrorFlagSet() const
{
    if (!m_state->file)
        return !m_state->closedCleanly;
    // Without the flush the last block would still sit in memory and a full disk would only
    // show when the file is closed.
    m_state->Flush();
    return m_state->failed;
}

bool LowLevelXmlWriter::Close()
{
    return m_state->CloseFile();
}

std::wstring LowLevelXmlWriter::GetFilePath() const
{
    return m_state->filePath;
}

void LowLevelXmlWriter::AddHeader()
{
    m_state->pending += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void LowLevelXmlWriter::StartTag(const std::string& name)
{
    // Runs before the push, so that the depth counts the enclosing elements only: the root gets no
    // tab, its child one.
    m_state->BeginChildLine();
    m_state->pending += '<';
    m_state->pending += name;
    m_state->openElements.push_back(OpenElement{name});
}

void LowLevelXmlWriter::AddAttribute(const std::string& name, const std::string& value)
{
    // Simply appended at the end of the text, which is inside the start tag only while its bracket
    // is still missing.
    std::string& out = m_state->pending;
    out += ' ';
    out += name;
    out += "=\"";
    XmlEscape::Append(out, value, XmlEscape::Context::AttributeValue);
    out += '"';
    m_state->FlushWhenFull();
}

void LowLevelXmlWriter::AddAttribute(const std::string& name, const std::wstring& value)
{
    AddAttribute(name, String::WideToUtf8(value));
}

void LowLevelXmlWriter::AddValue(const std::string& text)
{
    if (m_state->openElements.empty())
        return;
    OpenElement& element = m_state->openElements.back();
    m_state->CloseStartTag(element);
    // Set for an empty text too, so the element ends as a pair of tags and not as an empty-element
    // tag.
    element.hasValue = true;
    XmlEscape::Append(m_state->pending, text, XmlEscape::Context::ElementText);
    m_state->FlushWhenFull();
}

void LowLevelXmlWriter::EndTag()
{
    std::vector<OpenElement>& open = m_state->openElements;
    if (open.empty())
        return;
    // A reference into the stack, so the pop has to stay last.
    const OpenElement& element = open.back();
    std::string& out = m_state->pending;
    if (element.hasChildren)
        m_state->WriteLineStart(open.size() - 1);
    if (element.hasChildren || element.hasValue) {
        out += "</";
        out += element.name;
        out += '>';
    } else {
        out += "/>";
    }
    open.pop_back();
}

void LowLevelXmlWriter::AddPropertyTag(const std::string& name, const std::string& value)
{
    if (name.empty() || value.empty())
        return;
    StartTag(name);
    AddValue(value);
    EndTag();
}

void LowLevelXmlWriter::AddPropertyTag(const std::string& name, const std::wstring& value)
{
    AddPropertyTag(name, String::LocalToUtf8(value));
}

void LowLevelXmlWriter::AddString(const std::string& text)
{
    // Leaves the stack alone: a root tag written this way adds no tab to the elements after it,
    // and a pending start tag stays unfinished.
    m_state->pending += text;
    m_state->FlushWhenFull();
}

void LowLevelXmlWriter::AddElementText(std::string_view xml)
{
    if (xml.empty())
        return;
    m_state->BeginChildLine();
    m_state->pending.append(xml);
}
