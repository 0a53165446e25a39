// ObjectsManager: delays, removal of finished effects with the listener's
// calls, non-owning lists, Remove; and TTimeAccumulator.
#include "graphics/DrawObject.h"
#include "graphics/ObjectsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Finishes after a number of updates; records its updates and draws.
struct Effect : DrawObject
{
    // Finishes on its `life`-th update. With life 2, the first Update returns false and the second
    // returns true. When given a log, the destructor appends "deleted <id>" to the same vector the
    // listener writes to, so a test can see where each deletion falls among the listener's calls.
    explicit Effect(int life, std::vector<std::string>* log = nullptr, const char* id = "") : life(life), log(log), id(id) {}
    ~Effect() override
    {
        if (log)
            log->push_back(std::string("deleted ") + id);
    }
    bool Update(float) override
    {
        ++updates;
        mFinished = updates >= life;
        return mFinished;
    }
    void Draw(float) override { ++draws; }
    int life;
    std::vector<std::string>* log;
    const char* id;
    int updates = 0;
    int draws = 0;
};

// Writes into one log, which the effects' destructors can share. The cast on removal assumes that
// every object handed to the manager in these tests is an Effect.
struct Listener : ObjectsManagerListener
{
    void OnObjectAdded(DrawObject*) override { log.push_back("added"); }
    void OnObjectRemoved(DrawObject* effect) override
    {
        log.push_back("removed " + std::string(static_cast<Effect*>(effect)->id));
    }
    void OnObjectsEmpty(ObjectsManager&) override { log.push_back("empty"); }
    std::vector<std::string> log;
};

TEST(ObjectsManagerTest, TwoEffectsEndingTogetherAreRemovedWithOneEmptyCall)
{
    ObjectsManager list;
    Listener heard;
    list.mListener = &heard;
    list.Add(0.0f, new Effect(2, &heard.log, "a"));
    list.Add(0.0f, new Effect(2, &heard.log, "b"));
    list.Update(0.1f);
    EXPECT_EQ(list.mItems.size(), 2u);
    list.Update(0.1f);
    EXPECT_TRUE(list.mItems.empty());
    // Each finished effect is reported and then deleted before the next one is handled. A single
    // "empty" call follows once both are gone.
    EXPECT_EQ(heard.log, (std::vector<std::string>{"added", "added", "removed a", "deleted a", "removed b",
                                                   "deleted b", "empty"}));
}

// With a 0.5 delay and steps of 0.2, the elapsed time is 0.2 and 0.4 on the first two updates, so
// the effect is untouched. At 0.6 the delay has passed: the third frame draws the effect but has
// not yet updated it, and its first Update comes on the fourth call.
TEST(ObjectsManagerTest, DelayedEffectIsDrawnFromTheThirdAndUpdatedFromTheFourthUpdate)
{
    ObjectsManager list;
    Effect* effect = new Effect(100);
    list.Add(0.5f, effect);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 4; ++i)
    {
        list.Update(0.2f);
        list.Draw();
        seen.push_back({effect->updates, effect->draws});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 1}, {1, 2}}));
}

TEST(ObjectsManagerTest, NonOwningListKeepsFinishedEffectsAndRemoveHandsThemBack)
{
    // Both effects live on the stack, and the list is built with `false`, so the list must never
    // delete them. The inner scope destroys the list while `kept` is still alive.
    Effect kept(1);
    Effect other(1);
    Listener heard;
    {
        ObjectsManager list(false);
        list.mListener = &heard;
        list.Add(0.0f, &kept);
        // Life 1 means the effect finishes on the first update. The second update still reaches
        // it, and it stays listed, because a non-owning list keeps finished effects.
        list.Update(0.1f);
        list.Update(0.1f);
        EXPECT_EQ(kept.updates, 2);
        EXPECT_EQ(list.mItems.size(), 1u);
        heard.log.clear();
        // Removing an object that was never added returns false and makes no listener call.
        EXPECT_FALSE(list.Remove(&other));
        EXPECT_TRUE(heard.log.empty());
        // Set before Remove because the listener reads `id` when it logs the removal.
        kept.id = "kept";
        EXPECT_TRUE(list.Remove(&kept));
        EXPECT_EQ(heard.log, (std::vector<std::string>{"removed kept", "empty"}));
    }
    EXPECT_EQ(kept.updates, 2); // still alive: the list did not own it
}

TEST(ObjectsManagerTest, ClearDeletesWithoutListenerCallsAndFindByKeyName)
{
    std::vector<std::string> deleted;
    Listener heard;
    ObjectsManager list;
    list.Add(0.0f, new Effect(5, &deleted, "x"));
    Effect* keyed = new Effect(5, &deleted, "y");
    // Only the object carrying this name is expected back from FindByKeyName, even though it was
    // added with a delay of 1.0.
    keyed->mName = "909090";
    list.Add(1.0f, keyed);
    EXPECT_EQ(list.FindByKeyName(), keyed);
    // Attached only after the adds, so an empty log afterwards shows that Clear itself made no
    // listener call.
    list.mListener = &heard;
    list.Clear();
    EXPECT_TRUE(heard.log.empty());
    EXPECT_EQ(deleted, (std::vector<std::string>{"deleted x", "deleted y"}));
    EXPECT_EQ(list.FindByKeyName(), nullptr);
}

struct Ticks : TTimeAccumulatorListener
{
    // Returns true on the first call and false on the second. After the false return the
    // accumulator drops its listener, so the third update makes no call.
    bool OnTimeChanged(TTimeAccumulator&) override { return ++calls < 2; }
    int calls = 0;
};

TEST(TimeAccumulatorTest, CountsBothWaysAndListenerCanLeave)
{
    TTimeAccumulator clock;
    Ticks ticks;
    clock.mListener = &ticks;
    clock.Update(1.0f);
    clock.Update(1.0f);
    EXPECT_EQ(clock.mListener, nullptr);
    clock.Update(1.0f);
    EXPECT_EQ(ticks.calls, 2);
    // Three forward steps of 1.0 give 3.0. Backwards subtracts 0.5 to give 2.5, and once stopped
    // the value does not move.
    EXPECT_FLOAT_EQ(clock.mValue, 3.0f);
    clock.mBackwards = true;
    clock.Update(0.5f);
    EXPECT_FLOAT_EQ(clock.mValue, 2.5f);
    clock.mStopped = true;
    clock.Update(0.5f);
    EXPECT_FLOAT_EQ(clock.mValue, 2.5f);
}

} // namespace
