// The whole game in this process, driven the way a player drives it: real
// start-up, frames on a clock moved 16 ms each, SDL events pushed between
// frames at window pixels, and the per-user files read back at the end.
#include "GameDriver.h"

#include "app/AppEnvironment.h"
#include "app/BaseUserInfo.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "game/BoardMahjong.h"
#include "game/GameMenuWindow.h"
#include "game/LevelNameWindow.h"
#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "media/AlSoundInfo.h"
#include "media/PlayList.h"
#include "media/SoundManager.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "kinds/VideoObject.h"
#include "ui/FlyWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyImage.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RoadTest : public ::testing::Test, protected GameDriver
{
protected:
    void SetUp() override
    {
        // A per-user folder of this run's own below the test data folder.
        const char* data = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(data, nullptr);
        mOldData = data;
        mData = mOldData + "/road-" + std::to_string(getpid());
        fs::remove_all(mData);
        fs::create_directories(mData);
        setenv("XDG_DATA_HOME", mData.c_str(), 1);
        mOldFolder = fs::current_path().string();
    }

    void TearDown() override
    {
        // Whatever stopped the case: the game it left is shut down (its
        // settings saved) before the folder goes.
        ShutDown();
        setenv("XDG_DATA_HOME", mOldData.c_str(), 1);
        fs::current_path(mOldFolder);
        std::error_code ignored;
        fs::remove_all(mData, ignored);
    }

    // Each run has its own log file, its sound (the first menu announces the
    // game's name over its music) and its menu backdrop.
    void CheckTheRunsLogSoundAndMenu(const std::string& run)
    {
        std::ifstream logFile(TAppEnvironment::Instance()->GetUserFolder() + "/log.txt");
        std::stringstream lines;
        lines << logFile.rdbuf();
        EXPECT_NE(lines.str().find("int complete"), std::string::npos) << run << ": the log file holds no start-up";
        TSoundManager* sounds = TSoundManager::Existing();
        ASSERT_NE(sounds, nullptr) << run << ": no sound manager";
        EXPECT_TRUE(sounds->IsMusicPlaying("mainmenu")) << run;
        // The name is a short sound on the audio thread's own time, so its
        // request is what can be checked on the fake clock.
        EXPECT_FALSE(TMainMenu::sAnnounceGameName) << run << ": the first menu did not announce the name";
        // The backdrop's kinds come from the start-up's factory: the
        // lantern's flame is a playing movie, not a picture.
        auto* menu = dynamic_cast<TMainMenu*>(Find(kMainMenuWindowId));
        ASSERT_NE(menu, nullptr) << run;
        TVideoObject* flame = nullptr;
        for (TObject* object : menu->mBackdrop.mObjects)
            if (object->mName == "flame")
                flame = dynamic_cast<TVideoObject*>(object);
        ASSERT_NE(flame, nullptr) << run << ": the backdrop's flame is no movie";
        ASSERT_NE(flame->mDecoder, nullptr) << run;
        EXPECT_TRUE(flame->mDecoder->mFrameReady) << run;
    }

    // The main menu's exit box, confirmed, ends the loop; then the shut-down.
    void ExitFromTheMenu(const std::string& run)
    {
        ASSERT_TRUE(ClickControl(run + ": main menu exit", kMainMenuWindowId, "main_exit"));
        ASSERT_TRUE(WaitFor(run + ": exit box", [] { return Landed(kExitBoxId); }));
        ASSERT_TRUE(ClickControl(run + ": exit ok", kExitBoxId, "ok"));
        ASSERT_TRUE(WaitFor(run + ": quit", [] { return gQuit; }, 120));
        ShutDown();
    }

    // The difficulty window: the normal preset, its OK and the notice's, then the map.
    void ChooseNormalDifficulty(const std::string& run)
    {
        ASSERT_TRUE(WaitFor(run + ": difficulty window", [] { return Landed(kSelectDifficultyWindowId); }));
        ASSERT_TRUE(ClickControl(run + ": normal difficulty", kSelectDifficultyWindowId, "normalcb"));
        ASSERT_TRUE(ClickControl(run + ": difficulty ok", kSelectDifficultyWindowId, "ok"));
        ASSERT_TRUE(WaitFor(run + ": difficulty notice", [] { return Landed(kDifficultyNoticeId); }));
        ASSERT_TRUE(ClickControl(run + ": notice ok", kDifficultyNoticeId, "ok"));
        ASSERT_TRUE(WaitFor(run + ": map", [] { return Top(kMapWindowId); }));
    }

    // The map's first level played to its level complete window; the
    // player's file is read back as the completion left it (the next level
    // saves again), into "user1.at-complete".
    void PlayTheFirstLevelToItsEnd(const std::string& run)
    {
        PlayTheMapsLevel(run, 0);
        if (HasFatalFailure())
            return;
        PaintThePicture();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor(run + ": level complete window", [] { return Landed(kLevelCompleteWindowId); }, 1200));
        KeepTheFileAsItIsNow("user1", "user1.at-complete");
    }

    // The player's file as it is on disk now, kept aside under another name
    // for reading once the game has shut down.
    void KeepTheFileAsItIsNow(const std::string& file, const std::string& copy)
    {
        const std::string folder = TAppEnvironment::Instance()->GetUserFolder();
        ASSERT_TRUE(fs::exists(folder + "/" + file)) << file << " was never written";
        fs::copy_file(folder + "/" + file, folder + "/" + copy, fs::copy_options::overwrite_existing);
    }

    std::string mData;
    std::string mOldData;
    std::string mOldFolder;
};

