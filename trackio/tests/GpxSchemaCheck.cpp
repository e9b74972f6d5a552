/*
 * Parses GPX text with TinyXML and judges it in two ways. Problems walks the tree from the root
 * with a Checker, which looks up the children an element may have in the tables below, hands the
 * namespace prefixes in scope down the recursion and gathers its messages in one list. Lost
 * flattens the original and the saved document into multisets of path=value strings, brings GPX
 * 1.0 paths to their GPX 1.1 places and numbers to a common form, and returns what the first set
 * has beyond the second. Both go through Parse first, since the walks need a root element.
 */
#include "GpxSchemaCheck.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include <tinyxml.h>

#include "core/String.h"
#include "core/TimeConv.h"

namespace GpxSchemaCheck {

namespace {

// Stands for no upper bound. It has to be ruled out before a count is compared, as the count of
// the first child is already above -1.
const int MANY = -1;

// One place in a sequence. The position in the vector is the order that is enforced, so moving an
// entry changes which documents pass.
struct Child
{
    const char* name;
    int most;
};

// The GPX 1.1 schema's sequences, as it writes them.
const std::map<std::string, std::vector<Child>>& Sequences()
{
    static const std::vector<Child> waypoint = {
        {"ele", 1},  {"time", 1},          {"magvar", 1}, {"geoidheight", 1}, {"name", 1},
        {"cmt", 1},  {"desc", 1},          {"src", 1},    {"link", MANY},     {"sym", 1},
        {"type", 1}, {"fix", 1},           {"sat", 1},    {"hdop", 1},        {"vdop", 1},
        {"pdop", 1}, {"ageofdgpsdata", 1}, {"dgpsid", 1}, {"extensions", 1}};
    // Routes and tracks share their first eight children and differ in the last one only, which
    // may repeat: rtept for rte, trkseg for trk.
    const auto withTail = [](const char* last) {
        return std::vector<Child>{{"name", 1}, {"cmt", 1},        {"desc", 1},
                                  {"src", 1},  {"link", MANY},    {"number", 1},
                                  {"type", 1}, {"extensions", 1}, {last, MANY}};
    };
    static const std::map<std::string, std::vector<Child>> sequences = {
        {"gpx", {{"metadata", 1}, {"wpt", MANY}, {"rte", MANY}, {"trk", MANY}, {"extensions", 1}}},
        {"metadata",
         {{"name", 1},
          {"desc", 1},
          {"author", 1},
          {"copyright", 1},
          {"link", MANY},
          {"time", 1},
          {"keywords", 1},
          {"bounds", 1},
          {"extensions", 1}}},
        {"author", {{"name", 1}, {"email", 1}, {"link", 1}}},
        {"copyright", {{"year", 1}, {"license", 1}}},
        {"link", {{"text", 1}, {"type", 1}}},
        {"wpt", waypoint},
        {"rtept", waypoint},
        {"trkpt", waypoint},
        {"rte", withTail("rtept")},
        {"trk", withTail("trkseg")},
        {"trkseg", {{"trkpt", MANY}, {"extensions", 1}}}};
    // The map is a static, so the reference stays valid while Children holds one of its vectors
    // through the recursion.
    return sequences;
}

// Elements that may hold no child elements, looked up by name alone wherever they stand. Email and
// bounds belong here because in GPX 1.1 they carry attributes only.
const std::set<std::string>& Simple()
{
    static const std::set<std::string> simple = {
        "name",          "desc",   "cmt",         "src",  "sym",     "type", "time",  "keywords",
        "ele",           "magvar", "geoidheight", "fix",  "sat",     "hdop", "vdop",  "pdop",
        "ageofdgpsdata", "dgpsid", "number",      "year", "license", "text", "email", "bounds"};
    return simple;
}

// Gives "ns3" for "ns3:hr" and an empty string for "trkpt", so an empty result means a name
// without a prefix.
std::string PrefixOf(const std::string& name)
{
    const size_t colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

void AddDeclared(const TiXmlElement& element, std::set<std::string>& declared)
{
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        // Cuts the six characters of "xmlns:" off, so xmlns:ns3 adds ns3. A plain xmlns declares
        // no prefix and is passed over.
        if (std::strncmp(a->Name(), "xmlns:", 6) == 0)
            declared.insert(a->Name() + 6);
    }
}

class Checker
{
public:
    std::vector<std::string> problems;

