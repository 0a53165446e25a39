/*
 * Checks how TGameBase counts starts, that it runs its first-start hook once, that it forwards
 * restart requests to a listener, and that its default hooks leave state alone. CountingGame
 * counts OnFirstStart calls so they can be told apart from mStartCount, and RecordingHost records
 * which game asked for a restart. The tests call Start, Stop, RequestRestart and the input hooks
 * themselves, and set or clear mListener by hand around them.
 */
#include "rooms/GameBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts only the first-start hook, so a test can compare it with the base's own mStartCount.
class CountingGame : public TGameBase
{
public:
    void OnFirstStart() override { ++mFirstStarts; }
    int mFirstStarts = 0;
};

class RecordingHost : public TGameBaseListener
{
public:
    // Records the game passed in, so a test can check both how many restarts arrived and who sent
    // them.
    void OnGameRestart(TGameBase* game) override { mRestarted.push_back(game); }
    std::vector<TGameBase*> mRestarted;
};
} // namespace

TEST(GameBaseTest, FirstStartRunsOnceAndEveryStartCounts)
{
    CountingGame game;
    EXPECT_EQ(0, game.mStartCount);
    // Each Start raises mStartCount by one while mFirstStarts stays at 1, so after three starts
    // the counts are 3 and 1.
    for (int expected = 1; expected <= 3; ++expected)
    {
        game.Start();
        EXPECT_EQ(expected, game.mStartCount);
        EXPECT_EQ(1, game.mFirstStarts) << "after start " << expected;
    }
    // Stopping and starting again still never repeats the first start.
    game.Stop();
    // A start after Stop still counts, making 4, but the first-start hook is not run again.
    game.Start();
    EXPECT_EQ(4, game.mStartCount);
    EXPECT_EQ(1, game.mFirstStarts);
}

TEST(GameBaseTest, RestartReachesOnlyASetListener)
{
    CountingGame game;
    // With mListener unset, RequestRestart must return without calling anything.
    game.RequestRestart(); // no host yet: nothing to call, and no crash
    RecordingHost host;
    game.mListener = &host;
    game.RequestRestart();
    ASSERT_EQ(1u, host.mRestarted.size());
    EXPECT_EQ(&game, host.mRestarted[0]);
    // Clearing the listener stops forwarding, so the third request leaves the record at one entry.
    game.mListener = nullptr;
    game.RequestRestart();
    EXPECT_EQ(1u, host.mRestarted.size());
}

TEST(GameBaseTest, BaseDefaults)
{
    TGameBase game;
    EXPECT_FALSE(game.IsGame());
    EXPECT_FALSE(game.mStarted);
    EXPECT_EQ(0, game.mPaused);
    // The base's SetPaused ignores its argument, so mPaused stays 0 even after asking for a pause.
    game.SetPaused(true); // the base keeps no pause state
    EXPECT_EQ(0, game.mPaused);
    EXPECT_EQ(0, game.mFlag18);
    // SetFlag18 moves mFlag18 from its default 0 to 1.
    game.SetFlag18();
    EXPECT_EQ(1, game.mFlag18);
}

// The base's hooks and the default listener leave a game as they found it.
TEST(GameBaseTest, BaseHooksAndTheDefaultListenerChangeNothing)
{
    CountingGame game;
    game.Start();
    // Set by hand, as a host would; the later expectation checks that Stop and the hooks leave it
    // true.
    game.mStarted = true;
    // A listener of the base type, whose OnGameRestart must change nothing on the game.
    TGameBaseListener quiet;
    game.mListener = &quiet;
    game.RequestRestart();
    game.Show();
    game.Update(0.5f);
    game.Draw();
    game.DrawAfterChildren();
    // Null events are passed to check that the base's input handlers accept them without reading
    // them.
    game.OnMouseDown(nullptr);
    game.OnMouseMove(nullptr);
    game.OnMouseUp(nullptr);
    game.OnMouseDrag(nullptr);
    game.OnKeyUp(nullptr);
    game.Stop();
    // After one Start and a whole round of hooks, the counts stay at 1, so no hook starts the game
    // again.
    EXPECT_EQ(1, game.mStartCount);
    EXPECT_EQ(1, game.mFirstStarts);
    EXPECT_TRUE(game.mStarted) << "only the host writes it";
    EXPECT_EQ(0, game.mPaused);
    EXPECT_EQ(0, game.mFlag18);
    EXPECT_EQ(&quiet, game.mListener);
}