TEST_F(RoadTest, FromTheSplashToTheSecondLevelAndOutThenBackToTheMap)
{
    ASSERT_TRUE(Start()) << "the game did not start";
    EXPECT_TRUE(TMainMenu::sAnnounceGameName) << "first run: the first menu will not announce the name";
    SkipSplash("first run");
    if (HasFatalFailure())
        return;
    CheckTheRunsLogSoundAndMenu("first run");
    ASSERT_TRUE(WaitFor("name window", [] { return Landed(kUserNameWindowId); }));

    // The default name cleared with backspaces, then Cyrillic letters and a digit.
    auto* nameBox = dynamic_cast<TUserNameWindow*>(Find(kUserNameWindowId));
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(nameBox->mEdit, nullptr);
    ASSERT_FALSE(nameBox->mEdit->mText.empty()) << "the box offers a default name";
    ASSERT_TRUE(ClickControl("name edit", kUserNameWindowId, "edit"));
    PushKey(SDLK_END);
    for (size_t i = 0; i < nameBox->mEdit->mText.size(); ++i)
        PushKey(SDLK_BACKSPACE);
    Frame();
    ASSERT_TRUE(nameBox->mEdit->mText.empty()) << "the default name is cleared";
    for (const char* letter : {"\u041B", "\u0435", "\u043D", "\u0430", "7"})
        PushText(letter);
    Frame();
    ASSERT_EQ(nameBox->mEdit->mText, u"\u041B\u0435\u043D\u04307");
    ASSERT_TRUE(ClickControl("name confirm", kUserNameWindowId, "confirm"));

    ChooseNormalDifficulty("first run");
    if (HasFatalFailure())
        return;
    PlayTheFirstLevelToItsEnd("first run");
    if (HasFatalFailure())
        return;

    // What the player's record holds for the first level now is what the
    // file must give back.
    TUserInfo* player = TUserInfo::Instance();
    const TLevelProgress* played = player->CurrentMode().GetLevel(GetLevelIndexInMode(0, 0, player->mMode));
    ASSERT_NE(played, nullptr);
    const TLevelProgress firstLevel = *played;
    EXPECT_EQ(firstLevel.bestStars, 3) << "painted without a mistake or a hint";
    EXPECT_GT(firstLevel.bestScore, 0);
    EXPECT_GT(firstLevel.lastTime, 0);

    // Next level: its name window names level 2.
    ASSERT_TRUE(ClickControl("next level", kLevelCompleteWindowId, "nextlevel"));
    ASSERT_TRUE(WaitFor("level 2 name window", [] { return Find(kLevelNameWindowId) != nullptr; }, 600));
    {
        auto* levelName = dynamic_cast<TLevelNameWindow*>(Find(kLevelNameWindowId));
        ASSERT_NE(levelName, nullptr);
        ASSERT_NE(levelName->mStageCaption, nullptr);
        const std::string caption = TTermins::Instance()->Narrow(levelName->mStageCaption->mText);
        EXPECT_NE(caption.find(TTermins::Instance()->GetText("Level") + " 2"), std::string::npos) << caption;
    }
    ASSERT_TRUE(WaitFor("second level in play", [] {
        TBoardMahjong* next = TBoardMahjong::Existing();
        return next && next->GetState() == kBoardPlaying && !Find(kLevelNameWindowId);
    }, 1200));

    // The game menu's quit, confirmed, leads to the main menu.
    ASSERT_TRUE(ClickControl("board menu button", kBoardWindowId, "menubtn"));
    ASSERT_TRUE(WaitFor("game menu", [] { return Landed(kGameMenuDialogId); }));
    ASSERT_TRUE(ClickControl("game menu quit", kGameMenuDialogId, "gamemenu_quit"));
    ASSERT_TRUE(WaitFor("quit box", [] { return Landed(kQuitGameWindowId); }));
    ASSERT_TRUE(ClickControl("quit confirm", kQuitGameWindowId, "confirm"));
    ASSERT_TRUE(WaitFor("main menu again", [] { return Top(kMainMenuWindowId); }));

    // The exit box of the main menu ends the loop.
    ExitFromTheMenu("first run");
    if (HasFatalFailure())
        return;

    // The files as the game's own loaders read them on the next start.
    OpenTheFiles();
    TSettings* settings = CreateSettings("mysettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->LoadSettings());
    ASSERT_EQ(settings->GetUserCount(), 1);
    EXPECT_EQ(settings->GetUserName(0), "\xD0\x9B\xD0\xB5\xD0\xBD\xD0\xB0" "7");
    EXPECT_EQ(settings->GetCurrentUserIndex(), 0);
    EXPECT_TRUE(settings->LoadCurrentUser());
    TUserInfo* saved = TUserInfo::Instance();
    EXPECT_EQ(saved->mDifficulty, 1);
    EXPECT_EQ(saved->CurrentMode().mStage, 0);
    EXPECT_EQ(saved->CurrentMode().mLevel, 1);
    const TLevelProgress* first = saved->CurrentMode().GetLevel(GetLevelIndexInMode(0, 0, saved->mMode));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bestStars, firstLevel.bestStars);
    EXPECT_EQ(first->bestScore, firstLevel.bestScore);
    EXPECT_EQ(first->lastTime, firstLevel.lastTime);
    // The file as the level complete window found it.
    ASSERT_TRUE(TUserInfo::Instance()->Load("user:user1.at-complete")) << "the file at completion does not load";
    const TLevelProgress* atComplete =
        TUserInfo::Instance()->CurrentMode().GetLevel(GetLevelIndexInMode(0, 0, TUserInfo::Instance()->mMode));
    ASSERT_NE(atComplete, nullptr);
    EXPECT_EQ(atComplete->bestStars, firstLevel.bestStars) << "the completion did not reach the file";
    EXPECT_EQ(atComplete->bestScore, firstLevel.bestScore) << "the completion did not reach the file";
    EXPECT_EQ(atComplete->lastTime, firstLevel.lastTime) << "the completion did not reach the file";
    CloseTheFiles();

    // The first run's log put aside: the second run must write its own.
    fs::rename(mData + "/Korvane/Orvalle7/log.txt", mData + "/Korvane/Orvalle7/log.first.txt");

    // A second start in the same process on the same folder: the player is
    // known, so play goes straight to the map, where the first level shows
    // the stars it was painted for and the second none yet.
    ASSERT_TRUE(Start()) << "the game did not start a second time";
    EXPECT_TRUE(TMainMenu::sAnnounceGameName) << "second run: the first menu will not announce the name";
    SkipSplash("second run");
    if (HasFatalFailure())
        return;
    CheckTheRunsLogSoundAndMenu("second run");
    // The menu's music gets a mark that only a new start clears: a start
    // sets its repeats from the description again.
    TSoundManager* sounds = TSoundManager::Existing();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->mMusicLists.count("music"));
    SharedPtr<TAlSoundInfo> menuMusic = sounds->mMusicLists["music"]->FindSound("mainmenu");
    ASSERT_TRUE(menuMusic);
    constexpr int32_t kMarkedRepeats = -7; // still endless
    ASSERT_NE(menuMusic->mLoop, kMarkedRepeats);
    menuMusic->mRepeatsLeft = kMarkedRepeats;
    ASSERT_EQ(Find(kUserNameWindowId), nullptr) << "a known player is not asked for a name; " << Stack();
    ASSERT_TRUE(ClickControl("second run: play", kMainMenuWindowId, "main_play"));
    ASSERT_TRUE(WaitFor("second run: map", [] { return Top(kMapWindowId); }));
    auto* again = dynamic_cast<TMapWindow*>(Find(kMapWindowId));
    ASSERT_NE(again, nullptr);
    ASSERT_GE(again->mItems.size(), 2u);
    EXPECT_EQ(again->mItems[0]->stars, firstLevel.bestStars);
    EXPECT_EQ(again->mItems[1]->stars, 0);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mLevel, 1) << "opening the map reset nothing";
    ASSERT_TRUE(ClickControl("second run: map menu", kMapWindowId, "menu"));
    ASSERT_TRUE(WaitFor("second run: main menu", [] { return Top(kMainMenuWindowId); }));
    // The map and the menu shown again found the music playing and left it.
    EXPECT_TRUE(sounds->IsMusicPlaying("mainmenu"));
    EXPECT_EQ(menuMusic->mRepeatsLeft, kMarkedRepeats) << "the menu's music restarted";
    ExitFromTheMenu("second run");
}

