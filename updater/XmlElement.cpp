/*
 * Turns the bytes of an XML document into a tree of elements and looks values up in it by name.
 * Parse finds the root, and ReadElement then calls itself for each child, every call consuming the
 * stream up to its own end tag.
 */
#include "updater/XmlElement.h"

#include <QXmlStreamReader>

namespace {

// Reads the children and text of the element whose start the reader has just passed.
bool ReadElement(QXmlStreamReader& reader, XmlElement& element, int depth)
{
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.attributes.emplace(attribute.qualifiedName().toString(),
                                   attribute.value().toString());
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                // The root has depth 0, so depths 0 to 31 are accepted and a 33rd level is refused
                // before the recursion goes deeper.
                if (depth + 1 >= XmlElement::MAX_DEPTH)
                    return false;
                element.children.emplace_back();
                element.children.back().name = reader.qualifiedName().toString();
                if (!ReadElement(reader, element.children.back(), depth + 1))
                    return false;
                break;
            case QXmlStreamReader::Characters:
                // Text can arrive in pieces around child elements: "a<b/>c" gives "ac".
                element.text += reader.text();
                break;
            case QXmlStreamReader::EndElement:
                // Only text that is blank throughout is dropped; " 2x" keeps its leading blank.
                if (element.text.trimmed().isEmpty())
                    element.text.clear();
                return true;
            default:
                break;
        }
    }
    // Reached when the input ends or turns malformed before the element's end tag.
    return false;
}

}  // namespace

const XmlElement* XmlElement::Child(const QString& childName) const
{
    for (const XmlElement& child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

QString XmlElement::ChildText(const QString& childName) const
{
    const XmlElement* child = Child(childName);
    return child ? child->text : QString();
}

QString XmlElement::Attribute(const QString& attributeName) const
{
    auto found = attributes.find(attributeName);
    return found == attributes.end() ? QString() : found->second;
}

bool XmlElement::Parse(const QByteArray& bytes, XmlElement& root)
{
    // Clears what an earlier parse left; after a false return the root may still hold part of a
    // tree.
    root = XmlElement();
    if (bytes.size() > MAX_BYTES)
        return false;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        root.name = reader.qualifiedName().toString();
        if (!ReadElement(reader, root, 0))
            return false;
        // The rest must be well-formed too: a document cut short or followed by junk is no
        // complete description.
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }
    return false;
}