    // Takes the set of prefixes by value: what this element declares reaches its descendants but
    // not its siblings. The element's own declarations are added before its prefixes are checked,
    // as a declaration also holds for the element that carries it.
    void Element(const TiXmlElement& element, const std::string& path,
                 std::set<std::string> declared)
    {
        AddDeclared(element, declared);
        CheckPrefixes(element, path, declared);
        const std::string name = element.Value();
        if (name == "extensions") {
            Extensions(element, path, declared);
            return;
        }
        if (Simple().count(name) && element.FirstChildElement())
            problems.push_back(path + ": holds elements");
        // GetText returns null for an element without text; the empty string put in its place is
        // none of the choices, so an empty fix is reported.
        if (name == "fix" && !Fix(element.GetText() ? element.GetText() : ""))
            problems.push_back(path + ": no fix type");
        const auto sequence = Sequences().find(name);
        if (sequence != Sequences().end())
            Children(element, path, sequence->second, declared);
    }

private:
    static bool Fix(const std::string& text)
    {
        return text == "none" || text == "2d" || text == "3d" || text == "dgps" || text == "pps";
    }

    // Looks at the element's own name and its attribute names together. The prefixes xml and xmlns
    // are bound by XML itself and need no declaration.
    void CheckPrefixes(const TiXmlElement& element, const std::string& path,
                       const std::set<std::string>& declared)
    {
        std::vector<std::string> names = {element.Value()};
        for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
            names.push_back(a->Name());
        for (const std::string& name : names) {
            const std::string prefix = PrefixOf(name);
            if (!prefix.empty() && prefix != "xmlns" && prefix != "xml" && !declared.count(prefix))
                problems.push_back(path + ": prefix " + prefix + " is not declared");
        }
    }

    // Matches the children against the sequence in one pass. The index at is the place reached so
    // far and only moves forward; count is how many children in a row have matched that place.
    void Children(const TiXmlElement& element, const std::string& path,
                  const std::vector<Child>& sequence, const std::set<std::string>& declared)
    {
        size_t at = 0;
        int count = 0;
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const std::string name = child->Value();
            const std::string childPath = path + "/" + name;
            // The search starts at the current place, not at the beginning. In a trk with name,
            // desc, name, the desc moves at to 2, and the second name is then looked for from
            // there and not found.
            size_t next = at;
            while (next < sequence.size() && name != sequence[next].name)
                ++next;
            if (next == sequence.size()) {
                problems.push_back(childPath + ": not allowed there or out of order");
                // Neither at nor count changes, so the siblings that follow are judged as if this
                // child were absent. Its own content is not looked into.
                continue;
            }
            // Staying on the same place counts on, a new place starts at 1. Two ele in a row give
            // 1 and then 2, which is more than the 1 allowed; two wpt give the same counts but
            // have no bound.
            count = next == at ? count + 1 : 1;
            at = next;
            if (sequence[at].most != MANY && count > sequence[at].most)
                problems.push_back(childPath + ": more than allowed");
            Element(*child, childPath, declared);
        }
    }

    // Extensions hold elements of other namespaces only; their content is theirs.
    void Extensions(const TiXmlElement& element, const std::string& path,
                    const std::set<std::string>& declared)
    {
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            const std::string childPath = path + "/" + child->Value();
            // A child without a prefix takes the default namespace in force, unless it sets one of
            // its own with xmlns.
            if (PrefixOf(child->Value()).empty() && !child->Attribute("xmlns"))
                problems.push_back(childPath + ": an extension in GPX's namespace");
            ExtensionPrefixes(*child, childPath, declared);
        }
    }

