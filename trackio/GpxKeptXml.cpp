/*
 * Rewrites the elements a reader did not take as GPX 1.1 text. The constructor settles which
 * prefixes must be renamed, and the start tags and end tags it writes apply that through
 * MappedName. KeepChildren walks a parent and KeepChild gives each child a rank and a text, either
 * verbatim or, for waypoints and routes, through Converted, which calls KeepChildren again one
 * level down. AppendInOrder later turns the ranked pieces back into one run of XML. Nothing
 * changes after construction, so the const methods share only the two prefix lists.
 */
#include "trackio/GpxKeptXml.h"

#include <algorithm>
#include <cstring>

#include "core/XmlEscape.h"
#include "trackio/GpxNamespaces.h"

namespace {

using GpxSchemaOrder::Parent;

// GPX 1.0 elements without a place in GPX 1.1 (a track point's are read into its values).
bool IsDropped10(const char* name)
{
    return std::strcmp(name, "course") == 0 || std::strcmp(name, "speed") == 0;
}

bool HasPrefix(const char* name)
{
    return std::strchr(name, ':') != nullptr;
}

// A child that is itself a waypoint or a route; -1 for any other.
int ChildKind(Parent parent, const char* name)
{
    // Decides where the recursion goes on: a root's "rte" is converted as a route, and its "rtept"
    // children in turn as waypoints. An element answered with -1 is copied verbatim, its children
    // in the order they had.
    if (parent == GpxSchemaOrder::ROOT && std::strcmp(name, "wpt") == 0)
        return GpxSchemaOrder::WAYPOINT;
    if (parent == GpxSchemaOrder::ROOT && std::strcmp(name, "rte") == 0)
        return GpxSchemaOrder::ROUTE;
    if (parent == GpxSchemaOrder::ROUTE && std::strcmp(name, "rtept") == 0)
        return GpxSchemaOrder::WAYPOINT;
    return -1;
}

std::string ChildText(const TiXmlElement& parent, const char* name)
{
    // A missing child, an empty one, or one whose first node is not text all give the empty
    // string.
    const TiXmlElement* child = parent.FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

void AppendEscaped(std::string& out, const char* text, XmlEscape::Context context)
{
    XmlEscape::Append(out, text ? text : "", context);
}

}  // namespace

// Compares each prefix the document's root declares with the one the writer binds. The same URI
// needs nothing, an unknown prefix is listed as it is, and a clash is listed under a new name.
GpxKeptXml::GpxKeptXml(const TiXmlElement& root, Gpx::Version version) : m_version(version)
{
    std::vector<std::pair<std::string, std::string>> declared;
    AddDeclarations(root, declared);
    const auto isDeclared = [&declared](const std::string& prefix) {
        for (const auto& entry : declared) {
            if (entry.first == prefix)
                return true;
        }
        return false;
    };
    for (const auto& [prefix, uri] : declared) {
        const std::string written = GpxNamespaces::WrittenUri(prefix);
        if (written == uri)
            continue;
        std::string name = prefix;
        // If the document binds "gpxx" to a foreign URI, "gpxx" itself is refused because it is
        // declared, then "gpxx2" is tried, and "gpxx3" if the document declares "gpxx2" too.
        // Testing both the document's prefixes and the writer's keeps the new name from capturing
        // either's elements.
        if (!written.empty()) {
            // The writer binds this prefix to a namespace of its own: the document's gets a
            // name no declaration uses.
            for (int n = 2; isDeclared(name) || !GpxNamespaces::WrittenUri(name).empty(); ++n)
                name = prefix + std::to_string(n);
            m_renamed.emplace_back(prefix, name);
        }
        m_declared.emplace_back(name, uri);
    }
}

std::string GpxKeptXml::MappedName(const char* name) const
{
    const char* colon = std::strchr(name, ':');
    // The colon stays with the local part: with "gpxx" renamed to "gpxx2", "gpxx:Color" becomes
    // "gpxx2" followed by ":Color". Names without a colon pass unchanged.
    if (colon && !m_renamed.empty()) {
        const std::string prefix(name, static_cast<size_t>(colon - name));
        for (const auto& entry : m_renamed) {
            if (entry.first == prefix)
                return entry.second + colon;
        }
    }
    return name;
}

// Leaves the tag open, without '>' or "/>", since the caller knows only later whether any content
// follows.
void GpxKeptXml::AppendStartTag(const TiXmlElement& element, std::string& out) const
{
    out += '<';
    out += MappedName(element.Value());
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        out += ' ';
        out += MappedName(a->Name());
        out += "=\"";
        AppendEscaped(out, a->Value(), XmlEscape::Context::AttributeValue);
        out += '"';
    }
}

