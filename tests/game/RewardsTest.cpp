// Rewards: which reward a finished level earns, from small files against a
// run of statistics records, and the file read at start-up.
#include "game/Rewards.h"

#include "game/BoardFixture.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"

#include <string>
#include <vector>

namespace {

// A catalogue whose "stages" list has that many levels (none: no stage).
void UseLevelCount(int levels)
{
    // The old catalogue is released first, so the level count a case asks for is the only one
    // loaded.
    ReleaseStageCatalogue();
    // Written as a root holding a stages list of stage elements of levels, the nesting the
    // campaign files use.
    std::string xml = "<stages><stages>";
    // With zero levels no stage element is written at all, which the "percent without levels" case
    // relies on.
    if (levels > 0)
    {
        xml += "<stage>";
        for (int i = 0; i < levels; ++i)
            xml += "<level filename=\"l" + std::to_string(i) + ".xml\"/>";
        xml += "</stage>";
    }
    xml += "</stages></stages>";
    ASSERT_TRUE(LoadStagesFromBytes(xml.data(), xml.size()));
}

// One table row: run and earned are read in step by the same level index, so earned needs at least
// as many entries as run.
struct RewardCase
{
    const char* name;
    const char* rewards;
    int levels;
    // The statistics after each finished level, and the indexes (in file
    // order) of the rewards earned there.
    std::vector<TRewardConnector> run;
    std::vector<std::vector<int>> earned;
};

TRewardConnector Hints(int n)
{
    TRewardConnector r;
    r.mNotUseHintCount = n;
    return r;
}

TRewardConnector Percent(int n)
{
    TRewardConnector r;
    r.mPercentCompleteCount = n;
    return r;
}

// Every counter high but the two nothing raises.
TRewardConnector Busy()
{
    return TRewardConnector{5000, 50, 50, 0, 0, 50, 50};
}

class RewardsTest : public ::testing::Test
{
protected:
    // Both the reward list and the catalogue are global, so each test leaves them empty for the
    // next.
    void TearDown() override
    {
        FreeRewards();
        ReleaseStageCatalogue();
    }
};

TEST_F(RewardsTest, EachRewardIsEarnedOnceWhenItsCounterReachesItsValue)
{
    // Worked numbers: hints 3 and 5 are earned at counts 3 and 5 and not again at 4 or 9; 6 of 12
    // levels makes 50 percent; 3 of 7 makes 42 (rounded down from 42.86), enough for 42 but not
    // 43, which waits for 4 of 7; a missing, zero or negative value is met by empty counters.
    const std::vector<RewardCase> cases = {
        {"no value: earned at the first level", R"(<r><reward type="3stars"/><reward type="scores" value="0"/>
            <reward type="hint" value="-3"/></r>)",
         3, {TRewardConnector{}, TRewardConnector{}}, {{0, 1, 2}, {}}},
        {"values 3 and 5 at different levels", R"(<r><reward type="hint" value="3"/><reward type="hint" value="5"/></r>)",
         3, {Hints(1), Hints(3), Hints(4), Hints(5), Hints(9)}, {{}, {0}, {}, {1}, {}}},
        {"both at one level, in file order", R"(<r><reward type="hint" value="5"/><reward type="hint" value="3"/></r>)",
         3, {Hints(6)}, {{0, 1}}},
        {"percent 50 of 12 levels at 6", R"(<r><reward type="percent" value="50"/></r>)", 12,
         {Percent(5), Percent(6), Percent(7)}, {{}, {0}, {}}},
        {"7 levels with 3 make 42", R"(<r><reward type="percent" value="43"/><reward type="percent" value="42"/></r>)",
         7, {Percent(3), Percent(4)}, {{1}, {0}}},
        {"percent without levels", R"(<r><reward type="percent" value="0"/></r>)", 0, {Percent(3)}, {{}}},
        {"pairs10 and removecolls never", R"(<r><reward type="pairs10" value="1"/><reward type="removecolls" value="1"/>
            <reward type="shuffle" value="10"/></r>)",
         3, {Busy(), Busy(), Busy()}, {{2}, {}, {}}},
        {"unknown and missing types skipped", R"(<r><reward type="Scores" value="0"/><reward value="0"/>
            <bonus type="scores"/><reward type="scores" value="100"/></r>)",
         3, {Busy()}, {{0}}},
    };
    for (const RewardCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseLevelCount(c.levels);
        // The list is emptied per case, so the indexes compared below count from this case's first
        // reward.
        FreeRewards();
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(c.rewards), tinyxml2::XML_SUCCESS);
        ReadRewardElements(document.FirstChildElement());
        for (size_t level = 0; level < c.run.size(); ++level)
        {
            std::vector<TReward*> earned;
            // CheckRewards must return true exactly when it fills the earned list.
            EXPECT_EQ(CheckRewards(c.run[level], earned), !c.earned[level].empty()) << "level " << level;
            std::vector<int> indexes;
            // Earned pointers are mapped back to their position in the list, so the check covers
            // both which rewards were earned and that they come in file order.
            for (TReward* reward : earned)
                for (size_t i = 0; i < RewardList().size(); ++i)
                    if (RewardList()[i].get() == reward)
                        indexes.push_back(int(i));
            EXPECT_EQ(indexes, c.earned[level]) << "level " << level;
        }
    }
}

