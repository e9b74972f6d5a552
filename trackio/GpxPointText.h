#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// One "trkpt" element read straight from its text, without a TinyXML tree: its elements, each
// with its attributes and its leading text, in flat tables that Parse refills for every point.
//
// Parse takes the text of one whole element as XmlScanner::Element found it, and accepts only
// what it reads exactly as TinyXML does with white space kept: printable ASCII, tab, LF and CR;
// no entity or character reference, comment, CDATA section or processing instruction; no
// element with more than MAX_ATTRIBUTES attributes or with one attribute twice. Anything else
// answers false, and the caller parses the element with TinyXML, which gives the same result
// or the same failure as before. Element 0 is the "trkpt" itself.
class GpxPointText
{
public:
    static constexpr int NONE = -1;

    bool Parse(const char* begin, const char* end);

    // The first child element of that name, or NONE.
    int FirstChild(int parent, std::string_view name) const;
    // The first child element of any name, and the element after one; NONE where there is none.
    int FirstChild(int parent) const
    {
        return parent == NONE ? NONE : m_elements[parent].firstChild;
    }
    int NextSibling(int element) const { return m_elements[element].nextSibling; }
    std::string_view Name(int element) const { return m_elements[element].name; }
    // As TiXmlElement::GetText: the element's first node when that is a text not all white
    // space, kept as it stands; false when the element is NONE or starts with no such text.
    bool Text(int element, std::string_view& text) const;
    // False when the element is NONE or has no attribute of that name.
    bool Attribute(int element, std::string_view name, std::string_view& value) const;

private:
    // Beyond this, looking for a repeated name would cost more than a TinyXML parse.
    static constexpr size_t MAX_ATTRIBUTES = 16;

    struct Element
    {
        std::string_view name;
        int firstChild = NONE;
        int lastChild = NONE;
        int nextSibling = NONE;
        uint32_t attributesBegin = 0;
        uint32_t attributesEnd = 0;
        bool anyNode = false;  // a child element or a text not all white space came
        bool hasText = false;
        std::string_view text;
    };
    struct Attr
    {
        std::string_view name;
        std::string_view value;
    };

    bool ParseStartTag(const char*& p, const char* end, int parent, bool& empty);
    bool ParseAttribute(const char*& p, const char* end, Element& element);
    void AddText(int element, const char* begin, const char* end);

    std::vector<Element> m_elements;
    std::vector<Attr> m_attributes;
    std::vector<int> m_open;
};
