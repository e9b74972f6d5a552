#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "external/tinyxmlhelper/XmlInputGuard.h"

// Walks the elements of a whole document held in memory level by level, so that a reader of a
// document larger than a tree of it should be (TinyXML takes some 200 bytes a node) builds trees
// only of single elements: it enters the elements that hold many others (a GPX track and its
// segments) and takes each of the others as a tree of its own, dropped once read. The walk finds
// the elements TinyXML would find in the plain XML that XmlScanner accepts: a byte order mark, a
// declaration, comments and a document type declaration without internal subset before the
// root; elements, texts, comments and CDATA sections in it. Anything else ends the walk as
// failed, with the reason; so do the limits of XmlInputGuard, counted as the walk goes.
//
// Life: Start reads the root's start tag; then Next finds the next child of the current element
// (the root at first), and Enter makes that child the current element, or Take or Skip passes
// over it whole. Next answers false at the current element's end tag, and its parent is current
// again; false at the root's end ends the walk.
class XmlElementWalker
{
public:
    // bytes: the document, decoded and repaired as TinyXmlHelper prepares it; it must outlive
    // the walker.
    explicit XmlElementWalker(const std::string& bytes);

    // The root element with its attributes and no children; false when the document does not
    // begin as described above.
    bool Start(TiXmlElement& root);
    // The name of the next child element of the current element.
    bool Next(std::string& name);
    // Makes the child Next found the current element; false when it holds nothing (an
    // empty-element tag).
    bool Enter();
    // The child Next found as a tree of its own, and the tags and attributes it holds; false when
    // it holds more than maxNodes of them or is not plain.
    bool Take(TiXmlElement& element, size_t maxNodes, size_t& nodes);
    // Passes over the child Next found.
    bool Skip();

    bool Failed() const { return !m_failure.empty(); }
    // Why the walk failed, in English; empty while it has not.
    const std::string& GetFailure() const { return m_failure; }

private:
    bool ReadProlog();
    bool Fail(const std::string& reason);
    bool ScanChild(size_t maxNodes, size_t& nodes, size_t& after);
    bool FindEndOfCurrent(size_t open);

    const std::string& m_bytes;
    size_t m_pos = 0;
    // The bytes are prepared as UTF-8 (TinyXmlHelper), whatever the declaration says.
    TiXmlEncoding m_encoding = TIXML_ENCODING_UTF8;
    std::vector<std::string> m_open;  // the root and the elements entered below it
    // The child Next found: where it begins, where its start tag ends, its name.
    size_t m_child = 0;
    size_t m_childTagEnd = 0;
    bool m_childEmpty = false;
    size_t m_childAttributes = 0;
    std::string m_childName;
    XmlInputGuard::MarkupCounts m_counts;  // the crowded attributes of the whole walk
    std::string m_failure;
};
