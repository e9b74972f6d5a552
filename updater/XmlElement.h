#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

// An element of a small XML document read whole into memory: the updater's description is a
// few lines, and looking its values up by name is simpler than following a stream.
struct XmlElement
{
    QString name;
    // The character data directly inside the element; empty when it is only white space.
    QString text;
    std::map<QString, QString> attributes;
    std::vector<XmlElement> children;

    // The first child of that name (names match exactly); null when there is none.
    const XmlElement* Child(const QString& childName) const;
    // The first child's text; empty when there is no such child.
    QString ChildText(const QString& childName) const;
    // The attribute's value; empty when it is absent.
    QString Attribute(const QString& attributeName) const;

    // Reads the document's root element. False for bytes that are not well-formed XML, nest
    // deeper than MAX_DEPTH or exceed MAX_BYTES, so hostile input costs bounded memory.
    static bool Parse(const QByteArray& bytes, XmlElement& root);

    static constexpr int MAX_DEPTH = 32;
    static constexpr int MAX_BYTES = 1 << 20;
};