    // Goes down the whole extension but checks prefixes only, as the tables say nothing about
    // foreign elements. The set is copied at each level for the same scoping as in Element.
    void ExtensionPrefixes(const TiXmlElement& element, const std::string& path,
                           std::set<std::string> declared)
    {
        AddDeclared(element, declared);
        CheckPrefixes(element, path, declared);
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            ExtensionPrefixes(*child, path + "/" + child->Value(), declared);
    }
};

// ---- what a save lost ----

std::string Trimmed(const char* text)
{
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    // For "  a b " the first index is 2 and the last 4, so three characters remain: the white
    // space inside stays.
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// The value as the writer keeps it, where the writer writes it itself. A speed or azimuth,
// kept in a float and written with one decimal, only has to be there.
std::string Normalized(const std::string& key, const std::string& value)
{
    static const std::map<std::string, int> decimals = {
        {"@lat", 6},    {"@lon", 6},    {"@minlat", 6}, {"@minlon", 6},
        {"@maxlat", 6}, {"@maxlon", 6}, {"ele", 2}};
    const size_t slash = key.find_last_of('/');
    // The rule is chosen by the last part of the path: "trk/trkseg/trkpt/@lat" gives "@lat", and a
    // key without a slash is taken whole.
    const std::string last = key.substr(slash == std::string::npos ? 0 : slash + 1);
    double number = 0;
    const auto found = decimals.find(last);
    // A negative zero compares equal to 0 and is replaced by it, so that its sign does not make
    // two equal values differ. A value that is no number falls through and is compared as text.
    if (found != decimals.end() && String::ParseDouble(value, number))
        return String::FtoaA(number == 0 ? 0 : number, found->second);
    // Dilutions are kept in tenths, rounded half away from zero.
    if ((last == "hdop" || last == "vdop" || last == "pdop") && String::ParseDouble(value, number))
        return String::FtoaA(std::floor(number * 10 + 0.5) / 10, 1);
    if (last == "@speed" || last == "@azimuth")
        return "*";
    if (last == "time") {
        // Comparing seconds instead of the text lets two spellings of the same moment match.
        const double seconds = TimeConv::FromXmlTime(value).GetAbsSeconds();
        return String::FtoaA(std::round(seconds * 1000) / 1000, 3);
    }
    return value;
}

// Collects the values of one document as "path=value" strings, with the root's name left out of
// the paths. A multiset, because equal leaves, such as two points of the same height, have to be
// counted and not merged.
class Leaves
{
public:
    explicit Leaves(bool version10) : m_version10(version10) {}

    std::multiset<std::string> found;

    void Root(const TiXmlElement& root)
    {
        for (const TiXmlElement* child = root.FirstChildElement(); child;
             child = child->NextSiblingElement())
            Element(*child, TopPath(child->Value()), "gpx");
    }

private:
    // Gives the GPX 1.1 place of a child of the root. A GPX 1.0 name becomes metadata/name, and
    // its author, a plain text there, becomes the name inside the metadata's author.
    std::string TopPath(const std::string& name) const
    {
        static const std::set<std::string> metadata10 = {"name", "desc", "time", "keywords",
                                                         "bounds"};
        if (m_version10 && metadata10.count(name))
            return "metadata/" + name;
        if (m_version10 && name == "author")
            return "metadata/author/name";
        return name;
    }

    // An empty value is no leaf, so an element that merely holds others adds nothing and cannot be
    // reported as lost.
    void Add(const std::string& key, const std::string& value)
    {
        if (!value.empty())
            found.insert(key + "=" + Normalized(key, value));
    }

    // Handles the GPX 1.0 special cases first, each ending in a return so that the element is not
    // added a second time under its old path. What remains adds its attributes, its text and then
    // its children.
    void Element(const TiXmlElement& element, const std::string& path, const std::string& parent)
    {
        const std::string name = element.Value();
        const std::string text = Trimmed(element.GetText());
        const bool point = parent == "trkpt";
        if (m_version10 && !PrefixOf(name).empty() &&
            name.find("extensions") == std::string::npos && parent != "extensions" &&
            path.find("/extensions/") == std::string::npos) {
            // GPX 1.0's elements of other namespaces go into the extensions.
            const size_t slash = path.find_last_of('/');
            const std::string base = slash == std::string::npos ? "" : path.substr(0, slash + 1);
            // Passing "extensions" as the parent keeps the condition above from moving the same
            // element again.
            Element(element, base + "extensions/" + name, "extensions");
            return;
        }
        if (m_version10 && (name == "course" || name == "speed")) {
            if (point) {
                const std::string base = path.substr(0, path.find_last_of('/'));
                Add(base + "/extensions/brv:gps/@" + (name == "course" ? "azimuth" : "speed"),
                    text);
            }
            return;
        }
        // At the root the path is just "url"; with no slash to cut at, substr returns it whole,
        // which is how the root's link is told from that of a point. There "wpt/url" becomes
        // "wpt/link/@href".
        if (m_version10 && (name == "url" || name == "urlname")) {
            const std::string base = path.substr(0, path.find_last_of('/'));
            const std::string link = (base == "url" || base == "urlname" || base.empty())
                                         ? "metadata/link"
                                         : base + "/link";
            Add(link + (name == "url" ? "/@href" : "/text"), text);
            return;
        }
        if (m_version10 && name == "email" && parent == "gpx") {
            // GPX 1.1 splits the address at the @ into two attributes. Without an @ the whole text
            // becomes the id and the domain stays empty, which Add drops.
            const size_t at = text.find('@');
            Add("metadata/author/email/@id", text.substr(0, at));
            Add("metadata/author/email/@domain",
                at == std::string::npos ? "" : text.substr(at + 1));
            return;
        }
        for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
            if (std::strncmp(a->Name(), "xmlns", 5) != 0)
                Add(path + "/@" + a->Name(), Trimmed(a->Value()));
        }
        Add(path, text);
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            Element(*child, path + "/" + child->Value(), name);
    }

    bool m_version10;
};

