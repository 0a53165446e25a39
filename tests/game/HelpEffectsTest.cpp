// The board's help effects on their own: the hint trail's runners and
// sparks, the glint sweep's groups and ends, and the combo badge's life.
#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/EffectRemover.h"
#include "graphics/FontRegistry.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/Trajectory.h"
#include "mosaic/MosaicItem.h"
#include "mosaic/MosaicLayout.h"
#include "platform/Random.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class HelpEffectsTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        orv::SeedRand(1);
        CopyAsset("textures/effect/particle_lightning.png");
        CopyAsset("textures/items/cellblink.png");
    }
};

class RemoverRecorder : public EffectRemoverListener
{
public:
    void OnRemoverHit(DrawObject*, int index, MosaicLayout_t* context) override
    {
        mEvents.push_back("hit" + std::to_string(index) + "@" + std::to_string(mStep));
        mContext = context;
    }
    void OnRemoverFinished(DrawObject*, MosaicLayout_t*) override
    {
        mEvents.push_back("end@" + std::to_string(mStep));
    }
    std::vector<std::string> mEvents;
    MosaicLayout_t* mContext = nullptr;
    int mStep = 0;
};

// Updates in 16 ms steps until the effect ends; answers the step count, or -1.
int RunSteps(DrawObject& effect, int limit, RemoverRecorder* clock = nullptr)
{
    for (int step = 1; step <= limit; ++step)
    {
        if (clock)
            clock->mStep = step;
        if (effect.Update(0.016f))
            return step;
    }
    return -1;
}

TEST_F(HelpEffectsTest, RunnersArriveTogetherAfterTheirTravelThenTheSparksFade)
{
    RemoverRecorder recorder;
    auto* layout = reinterpret_cast<MosaicLayout_t*>(&recorder);
    // Near, far and farther: the travel time is the same for all.
    EffectRemover remover(100, 600, {{120, 590}, {700, 200}, {1200, 100}}, &recorder, layout);
    const int end = RunSteps(remover, 400, &recorder);
    // 1.25 s is passed at the 79th step of 16 ms (78 steps are 1.248 s).
    ASSERT_EQ(recorder.mEvents.size(), 4u);
    EXPECT_EQ(recorder.mEvents[0], "hit0@79");
    EXPECT_EQ(recorder.mEvents[1], "hit1@79");
    EXPECT_EQ(recorder.mEvents[2], "hit2@79");
    EXPECT_EQ(recorder.mContext, layout);
    // Each spark fades by 0.03 an update: the last one born at step 78 is
    // gone 34 updates later.
    EXPECT_EQ(end, 79 + 33);
    EXPECT_EQ(recorder.mEvents[3], "end@" + std::to_string(end));
    EXPECT_TRUE(remover.mSparks.empty());
}

TEST_F(HelpEffectsTest, NeighbouringRunnersBendToOppositeSides)
{
    EffectRemover remover(500, 500, {{300, 300}, {700, 300}}, nullptr, nullptr);
    ASSERT_EQ(remover.mRunners.size(), 2u);
    // The side of the middle knot against the straight line start -> target.
    auto side = [&](size_t i, int tx, int ty) {
        const TTrajectoryPoint& mid = remover.mRunners[i]->mPath->mPoints[1];
        return (tx - 500) * (mid.y - 500) - (ty - 500) * (mid.x - 500);
    };
    const int first = side(0, 300, 300);
    const int second = side(1, 700, 300);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first > 0, second > 0);
}

TEST_F(HelpEffectsTest, TrailsWithoutTargetsOrWithoutDistanceEndAtOnce)
{
    // No target: ended at the first update, without a hit.
    RemoverRecorder none;
    EffectRemover empty(10, 10, {}, &none, nullptr);
    none.mStep = 1;
    EXPECT_TRUE(empty.Update(0.016f));
    EXPECT_EQ(none.mEvents, std::vector<std::string>{"end@1"});

    // A start on its target (the combo badge over the timer label) arrives
    // at the first update; a path of no length never would by its travel.
    RemoverRecorder still;
    EffectRemover onTheSpot(200, 80, {{200, 80}}, &still, nullptr);
    still.mStep = 1;
    onTheSpot.Update(0.016f);
    ASSERT_FALSE(still.mEvents.empty());
    EXPECT_EQ(still.mEvents[0], "hit0@1");
    EXPECT_GT(RunSteps(onTheSpot, 100, &still), 0);
}

TEST_F(HelpEffectsTest, SparksOfRunnersPastTheFifthRepeatTheColours)
{
    std::vector<TIntPoint> targets;
    for (int i = 0; i < 7; ++i)
        targets.push_back({100 + i * 90, 100});
    EffectRemover remover(400, 700, targets, nullptr, nullptr);
    for (int step = 0; step < 10; ++step)
        remover.Update(0.016f);
    const uint32_t colours[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu, 0xFF00FFFFu};
    // Sparks are born runner by runner, seven an update.
    ASSERT_EQ(remover.mSparks.size(), 70u);
    for (size_t i = 0; i < remover.mSparks.size(); ++i)
    {
        const uint32_t colour = remover.mSparks[i]->mColour.mValue;
        EXPECT_TRUE(colour == 0xFFFFFFFFu || colour == colours[(i % 7) % 5]) << i << " " << std::hex << colour;
    }
    // Drawing them works on the picture strip.
    Clear(0, 0, 0);
    remover.Draw(1.0f);
}