void GpxKeptXml::AppendVerbatim(const TiXmlElement& element, const Taken& dropped,
                                std::string& out) const
{
    AppendStartTag(element, out);
    bool content = false;
    for (const TiXmlNode* node = element.FirstChild(); node; node = node->NextSibling()) {
        const TiXmlElement* child = node->ToElement();
        const TiXmlText* text = node->ToText();
        if (!child && !text)
            continue;  // comments, declarations, unknown nodes
        // Only direct children are tested against dropped; the recursion below passes null, so
        // whatever is kept is kept whole.
        if (child && dropped && dropped(*child))
            continue;
        // The start tag is closed at the first node really written. An element whose children were
        // all dropped or were comments therefore ends as "/>".
        if (!content)
            out += '>';
        content = true;
        if (child)
            AppendVerbatim(*child, nullptr, out);
        else
            AppendEscaped(out, text->Value(), XmlEscape::Context::ElementText);
    }
    if (!content) {
        out += "/>";
        return;
    }
    out += "</";
    out += MappedName(element.Value());
    out += '>';
}

std::string GpxKeptXml::Verbatim(const TiXmlElement& element) const
{
    std::string out;
    AppendVerbatim(element, nullptr, out);
    return out;
}

// Looks for a surviving child before writing, so that no empty shell is kept; text alone does not
// count as something left. Unlike elsewhere, dropped must hold a function here, as it is called
// without a test.
std::string GpxKeptXml::VerbatimWithout(const TiXmlElement& element, const Taken& dropped) const
{
    bool anyLeft = false;
    for (const TiXmlElement* child = element.FirstChildElement(); child && !anyLeft;
         child = child->NextSiblingElement())
        anyLeft = !dropped(*child);
    if (!anyLeft)
        return std::string();
    std::string out;
    AppendVerbatim(element, dropped, out);
    return out;
}

std::string GpxKeptXml::Converted(const TiXmlElement& element, Parent kind) const
{
    // The children are collected by rank first and then written sorted, because GPX 1.1 prescribes
    // their sequence. Text standing directly in the element is not carried over, since only child
    // elements are visited.
    KeptElements children;
    KeepChildren(element, kind, nullptr, children);
    std::string out;
    AppendStartTag(element, out);
    if (children.IsEmpty())
        return out += "/>";
    out += '>';
    AppendInOrder(children, kind, out);
    out += "</";
    out += element.Value();  // wpt, rtept or rte: no prefix
    return out += '>';
}

void GpxKeptXml::AddDeclarations(const TiXmlElement& element,
                                 std::vector<std::pair<std::string, std::string>>& declarations)
{
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        // The default namespace, plain "xmlns", does not match, and a bare "xmlns:" with nothing
        // after it is passed over.
        if (std::strncmp(a->Name(), "xmlns:", 6) == 0 && a->Name()[6] != '\0')
            declarations.emplace_back(a->Name() + 6, a->Value());
    }
}

std::string GpxKeptXml::WithDeclarations(
    std::string_view xml, const std::vector<std::pair<std::string, std::string>>& declarations)
{
    std::string out(xml);
    // The search starts at 1 to step over '<'. In "<a:b>1</a:b>" it stops at 4, and the result is
    // <a:b xmlns:a="u">1</a:b> for a prefix a bound to u.
    const size_t nameEnd = std::min(out.find_first_of(" />", 1), out.size());
    // Attribute values are escaped, so the start tag ends at the first '>'.
    const std::string_view startTag = std::string_view(out).substr(0, out.find('>'));
    std::string added;
    for (const auto& [prefix, uri] : declarations) {
        // Looks through the whole text, so prefixes of nested elements and attributes count. A
        // chance match inside a text only adds a declaration nobody needs.
        const bool used = out.find("<" + prefix + ":") != std::string::npos ||
                          out.find(" " + prefix + ":") != std::string::npos;
        // An attribute may stand only once in a tag, so a prefix the start tag already binds is
        // left alone, and of two declarations of one prefix the first wins.
        if (!used || startTag.find(" xmlns:" + prefix + "=") != std::string_view::npos ||
            added.find(" xmlns:" + prefix + "=") != std::string::npos)
            continue;
        added += " xmlns:" + prefix + "=\"";
        XmlEscape::Append(added, uri, XmlEscape::Context::AttributeValue);
        added += '"';
    }
    return out.insert(nameEnd, added);
}