// Deleting the current player in the profiles window, then either closing
// the list or ending the game with it still open and starting again: the
// menu greets the player who remains, her "not you" link opens the list over
// the menu and leaves the menu as it was when closed, and the level she then
// wins is in her own file on disk.
struct DeleteEnding
{
    const char* name;
    bool closeTheList;
};

void PrintTo(const DeleteEnding& ending, std::ostream* out)
{
    *out << ending.name;
}

class RoadDelete : public RoadTest, public ::testing::WithParamInterface<DeleteEnding>
{
};

TEST_P(RoadDelete, TheRemainingPlayerIsGreetedAndHerLevelReachesHerFile)
{
    ASSERT_TRUE(Start()) << "the game did not start";
    SkipSplash("first run");
    if (HasFatalFailure())
        return;
    // The first player, "defaultname" as the box offers it.
    ASSERT_TRUE(WaitFor("name window", [] { return Landed(kUserNameWindowId); }));
    ASSERT_TRUE(ClickControl("name confirm", kUserNameWindowId, "confirm"));
    ASSERT_TRUE(WaitFor("difficulty window", [] { return Landed(kSelectDifficultyWindowId); }));
    ASSERT_TRUE(ClickControl("difficulty cancel", kSelectDifficultyWindowId, "cancel"));
    ASSERT_TRUE(WaitFor("main menu", [] { return Top(kMainMenuWindowId) && !Find(kSelectDifficultyWindowId); }));
    const std::string firstFile = CurrentPlayersFile();
    ASSERT_FALSE(firstFile.empty());

    // A second player, created in the profiles window, becomes current and
    // is deleted there.
    ASSERT_TRUE(ClickControl("profiles", kMainMenuWindowId, "main_profiles"));
    ASSERT_TRUE(WaitFor("profiles window", [] { return Landed(kSelectUserWindowId); }));
    ASSERT_TRUE(ClickControl("create", kSelectUserWindowId, "create"));
    ASSERT_TRUE(WaitFor("second name window", [] { return Landed(kUserNameWindowId); }));
    ASSERT_TRUE(ClickControl("name edit", kUserNameWindowId, "edit"));
    PushKey(SDLK_END);
    for (int i = 0; i < 12; ++i)
        PushKey(SDLK_BACKSPACE);
    PushText("Bo");
    Frame();
    ASSERT_TRUE(ClickControl("second name confirm", kUserNameWindowId, "confirm"));
    ASSERT_TRUE(WaitFor("second player", [] { return !Find(kUserNameWindowId) && GetSettings()->GetUserCount() == 2; }));
    ASSERT_EQ(GetSettings()->GetCurrentUserName(), "Bo");
    const std::string secondFile = CurrentPlayersFile();
    ASSERT_NE(secondFile, firstFile);
    const std::string firstName = GetSettings()->GetUserName(0);
    ASSERT_TRUE(ClickControl("delete", kSelectUserWindowId, "delete"));
    constexpr int32_t kDeleteWarning = 1;
    ASSERT_TRUE(WaitFor("delete warning", [] { return Landed(kDeleteWarning); }));
    ASSERT_TRUE(ClickControl("delete ok", kDeleteWarning, "ok"));
    ASSERT_TRUE(WaitFor("deleted", [] { return GetSettings()->GetUserCount() == 1; }));
    // The delete itself makes the remaining player current, before the list
    // closes: nobody current here would lose her progress on any later save.
    ASSERT_EQ(GetSettings()->GetCurrentUserIndex(), 0) << "the delete left nobody current";
    EXPECT_EQ(GetSettings()->GetCurrentUserName(), firstName);
    EXPECT_EQ(CurrentPlayersFile(), firstFile);
    ASSERT_NE(Find(kSelectUserWindowId), nullptr) << "the list is still open";

    if (GetParam().closeTheList)
    {
        ASSERT_TRUE(ClickControl("list ok", kSelectUserWindowId, "ok"));
        ASSERT_TRUE(WaitFor("menu after the list", [] { return !Find(kSelectUserWindowId) && Top(kMainMenuWindowId); }));
    }
    else
    {
        // The window closed by the system while the list is open, and the
        // game started again.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        ASSERT_TRUE(WaitFor("quit", [] { return gQuit; }, 60));
        ShutDown();
        ASSERT_TRUE(Start()) << "the game did not start a second time";
        SkipSplash("second run");
        if (HasFatalFailure())
            return;
    }
    ASSERT_EQ(GetSettings()->GetUserCount(), 1);
    ASSERT_EQ(GetSettings()->GetCurrentUserIndex(), 0);
    ASSERT_EQ(CurrentPlayersFile(), firstFile) << "the remaining player is not current";
    auto* menu = dynamic_cast<TMainMenu*>(Find(kMainMenuWindowId));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->mNameLabel, nullptr);
    Frame();
    EXPECT_EQ(TTermins::Instance()->Narrow(menu->mNameLabel->mText), firstName) << "the menu greets someone else";

    // "Not you": the profiles window over the menu, listing her, chosen;
    // closed, the menu is as it was.
    ASSERT_TRUE(ClickControl("not you", kMainMenuWindowId, "notyoulbl"));
    ASSERT_TRUE(WaitFor("profiles from not you", [] { return Landed(kSelectUserWindowId); }));
    {
        auto* list = dynamic_cast<TSelectUserWindow*>(Find(kSelectUserWindowId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetSelected(), 0);
        ASSERT_NE(list->mRows[0], nullptr);
        EXPECT_EQ(TTermins::Instance()->Narrow(list->mRows[0]->mText), firstName);
        ASSERT_NE(list->mRows[1], nullptr);
        EXPECT_TRUE(list->mRows[1]->mText.empty());
        EXPECT_EQ(Find(kMainMenuWindowId), menu) << "the list replaced the menu";
    }
    ASSERT_TRUE(ClickControl("list close", kSelectUserWindowId, "close"));
    ASSERT_TRUE(WaitFor("menu after not you", [] { return !Find(kSelectUserWindowId) && Top(kMainMenuWindowId); }));
    Frame();
    EXPECT_EQ(TTermins::Instance()->Narrow(menu->mNameLabel->mText), firstName);
    EXPECT_EQ(CurrentPlayersFile(), firstFile);

    // The menu answers its buttons again: her first game, to the first
    // level won.
    ASSERT_TRUE(ClickControl("play", kMainMenuWindowId, "main_play"));
    ChooseNormalDifficulty("her game");
    if (HasFatalFailure())
        return;
    PlayTheFirstLevelToItsEnd("her game");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(LevelsWon(), 1u);
    EXPECT_EQ(mPlayed.back().file, firstFile);
    EXPECT_EQ(mPlayed.back().level, 0);
    EXPECT_GT(mPlayed.back().stars, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ASSERT_TRUE(WaitFor("last quit", [] { return gQuit; }, 60));
    ShutDown();

    // As the next start finds them: she alone, current, and her file holds
    // the level she won; the deleted player's file is gone.
    OpenTheFiles();
    TSettings* settings = CreateSettings("mysettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->LoadSettings());
    ASSERT_EQ(settings->GetUserCount(), 1);
    EXPECT_EQ(settings->GetUserName(0), firstName);
    EXPECT_EQ(settings->GetCurrentUserIndex(), 0);
    ExpectTheFilesHoldWhatWasPlayed(*settings);
    const std::string folder = TAppEnvironment::Instance()->GetUserFolder() + "/";
    EXPECT_TRUE(fs::exists(folder + firstFile.substr(firstFile.find(':') + 1)));
    EXPECT_FALSE(fs::exists(folder + secondFile.substr(secondFile.find(':') + 1))) << "the deleted player's file stays";
    CloseTheFiles();
}

const DeleteEnding kDeleteEndings[] = {
    {"TheListClosed", true},
    {"TheGameEndedWithTheListOpen", false},
};

INSTANTIATE_TEST_SUITE_P(Endings, RoadDelete, ::testing::ValuesIn(kDeleteEndings),
                         [](const ::testing::TestParamInfo<DeleteEnding>& info) { return info.param.name; });

} // namespace