TEST_F(HelpEffectsTest, SparksComeFromAPool)
{
    EffectRemover remover(100, 600, {{700, 200}, {900, 200}, {1100, 200}}, nullptr, nullptr);
    for (int step = 0; step < 60; ++step)
        remover.Update(0.016f);
    // Once the first sparks have faded, new ones reuse them.
    const size_t made = remover.mSparks.size();
    for (int step = 0; step < 15; ++step)
        remover.Update(0.016f);
    EXPECT_EQ(remover.mSparks.size(), made);
    EXPECT_LE(made, 3u * 35u);
}

struct GroupCase
{
    const char* name;
    std::vector<std::vector<int32_t>> values;
    std::vector<std::vector<int32_t>> groups;
};

TEST(BlinkGroups, AntiDiagonalsInSweepOrder)
{
    const std::vector<GroupCase> cases = {
        {"nothing recorded", {{0, 0}, {0, 0}}, {}},
        {"one cell", {{0, 0}, {0, 5}}, {{3}}},
        // 3 x 3, everything: the first pass runs to the last marked column.
        {"full 3x3", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0}, {1, 3}, {2, 4, 6}, {7, 5}, {8}}},
        // Marks and mistakes count like colours; the rightmost mark limits the
        // first pass, the rest goes bottom-up.
        {"wide 2x4", {{1, 0, -1, 0}, {0, -2, 0, 3}}, {{0}, {2, 5}, {7}}},
        {"tall 3x2", {{1, 1}, {1, 1}, {1, 1}}, {{0}, {1, 2}, {4, 3}, {5}}},
        {"short row", {{1, 1, 1}, {1}}, {{0}, {1, 3}, {2}}},
    };
    for (const GroupCase& c : cases)
        EXPECT_EQ(EffectBlinkColls::BuildGroups(c.values), c.groups) << c.name;
}

// A layout whose grid holds the given recorded values, 40-point cells.
void FillGrid(MosaicLayout_t& layout, const std::vector<std::vector<int32_t>>& values)
{
    for (size_t r = 0; r < values.size(); ++r)
    {
        auto& row = layout.mGrid.emplace_back();
        for (size_t c = 0; c < values[r].size(); ++c)
        {
            auto* cell = new MosaicItem_t();
            cell->mRow = int32_t(r);
            cell->mColumn = int32_t(c);
            cell->mX = 300 + int32_t(c) * 40;
            cell->mY = 150 + int32_t(r) * 40;
            cell->mValue = values[r][c];
            row.push_back(cell);
        }
    }
}

TEST_F(HelpEffectsTest, GlintSweepEndsOnlyOnItsLastGroup)
{
    // Nothing recorded: finished at once, nothing to draw.
    MosaicLayout_t blank;
    FillGrid(blank, {{0, 0}, {0, 0}});
    EffectBlinkColls none(&blank);
    EXPECT_TRUE(none.mFinished);
    EXPECT_TRUE(none.Update(0.016f));
    none.Draw(1.0f);

    // One cell: one glint of nine frames at the cell's corner, then finished.
    MosaicLayout_t single;
    FillGrid(single, {{0, 0}, {0, 2}});
    EffectBlinkColls one(&single);
    ASSERT_EQ(one.mGlints.size(), 1u);
    EXPECT_FLOAT_EQ(one.mGlints[0][0]->mImage.mX, 340.0f);
    EXPECT_FLOAT_EQ(one.mGlints[0][0]->mImage.mY, 190.0f);
    const int end = RunSteps(one, 100);
    EXPECT_EQ(end, 10);
    // The glint hid itself at the end of its play.
    EXPECT_FALSE(one.mGlints[0][0]->IsVisible());

    // Three groups: the middle one starts at the first one's frame 5, the
    // sweep jumps to the last and ends there.
    MosaicLayout_t odd;
    FillGrid(odd, {{1, 1}, {1, 0}, {0, 0}});
    EffectBlinkColls three(&odd);
    ASSERT_EQ(three.mGroups.size(), 2u);
    MosaicLayout_t three3;
    FillGrid(three3, {{1, 1, 1}});
    EffectBlinkColls row(&three3);
    ASSERT_EQ(row.mGroups.size(), 3u);
    EXPECT_GT(RunSteps(row, 100), 0);

    // An even number of groups: the sweep stops one short of the last group
    // and never reports finished, all its glints hidden by then.
    EXPECT_EQ(RunSteps(three, 500), -1);
    for (auto& group : three.mGlints)
        for (auto& glint : group)
            EXPECT_FALSE(glint->IsVisible());
}

} // namespace
