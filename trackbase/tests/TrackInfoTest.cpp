/*
 * Checks the plain metadata records of files, folders and segments: when a part counts as empty,
 * what a copy shares, and what equality compares. Emptiness depends on a few defining texts,
 * whereas equality looks at all the fields tried here. Kept XML parts hang on shared pointers but
 * are compared by content.
 */
#include <gtest/gtest.h>

#include "trackbase/TrackInfo.h"

using namespace TrackInfo;

TEST(TrackInfo, EmptinessLooksOnlyAtTheDefiningTexts)
{
    Copyright yearOnly;
    yearOnly.year = 2009;
    EXPECT_TRUE(yearOnly.IsEmpty());
    Copyright withAuthor;
    withAuthor.author = L"A";
    EXPECT_FALSE(withAuthor.IsEmpty());

    // The address decides: a link with a caption and a type but no href is empty.
    Link captionOnly{L"caption", L"text/html", L""};
    EXPECT_TRUE(captionOnly.IsEmpty());
    EXPECT_FALSE((Link{L"", L"", L"http://x"}).IsEmpty());

    Person linkCaptionOnly;
    // A person's link follows the same rule, so a caption alone doesn't make the person non-empty.
    linkCaptionOnly.link.text = L"home";
    EXPECT_TRUE(linkCaptionOnly.IsEmpty());
    Person emailOnly;
    emailOnly.email = L"a@b.c";
    EXPECT_FALSE(emailOnly.IsEmpty());
}

TEST(TrackInfo, DefaultsAreEmpty)
{
    WholeFile file;
    EXPECT_TRUE(file.name.empty());
    EXPECT_FALSE(file.flag);
    EXPECT_TRUE(file.links.empty());
    EXPECT_EQ(file.copyright.year, 0);
    EXPECT_TRUE(file.author.IsEmpty());
    EXPECT_EQ(file, WholeFile());
}

TEST(TrackInfo, AssigningAWholeFileCopiesItsLinksInOrder)
{
    WholeFile source;
    source.name = L"f.gpx";
    source.links = {{L"a", L"", L"http://a"}, {L"b", L"", L"http://b"}};
    WholeFile target;
    // The old link must be gone afterwards: assignment replaces the list and doesn't append to it.
    target.links = {{L"old", L"", L"http://old"}};
    target = source;
    ASSERT_EQ(target.links.size(), 2u);
    EXPECT_EQ(target.links[0].href, L"http://a");
    EXPECT_EQ(target.links[1].href, L"http://b");
    source.links[0].href = L"changed";  // deep copy: the target keeps its own texts
    EXPECT_EQ(target.links[0].href, L"http://a");
    EXPECT_NE(target, source);
}

TEST(TrackInfo, EqualityCoversEveryField)
{
    Segment a;
    a.name = L"s";
    Segment b = a;
    EXPECT_EQ(a, b);
    b.extra = L"x";
    EXPECT_NE(a, b);

    WholeFile f;
    WholeFile g;
    g.copyright.year = 1;
    EXPECT_NE(f, g);
    g = f;
    // The difference sits two levels down, in the author's link, and must still reach the file's
    // comparison.
    g.author.link.type = L"t";
    EXPECT_NE(f, g);

    // Kept parts count by what they hold: none and an empty one are the same.
    g = f;
    // A null pointer on one side and an empty object on the other compare equal.
    g.kept = std::make_shared<KeptFileParts>();
    EXPECT_EQ(f, g);
    auto parts = std::make_shared<KeptFileParts>();
    parts->document.Add(1, "<wpt lat=\"1\" lon=\"2\"/>");
    g.kept = parts;
    EXPECT_NE(f, g);
    Folder h;
    Folder k;
    auto kept = std::make_shared<KeptElements>();
    kept->Add(6, "<type>run</type>");
    k.kept = kept;
    EXPECT_NE(h, k);
    // A separate object with the same content: comparing the pointers would fail here.
    h.kept = std::make_shared<KeptElements>(*kept);
    EXPECT_EQ(h, k);
}
