#include "core/LowLevelXmlWriter.h"

#include <deque>
#include <fstream>

#include "core/LocalPath.h"
#include "core/String.h"
#include "core/XmlEscape.h"

namespace {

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
    std::ofstream output;
    std::deque<OpenElement> openElements;
    // Set by a successful Close, so that the writer still tells the truth afterwards.
    bool closedCleanly = false;

    void WriteLineStart()
    {
        output << '\n';
        for (size_t i = 0; i < openElements.size(); ++i)
            output << '\t';
    }

    void CloseStartTag(OpenElement& element)
    {
        if (!element.startTagClosed) {
            output << '>';
            element.startTagClosed = true;
        }
    }
};

LowLevelXmlWriter::LowLevelXmlWriter() : m_state(new State) {}

LowLevelXmlWriter::~LowLevelXmlWriter()
{
    delete m_state;
}

bool LowLevelXmlWriter::OpenFile(const std::wstring& path)
{
    if (path.empty())
        return false;
    if (m_state->output.is_open())
        m_state->output.close();
    m_state->openElements.clear();
    m_state->closedCleanly = false;
    m_state->output.clear();
    m_state->output.open(LocalPath::FromWide(path),
                         std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_state->output.is_open())
        return false;
    m_state->filePath = path;
    return true;
}

bool LowLevelXmlWriter::IsOpened() const
{
    return m_state->output.is_open();
}

bool LowLevelXmlWriter::IsErrorFlagSet() const
{
    if (!m_state->output.is_open())
        return !m_state->closedCleanly;
    // Without the flush the last block would still sit in the buffer and a full disk would
    // only show when the file is closed.
    m_state->output.flush();
    return m_state->output.fail();
}

bool LowLevelXmlWriter::Close()
{
    if (!m_state->output.is_open())
        return m_state->closedCleanly;
    m_state->output.flush();
    m_state->output.close();
    m_state->closedCleanly = !m_state->output.fail();
    m_state->openElements.clear();
    return m_state->closedCleanly;
}

std::wstring LowLevelXmlWriter::GetFilePath() const
{
    return m_state->filePath;
}

void LowLevelXmlWriter::AddHeader()
{
    m_state->output << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void LowLevelXmlWriter::StartTag(const std::string& name)
{
    if (!m_state->openElements.empty()) {
        OpenElement& parent = m_state->openElements.back();
        m_state->CloseStartTag(parent);
        parent.hasChildren = true;
    }
    m_state->WriteLineStart();
    m_state->output << '<' << name;
    m_state->openElements.push_back(OpenElement{name});
}

void LowLevelXmlWriter::AddAttribute(const std::string& name, const std::string& value)
{
    m_state->output << ' ' << name << "=\"";
    XmlEscape::Write(m_state->output, value, XmlEscape::Context::AttributeValue);
    m_state->output << '"';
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
    element.hasValue = true;
    XmlEscape::Write(m_state->output, text, XmlEscape::Context::ElementText);
}

void LowLevelXmlWriter::EndTag()
{
    if (m_state->openElements.empty())
        return;
    const OpenElement element = m_state->openElements.back();
    m_state->openElements.pop_back();
    if (element.hasChildren) {
        m_state->WriteLineStart();
        m_state->output << "</" << element.name << '>';
    } else if (!element.hasValue) {
        m_state->output << "/>";
    } else {
        m_state->output << "</" << element.name << '>';
    }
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
    m_state->output << text;
}
