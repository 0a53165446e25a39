// The driver owns the game it starts: a case that stops part way, at a fatal
// assertion, leaves no game running behind it, and the next case's start
// works on a clean process.
#include "GameDriver.h"

#include "app/Frame.h"
#include "app/GameApp.h"
#include "game/MainMenu.h"
#include "ui/MyWindowManager.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A case of the road's kind: the game started, the splash skipped, then a
// step that fails fatally and ends the case there.
class StoppedPartWay : public GameDriver
{
public:
    void Run()
    {
        ASSERT_TRUE(Start()) << "the game did not start";
        SkipSplash("part way");
        ASSERT_TRUE(ClickControl("a control the menu lacks", kMainMenuWindowId, "no_such_control"));
        ADD_FAILURE() << "the case went on past its fatal failure";
    }

    // The second case: a start, the splash and the menu.
    void ReachTheMenu()
    {
        ASSERT_TRUE(Start()) << "the game did not start after a case stopped part way";
        SkipSplash("next case");
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_TRUE(Top(kMainMenuWindowId)) << Stack();
        ShutDown();
    }
};

class DriverGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(data, nullptr);
        mOldData = data;
        mData = mOldData + "/guard-" + std::to_string(getpid());
        fs::remove_all(mData);
        fs::create_directories(mData);
        setenv("XDG_DATA_HOME", mData.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("XDG_DATA_HOME", mOldData.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(mData, ignored);
    }
    std::string mData;
    std::string mOldData;
};

TEST_F(DriverGuard, ACaseStoppedByAFatalFailureLeavesNoGameForTheNext)
{
    {
        StoppedPartWay stopped;
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            stopped.Run();
        }
        // The case failed where it was meant to, and only there.
        ASSERT_GT(failures.size(), 0);
        bool fatal = false;
        for (int i = 0; i < failures.size(); ++i)
        {
            const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
            EXPECT_NE(std::string(failure.message()).find("no_such_control"), std::string::npos) << failure.message();
            fatal = fatal || failure.fatally_failed();
        }
        ASSERT_TRUE(fatal) << "the missing control did not stop the case";
        ASSERT_TRUE(stopped.Running()) << "the case was to stop with its game running";
        ASSERT_NE(TMyWindowManager::Existing(), nullptr);
    } // The case's end, as its fixture ends.
    EXPECT_EQ(gMainWindow, nullptr) << "the stopped case left its window";
    EXPECT_EQ(gApp, nullptr) << "the stopped case left its application";
    EXPECT_EQ(TMyWindowManager::Existing(), nullptr) << "the stopped case left its screens";

    StoppedPartWay next;
    next.ReachTheMenu();
    EXPECT_FALSE(next.Running());
}

} // namespace