TEST_F(RewardsTest, AttributesAreReadWithTheirDefaults)
{
    tinyxml2::XMLDocument document;
    document.Parse(R"(<r><reward type="shuffle" value="4" hint="h" hintcomplete="hc" image="a" imagenotget="b"
        small="c" x="1" y="2" tipx="3" tipy="4"/><reward type="scores"/></r>)");
    ReadRewardElements(document.FirstChildElement());
    // A null element adds nothing: the list keeps its two entries.
    ReadRewardElements(nullptr);
    ASSERT_EQ(RewardList().size(), 2u);
    const TReward& full = *RewardList()[0];
    EXPECT_EQ(full.mValue, 4);
    EXPECT_EQ(full.mHint, "h");
    EXPECT_EQ(full.mHintComplete, "hc");
    EXPECT_EQ(full.mImage.mImageName, "a");
    EXPECT_EQ(full.mImageNotGot.mImageName, "b");
    EXPECT_EQ(full.mSmall.mImageName, "c");
    // The four coordinates are packed one per decimal digit: x=1, y=2, tipx=3, tipy=4 give 1 + 20
    // + 300 + 4000 = 4321, so a swapped pair shows as a different number.
    EXPECT_EQ(full.mX + full.mY * 10 + full.mTipX * 100 + full.mTipY * 1000, 4321);
    const TReward& bare = *RewardList()[1];
    EXPECT_EQ(bare.mValue, 0);
    EXPECT_TRUE(bare.mHint.empty() && bare.mImage.mImageName.empty());
    EXPECT_EQ(bare.mX + bare.mY + bare.mTipX + bare.mTipY, 0);
    // Here scores reports check kind 1, while pairs10 and removecolls report 2; in the first test
    // those two are never earned.
    EXPECT_EQ(RewardList()[1]->GetCheckKind(), 1);
    EXPECT_EQ(CreateReward("pairs10")->GetCheckKind(), 2);
    EXPECT_EQ(CreateReward("removecolls")->GetCheckKind(), 2);
}

using RewardsFileTest = BoardTest;

TEST_F(RewardsFileTest, TheBundledFileHoldsOneRewardOfEachKindWithPictures)
{
    // The list is emptied first, so the count below is only what this file adds.
    FreeRewards();
    LoadRewards("rewards.xml");
    ASSERT_EQ(RewardList().size(), 7u);
    for (const auto& reward : RewardList())
    {
        EXPECT_GT(reward->mValue, 0);
        EXPECT_GT(reward->mImage.GetWidth(), 0);
        EXPECT_GT(reward->mImageNotGot.GetWidth(), 0);
        EXPECT_FALSE(reward->mHint.empty());
    }
    FreeRewards();
    // A missing file leaves the list empty.
    LoadRewards("nosuchrewards.xml");
    EXPECT_TRUE(RewardList().empty());
}

TEST_F(RewardsFileTest, TheScoreCounterFollowsTheCampaignsTotal)
{
    TUserInfo* user = TUserInfo::Instance();
    // AddScore is expected to keep the counter equal to the mode's total: 250 + 100 gives 350.
    user->CurrentMode().mTotalScore = 250;
    user->AddScore(100);
    EXPECT_EQ(RewardConnector().mScoresTotal, 350);
    // 350 - 1000 would be -650; the counter reads 0, so the total does not go below zero.
    user->AddScore(-1000);
    EXPECT_EQ(RewardConnector().mScoresTotal, 0);
    // After switching mode, the counter follows that mode's own total: 40 + 2 gives 42, and
    // nothing carries over from the first mode's 350.
    user->mMode = 1;
    user->CurrentMode().mTotalScore = 40;
    user->AddScore(2);
    EXPECT_EQ(RewardConnector().mScoresTotal, 42);
    // The connector is global, so it is reset to keep these scores out of later tests.
    RewardConnector() = TRewardConnector{};
}

} // namespace
