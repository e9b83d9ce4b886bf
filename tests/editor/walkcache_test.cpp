// The walk cache walks again only when the start or a document changed.
#include <gtest/gtest.h>

#include "walkcache.h"
#include "xmllanguages.h"

namespace {

class WalkCacheTest : public testing::Test {
protected:
    // A walk that counts how often it runs and gives its start plus one.
    int Walk(int from)
    {
        return m_cache.Result(from, [this](int start) {
            ++m_walks;
            return start + 1;
        });
    }

    XMLLanguages m_master;
    XMLLanguages m_translation;
    WalkCache m_cache{m_master, m_translation};
    int m_walks = 0;
};

TEST_F(WalkCacheTest, WalksOnceForTheSameStartAndDocuments)
{
    EXPECT_EQ(Walk(3), 4);
    EXPECT_EQ(Walk(3), 4);
    EXPECT_EQ(m_walks, 1);
}

TEST_F(WalkCacheTest, WalksAgainFromAnotherStart)
{
    Walk(3);
    EXPECT_EQ(Walk(5), 6);
    EXPECT_EQ(Walk(3), 4);
    EXPECT_EQ(m_walks, 3);
}

TEST_F(WalkCacheTest, WalksAgainWhenEitherDocumentChanged)
{
    Walk(3);
    m_master.PutItem(1, "one");
    Walk(3);
    m_translation.PutItem(1, "eins");
    Walk(3);
    EXPECT_EQ(m_walks, 3);
}

} // namespace