// Also fails when there is no root element, so callers may use RootElement() without a check of
// their own.
bool Parse(const std::string& xml, TiXmlDocument& document)
{
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error() && document.RootElement();
}

}  // namespace

std::vector<std::string> Problems(const std::string& xml)
{
    TiXmlDocument document;
    if (!Parse(xml, document))
        return {std::string("not XML: ") + document.ErrorDesc()};
    Checker checker;
    const TiXmlElement& root = *document.RootElement();
    // A wrong root is reported but does not end the check. Each attribute is tested for null
    // before a string is made of it.
    if (std::string(root.Value()) != "gpx" || !root.Attribute("creator") ||
        std::string(root.Attribute("version") ? root.Attribute("version") : "") != "1.1")
        checker.problems.push_back("the root is no GPX 1.1 root");
    // Starts with no prefix declared. A root of another name has no sequence, so its children are
    // not visited.
    checker.Element(root, "gpx", {});
    return checker.problems;
}

std::vector<std::string> Lost(const std::string& original, const std::string& saved)
{
    TiXmlDocument before, after;
    if (!Parse(original, before) || !Parse(saved, after))
        return {"not XML"};
    const char* version = before.RootElement()->Attribute("version");
    Leaves was(version && std::string(version) == "1.0");
    was.Root(*before.RootElement());
    // The saved document is read by the GPX 1.1 rules whatever the original was, since the
    // original's paths have already been brought to that form.
    Leaves is(false);
    is.Root(*after.RootElement());
    std::vector<std::string> lost;
    for (const std::string& leaf : was.found) {
        // Each saved leaf can answer for one original leaf only: erasing by iterator removes that
        // single entry, where erasing by value would remove all equal ones. Two equal values saved
        // as one therefore give one loss.
        const auto match = is.found.find(leaf);
        if (match == is.found.end())
            lost.push_back(leaf);
        else
            is.found.erase(match);
    }
    return lost;
}

}  // namespace GpxSchemaCheck
