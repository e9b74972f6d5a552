/*
 * Drives XmlElementWalker over small documents and compares a text trace of the walk with the
 * expected one. Start must succeed first; after that Next offers one child element at a time, and
 * the name decides whether it is entered, skipped or taken whole as a TiXmlElement. A failure does
 * not stop the trace at once: the open levels are closed, and the reason is read at the end. The
 * last test runs the same walk over large generated documents to reach the limits on depth and on
 * attributes.
 */
#include <string>

#include <gtest/gtest.h>

#include "external/tinyxmlhelper/XmlElementWalker.h"

namespace {

// The walk of a document as text: entered elements open "(", taken ones give their name and
// their first attribute's value, skipped ones "-" and their name; ")" closes an element.
std::string Walk(const std::string& document, std::string& failure)
{
    XmlElementWalker walker(document);
    TiXmlElement root("");
    if (!walker.Start(root)) {
        failure = walker.GetFailure();
        return "";
    }
    std::string text = root.ValueStr() + "(";
    std::string name;
    // Counts the levels still open, beginning with the root. Next returns false at the end of a
    // level and also after a failure, so each open level is closed and the loop ends: the "cut"
    // row stops inside "in" and still gives "in())".
    int depth = 1;
    while (depth > 0) {
        if (!walker.Next(name)) {
            text += ")";
            --depth;
            continue;
        }
        if (name == "in") {
            // An empty <in/> has no level to enter, so Enter returns false and depth must stay as
            // it is. The comma expression raises depth only on success.
            text += walker.Enter() ? (++depth, "in(") : "in[] ";
        } else if (name == "skip") {
            walker.Skip();
            text += "-skip ";
        } else {
            TiXmlElement element("");
            size_t nodes = 0;
            // At most 6 tags and attributes are allowed. <p v='1'><q/></p> counts 4: two tags of
            // p, its attribute and q. The row with four children reaches 7 and is refused.
            if (walker.Take(element, 6, nodes)) {
                const char* value = element.Attribute("v");
                text += element.ValueStr() + "=" + (value ? value : "") + "/" +
                        std::to_string(nodes) + " ";
            }
        }
    }
    failure = walker.GetFailure();
    return text;
}

TEST(XmlElementWalker, WalksAsTheParserReadsAndFailsWithAReason)
{
    const struct
    {
        const char* label;
        std::string document;
        std::string walk;
        const char* failure;  // a part of the reason, "" when the walk succeeds
    } rows[] = {
        {"levels", "<r a='1'><p v='1'><q/></p><in><p v='2'/><in/><skip><x/></skip></in></r>",
         "r(p=1/4 in(p=2/2 in[] -skip ))", ""},
        {"prolog, comments, texts and cdata",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><!DOCTYPE r>\n<r>text<!-- <p v='x'/> -->"
         "<![CDATA[<p v='y'/>]]><p v='3'>a &amp; b</p></r>trailing",
         "r(p=3/3 )", ""},
        {"an empty root", "<r/>", "r()", ""},
        {"an element of more than the nodes allowed", "<r><p v='1'><a/><b/><c/><d/></p></r>", "r()",
         "more than 6 tags and attributes"},
        {"cut", "<r><p v='1'/><in><p", "r(p=1/2 in())", "not plain"},
        {"cut in the root", "<r><p v='1'/>", "r(p=1/2 )", "ends inside"},
        {"wrong end tag", "<r><in></r>", "r(in())", "not closed by its end tag"},
        {"processing instruction", "<r><?pi x?></r>", "r()", "not read in pieces"},
        {"unquoted attribute", "<r><p v=1/></r>", "r()", "not plain"},
        {"doctype with an internal subset", "<!DOCTYPE r [<!ENTITY e 'x'>]><r/>", "",
         "does not begin"},
        {"text before the root", "hello <r/>", "", "does not begin"},
    };
    for (const auto& row : rows) {
        std::string failure;
        // The trace is compared for failing rows too, which fixes how much is delivered before the
        // failure.
        EXPECT_EQ(Walk(row.document, failure), row.walk) << row.label;
        if (*row.failure) {
            EXPECT_NE(failure.find(row.failure), std::string::npos) << row.label << ": " << failure;
        } else {
            EXPECT_EQ(failure, "") << row.label;
        }
    }
}

TEST(XmlElementWalker, LimitsOfTheParserHoldAcrossTheWalk)
{
    // 17 attributes on each of 6000 elements make 102,000, just over the total of 100000, while a
    // single element stays small.
    std::string crowded;
    for (int i = 0; i < 17; ++i)
        crowded += " a" + std::to_string(i) + "=''";
    std::string many = "<r>";
    for (int i = 0; i < 6000; ++i)
        many += "<in" + crowded + ">";
    // The nested document holds that many attributes as well, so the expected message also shows
    // that depth is noticed first.
    std::string failure;
    Walk(many, failure);
    EXPECT_NE(failure.find("Elements nest deeper"), std::string::npos) << failure;

    // The same elements, now empty siblings, do not deepen the walk and leave only the total to
    // fail.
    std::string spread = "<r>";
    for (int i = 0; i < 6000; ++i)
        spread += "<in" + crowded + "/>";
    Walk(spread + "</r>", failure);
    EXPECT_NE(failure.find("hold more than 100000 attributes in all"), std::string::npos)
        << failure;
}

}  // namespace
