/*
 * Checks the store for XML elements kept with a point: a list of ranked texts, and pools that hand
 * out numeric ids for such lists. Records go in through a pool's Add and come back through the
 * static PointExtras::Find, which needs only the id. The helpers build a one-element record and
 * flatten a record to "rank:xml;" text, so order, rank and content are compared in one string.
 */
#include <gtest/gtest.h>

#include "trackbase/PointExtras.h"

namespace {

KeptElements Named(const std::string& name)
{
    KeptElements kept;
    kept.Add(4, "<name>" + name + "</name>");
    return kept;
}

// A null record gives an empty text, so a failed lookup shows up as a plain mismatch instead of a
// crash.
std::string Text(const KeptElements* kept)
{
    std::string text;
    if (kept)
        kept->ForEach(0, KeptElements::MAX_RANK, [&text](unsigned rank, std::string_view xml) {
            text += std::to_string(rank) + ":" + std::string(xml) + ";";
        });
    return text;
}

}  // namespace

TEST(KeptElements, KeepsRanksAndOrder)
{
    KeptElements kept;
    EXPECT_TRUE(kept.IsEmpty());
    kept.Add(255, "<ex:a/>");
    kept.Add(0, "<ele>1</ele>");
    kept.Add(300, "<ex:b>x</ex:b>");  // beyond the last rank: the last
    // The explicit length 21 carries the zero byte into the string; what is kept ends in front of
    // it.
    kept.Add(4, std::string("<name>cut\0here</name>", 21));
    EXPECT_EQ(Text(&kept), "255:<ex:a/>;0:<ele>1</ele>;255:<ex:b>x</ex:b>;4:<name>cut;");
    EXPECT_TRUE(kept.Has(0));
    EXPECT_FALSE(kept.Has(1));
    std::string last;
    kept.ForEach(255, 255, [&last](unsigned, std::string_view xml) { last = std::string(xml); });
    EXPECT_EQ(last, "<ex:b>x</ex:b>");
}

// Ids are unique among live pools; an id whose pool is gone finds nothing, also after its
// block was handed out again.
TEST(PointExtras, IdsFindTheirRecordWhileThePoolLives)
{
    EXPECT_EQ(PointExtras::Find(0), nullptr);
    auto first = std::make_unique<PointExtrasPool>();
    PointExtrasPool second;
    std::vector<uint32_t> firstIds;
    for (int i = 0; i < 600; ++i)
        firstIds.push_back(first->Add(Named("a" + std::to_string(i))));
    const uint32_t other = second.Add(Named("b"));
    EXPECT_EQ(first->GetCount(), 600u);
    // 600 records fill more than one block, so the lookups below cross block borders.
    EXPECT_EQ(first->GetBlocks().size(), 3u);
    for (size_t i = 0; i < firstIds.size(); ++i) {
        ASSERT_NE(firstIds[i], 0u);
        ASSERT_NE(firstIds[i], other);
        EXPECT_EQ(Text(PointExtras::Find(firstIds[i])),
                  "4:<name>a" + std::to_string(i) + "</name>;");
    }
    EXPECT_EQ(Text(PointExtras::Find(other)), "4:<name>b</name>;");

    PointExtrasUse use;
    // Marking one id is enough for its whole pool to count as used.
    use.Mark(firstIds[300]);
    EXPECT_TRUE(use.Uses(*first));
    EXPECT_FALSE(use.Uses(second));

    first.reset();
    for (uint32_t id : firstIds)
        EXPECT_EQ(PointExtras::Find(id), nullptr);
    EXPECT_EQ(Text(PointExtras::Find(other)), "4:<name>b</name>;");
    // A freed block waits behind every block never handed out.
    PointExtrasPool third;
    const uint32_t fresh = third.Add(Named("c"));
    // Dividing an id by BLOCK_IDS gives its block, so this compares blocks and not just single
    // ids.
    for (uint32_t id : firstIds)
        EXPECT_NE(fresh / PointExtrasPool::BLOCK_IDS, id / PointExtrasPool::BLOCK_IDS);
}
