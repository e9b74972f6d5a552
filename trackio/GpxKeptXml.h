#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "gpsdata/GpxRecords.h"
#include "trackbase/KeptElements.h"
#include "trackio/GpxSchemaOrder.h"

// Turns the parts of a GPX document that the program keeps without reading into GPX 1.1 text,
// whatever the document's version:
// - GPX 1.0's url and urlname become a link; course and speed, which GPX 1.1 does not have,
//   are left out (a track point's are read into its values);
// - elements of other namespaces, which GPX 1.0 allows at the end of its elements, and names
//   GPX does not know go into the parent's "extensions";
// - the children of waypoints and routes come in GPX 1.1's order;
// - a prefix that the writer binds to another namespace than the document did is renamed, and
//   the document's other namespace declarations are listed for the written root.
// Texts and attribute values are escaped as the writer escapes its own; comments, processing
// instructions and the white space between elements are left out. Constant after construction,
// so threads may share one.
class GpxKeptXml
{
public:
    // Whether a reader takes the element itself, so that it is not kept.
    using Taken = std::function<bool(const TiXmlElement& element)>;

    // From the document's root element (its namespace declarations) and its version.
    GpxKeptXml(const TiXmlElement& root, Gpx::Version version);

    Gpx::Version GetVersion() const { return m_version; }
    // Prefix and URI of each declaration the written root needs for the kept text.
    const std::vector<std::pair<std::string, std::string>>& GetNamespaces() const
    {
        return m_declared;
    }

    // Adds to kept every child of parent that taken does not take, at its rank among a parent of
    // that kind; the children of its "extensions" at IN_EXTENSIONS, unless extensionTaken takes
    // them.
    void KeepChildren(const TiXmlElement& parent, GpxSchemaOrder::Parent kind, const Taken& taken,
                      KeptElements& kept, const Taken& extensionTaken = nullptr) const;
    // The element as it stands, its names' prefixes renamed where needed.
    std::string Verbatim(const TiXmlElement& element) const;
    // The same without the children that dropped takes; empty when no child element is left.
    std::string VerbatimWithout(const TiXmlElement& element, const Taken& dropped) const;
    // A waypoint, route point or route in GPX 1.1's form.
    std::string Converted(const TiXmlElement& element, GpxSchemaOrder::Parent kind) const;
    // Prefix and URI of each "xmlns:" declaration of the element, appended to declarations.
    static void AddDeclarations(const TiXmlElement& element,
                                std::vector<std::pair<std::string, std::string>>& declarations);
    // The kept element with those of the declarations whose prefix it uses added to its start
    // tag: for what a point keeps, whose own start tag is not written back.
    static std::string WithDeclarations(
        std::string_view xml, const std::vector<std::pair<std::string, std::string>>& declarations);
    // Kept elements of a parent of that kind in their order, the extensions' children wrapped in
    // one "extensions", appended to out.
    static void AppendInOrder(const KeptElements& kept, GpxSchemaOrder::Parent kind,
                              std::string& out);

private:
    std::string MappedName(const char* name) const;
    void AppendStartTag(const TiXmlElement& element, std::string& out) const;
    void AppendVerbatim(const TiXmlElement& element, const Taken& dropped, std::string& out) const;
    std::string LinkFrom10(const TiXmlElement& parent, const TiXmlElement& url) const;
    void KeepChild(const TiXmlElement& parent, const TiXmlElement& child,
                   GpxSchemaOrder::Parent kind, KeptElements& kept) const;

    Gpx::Version m_version;
    std::vector<std::pair<std::string, std::string>> m_declared;
    std::vector<std::pair<std::string, std::string>> m_renamed;  // document prefix, written one
};
