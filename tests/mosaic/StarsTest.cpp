// Star conditions: the registry, each condition's test at its edges, the
// descriptions and what an id the registry lacks does.
#include "app/Termins.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"

#include <gtest/gtest.h>

namespace {

class StarsTest : public ::testing::Test
{
protected:
    // Each test gets a freshly built condition registry. Teardown removes it along with any texts
    // a test added to the terms table.
    void SetUp() override { TDeziroVtar::InitStars(); }
    void TearDown() override
    {
        TDeziroVtar::ReleaseStars();
        TTermins::Destroy();
    }
    // By default no time is used against a limit of 100.
    static TMosaicLevelResult Result(int hints, int errors, float used = 0, float limit = 100)
    {
        TMosaicLevelResult r;
        r.hintsUsed = hints;
        r.errors = errors;
        r.timeUsed = used;
        r.timeLimit = limit;
        return r;
    }
};

TEST_F(StarsTest, ConditionsAtTheirEdges)
{
    struct Case
    {
        const char* key;
        TMosaicLevelResult result;
        bool earned;
    };
    // The cases fix each condition's limit. "0hint" and "2hint" allow that many hints, but "3hint"
    // also allows only 2, and "Nhint" for N of 4 to 6 allows N-1. "3error" and "4error" allow that
    // many errors, while "5error" allows 4. "Ntime" needs timeUsed at most N percent of a nonzero
    // limit and no more than the limit. Unknown, empty or wrongly cased keys are never earned.
    const Case cases[] = {
        {"complete", Result(99, 99, 500, 1), true},
        {"0hint", Result(0, 9), true},
        {"0hint", Result(1, 0), false},
        {"1hint", Result(2, 0), false},
        {"2hint", Result(2, 0), true},
        {"3hint", Result(2, 0), true},
        {"3hint", Result(3, 0), false}, // "3hint" allows 2
        {"4hint", Result(3, 0), true},
        {"4hint", Result(4, 0), false},
        {"5hint", Result(4, 0), true},
        {"5hint", Result(5, 0), false},
        {"6hint", Result(5, 0), true},
        {"6hint", Result(6, 0), false},
        {"0error", Result(0, 0), true},
        {"0error", Result(0, 1), false},
        {"3error", Result(0, 3), true},
        {"4error", Result(0, 4), true},
        {"5error", Result(0, 4), true},
        {"4error", Result(0, 5), false},
        {"5error", Result(0, 5), false}, // "5error" allows 4
        {"0hint", Result(-1, 0), true},  // signed comparisons
        {"90time", Result(0, 0, 90, 100), true},
        {"85time", Result(0, 0, 90, 100), false},
        {"85time", Result(0, 0, 85, 100), true},
        {"75time", Result(0, 0, 0, 100), true},
        {"80time", Result(0, 0, 0, 0), false},   // no limit: never earned
        {"90time", Result(0, 0, 10, 0), false},
        {"90time", Result(0, 0, 101, 100), false},
        {"5ERROR", Result(0, 0), false},          // keys are case-sensitive
        {"bogus", Result(0, 0), false},           // unknown: not earned
        {"", Result(0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDeziroVtar::TestId(c.key, c.result), c.earned) << c.key;
    EXPECT_EQ(TDeziroVtar::Find("5ERROR"), nullptr);
    ASSERT_NE(TDeziroVtar::Find("5error"), nullptr);
    // "5error" and "4error" are separate registry entries even though the first is described as
    // the second.
    EXPECT_NE(TDeziroVtar::Find("5error"), TDeziroVtar::Find("4error"));
}

TEST_F(StarsTest, CountingAGroupSkipsUnknownIds)
{
    const std::vector<std::string> group = {"complete", "nothing", "0hint", "90time"};
    // The first result meets "complete", "0hint" and "90time" (50 of 100), giving 3. The second
    // has one hint and uses 95 of 100, so only "complete" counts. "nothing" never adds a star.
    EXPECT_EQ(TDeziroVtar::CountStars(group, Result(0, 0, 50, 100)), 3);
    EXPECT_EQ(TDeziroVtar::CountStars(group, Result(1, 0, 95, 100)), 1);
    EXPECT_EQ(TDeziroVtar::DescribeId("nothing", Result(0, 0)), u"");
}

TEST_F(StarsTest, ADifficultyBeyondTheGroupsUsesGroupZero)
{
    TLevelInfoMosaic level;
    level.mStars = ParseStarGroups("complete;0hint;1hint;2hint");
    struct Case
    {
        int difficulty;
        const char* first;
    };
    // With four groups, difficulties 0 to 3 index directly, while 4, 255 and -1 fall back to group
    // 0. With five groups, difficulty 4 is valid and gives "e".
    const Case cases[] = {{0, "complete"}, {3, "2hint"}, {4, "complete"}, {255, "complete"}, {-1, "complete"}};
    for (const Case& c : cases)
        EXPECT_EQ(level.GetStarGroup(c.difficulty).at(0), c.first) << c.difficulty;
    level.mStars = ParseStarGroups("a;b;c;d;e");
    EXPECT_EQ(level.GetStarGroup(4).at(0), "e");
}

TEST_F(StarsTest, TimeText)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // Seconds are truncated (605.9 gives 10:05), minutes are not wrapped at the hour, and
    // negatives show 0:00. "35791394 : 07" equals 2147483647 seconds, so 1e20 comes out as the
    // largest int.
    const Case cases[] = {
        {605.9f, "10 : 05"},
        {59.0f, "0 : 59"},
        {60.0f, "1 : 00"},
        {3605.0f, "60 : 05"}, // whole minutes, not wrapped at the hour
        {0.0f, "0 : 00"},
        {-5.0f, "0 : 00"},
        {1e20f, "35791394 : 07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatStarTime(c.seconds), c.text) << c.seconds;
}

TEST_F(StarsTest, Descriptions)
{
    TTermins* termins = TTermins::Instance();
    // Non-ASCII text around the marks stays as it is.
    termins->mTexts["star_time"] = u"Zeit \u2264 $$ \u2013 $$!";
    termins->mTexts["star_3hint"] = u"At most 2 hints";
    EXPECT_EQ(TDeziroVtar::Find("90time")->GetDescription(Result(0, 0, 0, 605.9f)), u"Zeit \u2264 10 : 05 \u2013 10 : 05!");
    EXPECT_EQ(TDeziroVtar::DescribeId("3hint", Result(0, 0)), u"At most 2 hints");
    // A term the table lacks shows its key; "5error" describes as "4error".
    EXPECT_EQ(TDeziroVtar::DescribeId("5error", Result(0, 0)), u"star_4error");
    EXPECT_EQ(TDeziroVtar::DescribeId("complete", Result(0, 0)), u"star_completelevel");
}

} // namespace