void GpxKeptXml::AppendInOrder(const KeptElements& kept, Parent kind, std::string& out)
{
    std::vector<std::pair<unsigned, std::string_view>> elements;
    // Only views are collected, so the text they point to must stay unchanged until the last
    // append below.
    kept.ForEach(
        0, GpxSchemaOrder::IN_EXTENSIONS,
        [&elements](unsigned rank, std::string_view xml) { elements.emplace_back(rank, xml); });
    // The sort must be stable: elements of equal rank, such as several links, keep the order in
    // which ForEach gave them.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The extensions' children go as one "extensions" where the parent has it.
    const unsigned extensions = GpxSchemaOrder::ExtensionsRank(kind);
    const auto append = [&](unsigned from, unsigned to) {
        for (const auto& [rank, xml] : elements) {
            if (rank >= from && rank <= to)
                out.append(xml);
        }
    };
    // Three passes: the ranks before "extensions", then the wrapped children, then the ranks the
    // schema puts after it.
    append(0, extensions - 1);
    // IN_EXTENSIONS is the highest rank asked for, so after sorting a look at the last element
    // tells whether there are any; without them no empty "extensions" is written.
    if (!elements.empty() && elements.back().first == GpxSchemaOrder::IN_EXTENSIONS) {
        out += "<extensions>";
        append(GpxSchemaOrder::IN_EXTENSIONS, GpxSchemaOrder::IN_EXTENSIONS);
        out += "</extensions>";
    }
    append(extensions + 1, GpxSchemaOrder::IN_EXTENSIONS - 1);
}

// Joins two sibling elements: url "u" with urlname "n" gives <link href="u"><text>n</text></link>.
// Without a urlname the link closes at once.
std::string GpxKeptXml::LinkFrom10(const TiXmlElement& parent, const TiXmlElement& url) const
{
    std::string out = "<link href=\"";
    AppendEscaped(out, url.GetText(), XmlEscape::Context::AttributeValue);
    out += '"';
    const std::string name = ChildText(parent, "urlname");
    if (name.empty())
        return out += "/>";
    out += "><text>";
    XmlEscape::Append(out, name, XmlEscape::Context::ElementText);
    return out += "</text></link>";
}

void GpxKeptXml::KeepChildren(const TiXmlElement& parent, Parent kind, const Taken& taken,
                              KeptElements& kept, const Taken& extensionTaken) const
{
    for (const TiXmlElement* child = parent.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (taken && taken(*child))
            continue;
        // The "extensions" element is opened rather than kept, so that its children and the
        // parent's foreign elements end up at one rank and are wrapped together again by
        // AppendInOrder.
        if (std::strcmp(child->Value(), "extensions") != 0) {
            KeepChild(parent, *child, kind, kept);
            continue;
        }
        for (const TiXmlElement* inner = child->FirstChildElement(); inner;
             inner = inner->NextSiblingElement()) {
            if (!extensionTaken || !extensionTaken(*inner))
                kept.Add(GpxSchemaOrder::IN_EXTENSIONS, Verbatim(*inner));
        }
    }
}

// The order of the tests matters. Prefixed names go first, as they belong to the extensions
// whatever their local name. The GPX 1.0 cases come before the rank lookup, or "course" and
// "speed" would fall through to the last branch and be kept as extensions.
void GpxKeptXml::KeepChild(const TiXmlElement& parent, const TiXmlElement& child, Parent kind,
                           KeptElements& kept) const
{
    const char* name = child.Value();
    const bool version10 = m_version == Gpx::VERSION_1_0;
    if (HasPrefix(name)) {
        kept.Add(GpxSchemaOrder::IN_EXTENSIONS, Verbatim(child));
    } else if (version10 && std::strcmp(name, "url") == 0) {
        // Where the parent has no place for a link, the url is dropped.
        const int rank = GpxSchemaOrder::Rank(kind, "link");
        if (rank >= 0)
            kept.Add(static_cast<unsigned>(rank), LinkFrom10(parent, child));
    } else if (version10 && (std::strcmp(name, "urlname") == 0 || IsDropped10(name))) {
        // the link's text, or without a place
    } else if (const int rank = GpxSchemaOrder::Rank(kind, name); rank >= 0) {
        const int childKind = ChildKind(kind, name);
        kept.Add(static_cast<unsigned>(rank), childKind >= 0
                                                  ? Converted(child, static_cast<Parent>(childKind))
                                                  : Verbatim(child));
    } else {
        kept.Add(GpxSchemaOrder::IN_EXTENSIONS, Verbatim(child));
    }
}
