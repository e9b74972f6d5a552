#pragma once

#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

// A TinyXML document parsed from text, for tests that read elements directly.
class XmlTestDocument
{
public:
    explicit XmlTestDocument(const std::string& text)
    {
        TiXmlBase::SetCondenseWhiteSpace(false);
        m_document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_FALSE(m_document.Error()) << m_document.ErrorDesc() << "\n" << text;
    }

    TiXmlElement* Root() { return m_document.RootElement(); }
    TiXmlHandle RootHandle() { return TiXmlHandle(m_document.RootElement()); }

private:
    TiXmlDocument m_document;
};
