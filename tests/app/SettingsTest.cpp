/*
 * Tests the player settings store TMySettings and the display code around it. The settings file is
 * a checksummed TBufferBin holding a version, five flags, the current player's index, the last id
 * handed out and the player list; each player's progress lives in its own user<id> profile file,
 * loaded into CurrentUserInfo(). Adding, deleting, selecting and renaming players save the list at
 * once, deleting and selecting also move the current index and the profile in memory, and a
 * damaged file is moved aside while the defaults stay. Later fixtures drive SetDisplayMode,
 * KeepAwake and window creation on a software renderer and real SDL windows.
 */
#include "app/Settings.h"
#include "app/BaseUserInfo.h"
#include "app/BufferBin.h"
#include "app/AppEnvironment.h"
#include "app/DisplayMode.h"
#include "app/DummySettings.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/MySettings.h"
#include "app/Renderer.h"

#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// "user:settings.dat" with three players, the second named in UTF-8 with a
// non-ASCII letter; the player with id 3 was deleted, so the next id is 4.
const Bytes kSettingsFile = {
    0xC1, 0x11, 0xB4, 0xAD,                       // CRC-32 of the rest
    0xE8, 0x03, 0x00, 0x00,                       // version 1.000
    0x00, 0x00,                                   // two reserved flags
    0x01, 0x00, 0x01,                             // full screen, wide screen off, drawn cursor
    0x01, 0x00,                                   // current player: index 1
    0x04, 0x00,                                   // last id handed out
    0x03, 0x00,                                   // three players
    0x01, 0x00, 0x03, 0x00, 'A', 'n', 'n',        //
    0x02, 0x00, 0x04, 0x00, 'Z', 'o', 0xC3, 0xAB, //
    0x04, 0x00, 0x03, 0x00, 'B', 'o', 'b',
};

// The last volumes passed to the apply hook, -1 until the first call, and how many calls came.
struct Volumes
{
    float music = -1, sound = -1, voice = -1;
    int calls = 0;
};
// The hook lambda captures nothing, so what it records has to go into this global.
Volumes gVolumes;

class SettingsTest : public TestFolders
{
protected:
    // Each test starts from a reset current profile with no listener, fresh volume records, and a
    // hook that records the volumes a select applies.
    void SetUp() override
    {
        TestFolders::SetUp();
        RegisterUserInfoInstance(nullptr);
        CurrentUserInfo()->Reset();
        CurrentUserInfo()->mListener = nullptr;
        gVolumes = Volumes{};
        SetApplyVolumesHook(
            [](float m, float s, float v)
            {
                gVolumes.music = m;
                gVolumes.sound = s;
                gVolumes.voice = v;
                ++gVolumes.calls;
            });
    }
    // Undoes SetUp and also destroys any settings object a test made through CreateSettings.
    void TearDown() override
    {
        SetApplyVolumesHook(nullptr);
        DestroySettings();
        CurrentUserInfo()->Reset();
        TestFolders::TearDown();
    }
    bool Exists(const std::string& name) const { return fs::exists(User(name)); }
    // Players named after the letters of names, added in order.
    static void AddAll(TMySettings& s, const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            s.AddUser(n);
    }
};

// Full screen and the drawn cursor default to on, and wide-screen off defaults to off.
TEST_F(SettingsTest, WithoutASettingsFile)
{
    TMySettings s;
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_EQ(s.GetUserCount(), 0);
    EXPECT_EQ(s.GetCurrentUserIndex(), -1);
    EXPECT_EQ(s.GetCurrentUserName(), "");
    EXPECT_FALSE(s.LoadCurrentUser());
    EXPECT_TRUE(s.IsFullscreen());
    EXPECT_TRUE(s.IsCustomCursor());
    EXPECT_FALSE(s.IsWidescreenOff());
    EXPECT_FALSE(s.SaveCurrentUser()) << "false only without a current player";
}

TEST_F(SettingsTest, GoldenBytesAndReadBackFieldForField)
{
    {
        TMySettings s;
        // Ann, Zoë, Tmp and Bob get ids 1 to 4; deleting Tmp at index 2 leaves id 3 unused, and
        // selecting index 1 makes Zoë current. Each of these calls saves the list, so the file is
        // complete when the scope ends.
        AddAll(s, {"Ann", "Zo\xC3\xAB", "Tmp", "Bob"});
        s.DeleteUser(2);
        s.SelectUser(1);
    }
    EXPECT_EQ(ReadUserFile("settings.dat"), kSettingsFile);

    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    ASSERT_EQ(back.GetUserCount(), 3);
    EXPECT_EQ(back.mUsers[0].mId, 1);
    EXPECT_EQ(back.mUsers[0].mName, "Ann");
    EXPECT_EQ(back.mUsers[1].mId, 2);
    EXPECT_EQ(back.mUsers[1].mName, "Zo\xC3\xAB");
    EXPECT_EQ(back.mUsers[2].mId, 4);
    EXPECT_EQ(back.mUsers[2].mName, "Bob");
    EXPECT_EQ(back.GetCurrentUserIndex(), 1);
    EXPECT_EQ(back.GetCurrentUserName(), "Zo\xC3\xAB");
    EXPECT_EQ(back.mNextUserId, 4);
    EXPECT_TRUE(back.IsFullscreen());
    EXPECT_FALSE(back.IsWidescreenOff());
    EXPECT_TRUE(back.IsCustomCursor());
    EXPECT_FALSE(back.mReservedFlag1);
    EXPECT_FALSE(back.mReservedFlag2);

    // Saving what was read writes the same bytes again.
    ASSERT_TRUE(back.SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.dat"), kSettingsFile);
}

TEST_F(SettingsTest, FlagsRoundTrip)
{
    TMySettings s;
    // Each flag is set against its default, so a field read back from the wrong place would show.
    s.mReservedFlag1 = true;
    s.mFullscreen = false;
    s.mWidescreenOff = true;
    s.SetCustomCursor(false);
    ASSERT_TRUE(s.SaveSettings());
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_TRUE(back.mReservedFlag1);
    EXPECT_FALSE(back.mReservedFlag2);
    EXPECT_FALSE(back.IsFullscreen());
    EXPECT_TRUE(back.IsWidescreenOff());
    EXPECT_FALSE(back.IsCustomCursor());
}

TEST_F(SettingsTest, FirstPlayerGetsIdOneAndItsFileAtOnce)
{
    TMySettings s;
    // A non-zero counter before the add shows that the new player's profile is reset, and the file
    // written at once holds that reset value.
    CurrentUserInfo()->mCounter = 5;
    s.AddUser("Ann");
    EXPECT_EQ(s.GetCurrentUserIndex(), 0);
    EXPECT_EQ(s.mUsers[0].mId, 1);
    EXPECT_TRUE(Exists("user1"));
    EXPECT_TRUE(Exists("settings.dat"));
    EXPECT_EQ(CurrentUserInfo()->mCounter, 0) << "the new player starts from a reset profile";
    TBaseUserInfo fresh;
    fresh.mCounter = 3;
    EXPECT_TRUE(fresh.Load("user:user1"));
    EXPECT_EQ(fresh.mCounter, 0);
}

// mNextUserId is the last id handed out, not the count: after B (id 2) is deleted, C still gets 3,
// and the saved value gives D id 4 after a reload.
TEST_F(SettingsTest, IdsAreNeverReused)
{
    TMySettings s;
    AddAll(s, {"A", "B"});
    s.DeleteUser(1); // the highest id, 2
    s.AddUser("C");
    EXPECT_EQ(s.mUsers[1].mId, 3);
    EXPECT_EQ(s.mNextUserId, 3);
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    back.AddUser("D");
    EXPECT_EQ(back.mUsers.back().mId, 4) << "the last id survives a restart";
}

TEST_F(SettingsTest, DeleteBeforeAtAndAfterTheCurrentPlayer)
{
    struct Case
    {
        int expectedIndex; // -1: no current player
        const char* expectedName;
        int current;
        int deleted;
    };
    const Case cases[] = {
        // Deleting the player just before the current one: the same current
        // player, one index lower (not cleared). Deleting the current one
        // makes the first remaining player current.
        {1, "C", 2, 1},  {0, "B", 1, 0}, {1, "C", 2, 0}, {0, "A", 2, 2},
        {0, "B", 0, 0},  {1, "B", 1, 2}, {0, "A", 0, 3}, {2, "C", 2, 7}, // out of range: ignored
        {2, "C", 2, -1},
    };
    // For example, {1, "C", 2, 1}: C is current at index 2, B at index 1 goes, and C moves to
    // index 1. In {0, "A", 2, 2} the current player itself goes, and A, the first remaining,
    // becomes current.
    for (const Case& c : cases)
    {
        TMySettings s;
        // The list is built directly rather than through AddUser, so no profile files exist for
        // these players.
        s.mUsers = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}};
        s.mNextUserId = 4;
        s.mCurrentUser = c.current;
        s.DeleteUser(c.deleted);
        EXPECT_EQ(s.GetCurrentUserIndex(), c.expectedIndex) << c.current << " " << c.deleted;
        EXPECT_EQ(s.GetCurrentUserName(), c.expectedName) << c.current << " " << c.deleted;
    }
}

// The list is saved at the delete: a game ended right after it (with the
// profiles window still open) must start again with a current player whose
// profile is the one in memory, so that later progress reaches its file.
TEST_F(SettingsTest, DeletingTheCurrentPlayerLeavesTheFirstOneCurrentWithItsProfile)
{
    TMySettings s;
    AddAll(s, {"A", "B"});
    s.SelectUser(0);
    CurrentUserInfo()->mCounter = 4;
    ASSERT_TRUE(s.SaveCurrentUser()); // A's profile
    s.SelectUser(1);
    // A's profile on disk has counter 4, while B's 8 is only in memory when B is deleted, so a
    // counter of 4 afterwards shows that A's profile was loaded.
    CurrentUserInfo()->mCounter = 8;
    s.DeleteUser(1);
    EXPECT_EQ(s.GetCurrentUserIndex(), 0);
    EXPECT_EQ(CurrentUserInfo()->mCounter, 4) << "the profile in memory is A's";
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.GetCurrentUserIndex(), 0) << "the saved list names a current player";

    s.DeleteUser(0);
    EXPECT_EQ(s.GetCurrentUserIndex(), -1) << "the last player gone: nobody is current";
}

// A list with players but no valid current index (written by an older
// build, or by hand) makes the first player current on load.
TEST_F(SettingsTest, ALoadWithPlayersButNoValidCurrentOneMakesTheFirstCurrent)
{
    // With two players, 2 is one past the end, and -1, 7 and -5 are out of range too; each gives
    // index 0 on load.
    for (const int stored : {-1, 2, 7, -5})
    {
        TMySettings s;
        AddAll(s, {"A", "B"});
        s.mCurrentUser = stored;
        s.SaveSettings();
        TMySettings back;
        ASSERT_TRUE(back.LoadSettings()) << stored;
        EXPECT_EQ(back.GetCurrentUserIndex(), 0) << stored;
        EXPECT_EQ(back.GetCurrentUserName(), "A") << stored;
    }
    TMySettings none;
    none.mCurrentUser = -1;
    none.SaveSettings();
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.GetCurrentUserIndex(), -1) << "no players: nobody is current";
}

TEST_F(SettingsTest, DeleteRemovesThePlayersThreeFilesOnly)
{
    TMySettings s;
    AddAll(s, {"A", "B"});
    // Only user<id>, user<id>_main and user<id>_bonus of the deleted player go; user2 and its file
    // stay.
    for (const char* name : {"user1_main", "user1_bonus", "user2_main"})
        WriteUserFile(name, {1});
    s.DeleteUser(0);
    EXPECT_FALSE(Exists("user1"));
    EXPECT_FALSE(Exists("user1_main"));
    EXPECT_FALSE(Exists("user1_bonus"));
    EXPECT_TRUE(Exists("user2"));
    EXPECT_TRUE(Exists("user2_main"));
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    ASSERT_EQ(back.GetUserCount(), 1);
    EXPECT_EQ(back.GetUserName(0), "B");
    s.DeleteUser(0); // its files are gone already for the second: no error
    EXPECT_EQ(s.GetUserCount(), 0);
}

TEST_F(SettingsTest, NameInUseIgnoresLetterCaseButNotTrailingSpace)
{
    TMySettings s;
    s.mUsers = {{1, "Ann Lee"}, {2, "bob"}};
    struct Case
    {
        bool expected;
        const char* name;
    };
    // Only letter case is ignored: a leading or trailing space or a mere prefix makes a different
    // name, and an empty name matches nobody.
    const Case cases[] = {
        {true, "Ann Lee"},   {true, "ann lee"}, {true, "ANN LEE"}, {true, "BoB"},
        {false, "Ann Lee "}, {false, " bob"},   {false, "Ann"},    {false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.IsUserNameUsed(c.name), c.expected) << "'" << c.name << "'";
}

TEST_F(SettingsTest, SelectLoadsTheProfileAppliesVolumesAndSaves)
{
    TMySettings s;
    AddAll(s, {"A", "B"});
    // B is current after the adds, since each add makes the new player current, so these volumes
    // go into B's profile.
    CurrentUserInfo()->mMusicVolume = 0.2f;
    CurrentUserInfo()->mSoundVolume = 0.3f;
    CurrentUserInfo()->mVoiceVolume = 0.7f;
    ASSERT_TRUE(s.SaveCurrentUser()); // B's profile
    s.SelectUser(0);
    // A's profile file holds the reset profile, whose music volume is 0.4.
    EXPECT_FLOAT_EQ(CurrentUserInfo()->mMusicVolume, 0.4f) << "A's profile is the reset one";
    s.SelectUser(1);
    EXPECT_EQ(s.GetCurrentUserIndex(), 1);
    EXPECT_FLOAT_EQ(gVolumes.music, 0.2f);
    EXPECT_FLOAT_EQ(gVolumes.sound, 0.3f);
    EXPECT_FLOAT_EQ(gVolumes.voice, 0.7f);
    // Each of the two selects applied the volumes once, and the values are B's saved ones.
    EXPECT_EQ(gVolumes.calls, 2);
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.GetCurrentUserIndex(), 1) << "selecting saves the settings";
    s.SelectUser(5); // ignored
    EXPECT_EQ(s.GetCurrentUserIndex(), 1);

    // A missing profile file leaves the freshly reset profile.
    fs::remove(User("user1"));
    CurrentUserInfo()->mCounter = 9;
    s.SelectUser(0);
    EXPECT_EQ(CurrentUserInfo()->mCounter, 0);
}

TEST_F(SettingsTest, RenameOnlyWithACurrentPlayer)
{
    TMySettings s;
    // With no current player, renaming writes nothing; with one, it saves the list at once.
    s.RenameCurrentUser("X");
    EXPECT_FALSE(Exists("settings.dat"));
    s.AddUser("A");
    s.RenameCurrentUser("Zed");
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.GetCurrentUserName(), "Zed");
}

TEST_F(SettingsTest, ResetAndClearOfTheCurrentProfile)
{
    TMySettings s;
    s.AddUser("A");
    CurrentUserInfo()->mCounter = 4;
    ASSERT_TRUE(s.SaveCurrentUser());
    s.ClearUserInfo();
    EXPECT_EQ(CurrentUserInfo()->mCounter, 0);
    ASSERT_TRUE(s.LoadCurrentUser());
    EXPECT_EQ(CurrentUserInfo()->mCounter, 4) << "clearing saves nothing";
    s.ResetCurrentUser();
    CurrentUserInfo()->mCounter = 8;
    ASSERT_TRUE(s.LoadCurrentUser());
    EXPECT_EQ(CurrentUserInfo()->mCounter, 0) << "resetting saves at once";
    // ResetUserInfo followed by SaveProgress must still leave a profile file that loads.
    s.ResetUserInfo();
    s.SaveProgress();
    EXPECT_TRUE(s.LoadCurrentUser());
}

TEST_F(SettingsTest, FailedProfileSaveIsLoggedAndStillAnsweredTrue)
{
    TMySettings s;
    s.AddUser("A");
    const Bytes before = ReadUserFile("user1");
    // A folder named like the temporary file makes its creation fail, so the write fails inside
    // while the call still answers true.
    fs::create_directory(User("user1.tmp")); // the temporary file cannot be made
    CurrentUserInfo()->mCounter = 77;
    EXPECT_TRUE(s.SaveCurrentUser()) << "the callers' contract: false only without a player";
    EXPECT_EQ(ReadUserFile("user1"), before) << "the old file is kept";
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("save user:user1 failed"), std::string::npos) << log;
    fs::remove(User("user1.tmp"));
    fs::create_directory(User("settings.dat.tmp"));
    // SaveSettings, unlike SaveCurrentUser, reports the failed write.
    EXPECT_FALSE(s.SaveSettings());
}

TEST_F(SettingsTest, IdsAbove32767ReadBackNegative)
{
    TMySettings s;
    s.mNextUserId = 40000;
    // Ids are written as int16: 40001 reads back as 40001 - 65536 = -25535, while the profile file
    // name uses the full value.
    s.AddUser("A");
    EXPECT_TRUE(Exists("user40001"));
    TMySettings back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.mUsers[0].mId, 40001 - 65536);
    EXPECT_EQ(back.mNextUserId, 40001 - 65536);
}

// A name longer than a string's count can hold is saved empty, and the save
// says so; the players after it keep their names and ids.
TEST_F(SettingsTest, ANameTooLongForTheFileIsLeftOutAndThePlayersAfterItStay)
{
    for (size_t size : {size_t(32767), size_t(32768), size_t(65536)})
    {
        TMySettings s;
        s.AddUser("Ann");
        s.AddUser("Bob");
        s.AddUser("Cy");
        // Cy, the last one added, is current at index 2; Bob's name is then made longer than a
        // string count allows for the larger sizes.
        s.mUsers[1].mName = std::string(size, 'b');
        const bool fits = size <= 32767;
        // Only 32767 bytes fit the count; a longer name is saved empty and the save answers false,
        // yet the list stays readable with every id kept.
        EXPECT_EQ(s.SaveSettings(), fits) << size;
        TMySettings back;
        ASSERT_TRUE(back.LoadSettings()) << size;
        ASSERT_EQ(back.GetUserCount(), 3) << size;
        EXPECT_EQ(back.GetUserName(0), "Ann") << size;
        EXPECT_EQ(back.GetUserName(1).size(), fits ? size : 0u) << size;
        EXPECT_EQ(back.GetUserName(2), "Cy") << size;
        EXPECT_EQ(back.mUsers[2].mId, s.mUsers[2].mId) << size;
        EXPECT_EQ(back.GetCurrentUserIndex(), 2) << size;
    }
}

TEST_F(SettingsTest, DamagedSettingsFileIsKeptAsideAndTheDefaultsStay)
{
    {
        TMySettings s;
        AddAll(s, {"A", "B"});
    }
    Bytes damaged = ReadUserFile("settings.dat");
    ASSERT_GT(damaged.size(), 10u) << "settings.dat was not written or not read";
    // Byte 10 follows the checksum, the version and the two reserved flags, so it is the
    // full-screen flag; changing it breaks the checksum.
    damaged[10] ^= 0x40;
    WriteUserFile("settings.dat", damaged);
    TMySettings s;
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_EQ(s.GetUserCount(), 0);
    EXPECT_TRUE(s.IsFullscreen());
    EXPECT_EQ(ReadUserFile("settings.dat.bad"), damaged);
    // The next save (as at shut-down) cannot lose the players any more.
    ASSERT_TRUE(s.SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.dat.bad"), damaged);
}

TEST_F(SettingsTest, BrokenUserListWithAGoodChecksumChangesNothing)
{
    TBufferBin content;
    // The content has a valid checksum: version 1000, flags with the third (full screen) off,
    // current index 0, last id 1, then a count of 30000 players that the bytes cannot hold. The
    // load must fail before it applies any field, so full screen keeps its default of on.
    content.WriteInt32(1000);
    for (int i = 0; i < 5; ++i)
        content.WriteBool(i == 2 ? false : true);
    content.WriteInt16(0);
    content.WriteInt16(1);
    content.WriteInt16(30000); // far more players than bytes
    content.WriteInt16(1);
    content.WriteString("A");
    ASSERT_TRUE(content.Save("user:settings.dat", true, 0));
    const Bytes original = ReadUserFile("settings.dat");
    TMySettings s;
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_EQ(s.GetUserCount(), 0);
    EXPECT_TRUE(s.IsFullscreen()) << "no field changes";
    EXPECT_EQ(s.GetCurrentUserIndex(), -1);
    EXPECT_EQ(ReadUserFile("settings.dat.bad"), original);
}

TEST_F(SettingsTest, FilePastFourGibibytesIsRefusedNotReadAsItsHead)
{
    // A sound settings file followed by 4 GiB of holes: a 32-bit size sees
    // only its first bytes and loads it as if nothing were wrong.
    WriteUserFile("settings.dat", kSettingsFile);
    // 2^32 + 41 bytes, the golden file's 41 plus 4 GiB of holes, is the size the log line names.
    fs::resize_file(User("settings.dat"), (uint64_t(1) << 32) + kSettingsFile.size());
    TMySettings s;
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_EQ(s.GetUserCount(), 0);
    EXPECT_EQ(s.GetCurrentUserIndex(), -1);
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("load user:settings.dat is 4294967337 bytes, over the limit of 67108864; refused\n"),
              std::string::npos)
        << log;
}

TEST_F(SettingsTest, EmptyContentIsNoSettings)
{
    // Four zero bytes are a valid empty content, not damage: the load answers false but makes no
    // .bad copy.
    WriteUserFile("settings.dat", {0, 0, 0, 0});
    TMySettings s;
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_FALSE(Exists("settings.dat.bad"));
}

TEST_F(SettingsTest, CreateSettingsMakesOneObject)
{
    // The name "mysettings" gives the real store and any other name gives the placeholder;
    // GetSettings returns the one made last.
    TSettings* real = CreateSettings("mysettings");
    EXPECT_NE(dynamic_cast<TMySettings*>(real), nullptr);
    EXPECT_EQ(GetSettings(), real);
    TSettings* dummy = CreateSettings("other");
    EXPECT_NE(dynamic_cast<TDummySettings*>(dummy), nullptr);
    EXPECT_EQ(GetSettings(), dummy);
    DestroySettings();
    EXPECT_EQ(GetSettings(), nullptr);
}

TEST_F(SettingsTest, DummySettingsStoreNothing)
{
    // The placeholder answers fixed values and writes no file, even when a player is added.
    TDummySettings d;
    EXPECT_EQ(d.GetUserCount(), 1);
    EXPECT_EQ(d.GetCurrentUserName(), "cheater");
    EXPECT_EQ(d.GetCurrentUserIndex(), 0);
    EXPECT_EQ(d.GetUserName(0), "");
    EXPECT_TRUE(d.SaveSettings());
    EXPECT_TRUE(d.LoadSettings());
    EXPECT_TRUE(d.SaveCurrentUser());
    EXPECT_TRUE(d.IsFullscreen());
    EXPECT_TRUE(d.IsWidescreenOff());
    EXPECT_FALSE(d.IsUserNameUsed("cheater"));
    d.AddUser("A");
    EXPECT_FALSE(Exists("settings.dat"));
    EXPECT_FALSE(Exists("user1"));
}

// The display-mode operation with a measured screen; globals restored.
class SettingsDisplayTest : public SoftwareRendererTest
{
protected:
    void SetUp() override
    {
        // The renderer's output is set to 683 x 384 before the base fixture makes it, half the
        // 1366 x 768 size the scale is measured against.
        mWidth = 683;
        mHeight = 384;
        SoftwareRendererTest::SetUp();
    }
    void TearDown() override
    {
        // The display globals go back to the 1366 x 768 design size so that the next test starts
        // from it.
        mWidthBeforeStart = mHeightBeforeStart = 0;
        mWindowedResolutionWidth = mRealResolutionWidth = mLargestModeWidth = 1366;
        mWindowedResolutionHeight = mRealResolutionHeight = mLargestModeHeight = 768;
        mPortrait = false;
        DestroySettings();
        SoftwareRendererTest::TearDown();
    }
};

TEST_F(SettingsDisplayTest, RealResolutionFromTheScreen)
{
    struct Case
    {
        int expectedWidth, expectedHeight;
        int screenWidth, screenHeight;
        bool fullscreen;
    };
    // A windowed 1024 x 768 or 1280 x 800 screen gets 1024 x 600 while 1920 x 1080 keeps its size,
    // full screen keeps the screen size, and a large portrait 1080 x 1920 screen gets a height of
    // 1366.
    const Case cases[] = {
        {1024, 600, 1024, 768, false},   // small landscape screen, windowed
        {1920, 1080, 1920, 1080, false}, //
        {1024, 600, 1280, 800, false},   // at most 800 high
        {1024, 768, 1024, 768, true},    // full screen keeps the screen size
        {1366, 768, 1366, 768, true},    //
        {1080, 1366, 1080, 1920, false}, // portrait, large: height := design width
        {600, 800, 768, 1024, false},    // portrait, small, windowed
        {768, 1366, 768, 1024, true},    // portrait, full screen
    };
    TMySettings s;
    for (const Case& c : cases)
    {
        mWidthBeforeStart = c.screenWidth;
        mHeightBeforeStart = c.screenHeight;
        s.SetDisplayMode(c.fullscreen, false);
        EXPECT_EQ(mRealResolutionWidth, c.expectedWidth) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(mRealResolutionHeight, c.expectedHeight) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST_F(SettingsDisplayTest, ApplyingTakesTheScaleFromTheRenderersOutput)
{
    mWidthBeforeStart = 1920;
    mHeightBeforeStart = 1080;
    TMySettings s;
    // Applying reads the renderer's output size: 683 / 1366 = 0.5 and 384 / 768 = 0.5.
    s.SetDisplayMode(false, true);
    // The renderer draws into 683 x 384 pixels: half the design size.
    EXPECT_FLOAT_EQ(scalex, 0.5f);
    EXPECT_FLOAT_EQ(scaley, 0.5f);
    EXPECT_FALSE(s.IsFullscreen()) << "the flag follows what the window became (no window here)";

    // Without a renderer, the scale becomes the measured 1920 x 1080 screen over the 1366 x 768
    // mode.
    TRenderer::Destroy();
    s.SetDisplayMode(true, true);
    EXPECT_FLOAT_EQ(scalex, 1920.0f / 1366.0f) << "without a renderer: window size / mode size";
    EXPECT_FLOAT_EQ(scaley, 1080.0f / 768.0f);
}

TEST_F(SettingsDisplayTest, KeepAwakeFollowsTheFullScreenSetting)
{
    // KeepAwake reads the object made by CreateSettings; the four steps show that the screen saver
    // is off only while settings exist, full screen is on and the window has focus.
    auto* s = static_cast<TMySettings*>(CreateSettings("mysettings"));
    gHasFocus = true;
    s->mFullscreen = false;
    KeepAwake();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    s->mFullscreen = true;
    KeepAwake();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    gHasFocus = false;
    KeepAwake();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    gHasFocus = true;
    DestroySettings();
    KeepAwake();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// The window-mode paths on a real (dummy-driver) window.
class DisplayWindowTest : public SettingsDisplayTest
{
protected:
    void SetUp() override
    {
        SettingsDisplayTest::SetUp();
        // A hidden 800 x 600 window, set both as gMainWindow and as the app environment's window.
        gMainWindow = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(gMainWindow, nullptr) << SDL_GetError();
        TAppEnvironment::CreateInstance();
        TAppEnvironment::Instance()->mWindow = gMainWindow;
    }
    void TearDown() override
    {
        TAppEnvironment::Instance()->mWindow = nullptr;
        TAppEnvironment::Destroy();
        SDL_DestroyWindow(gMainWindow);
        gMainWindow = nullptr;
        // The display calls can change the scale, so it is set back to 1 for later tests.
        scalex = scaley = 1.0f;
        SettingsDisplayTest::TearDown();
    }
    static bool WindowIsFullscreen() { return (SDL_GetWindowFlags(gMainWindow) & SDL_WINDOW_FULLSCREEN) != 0; }
    static std::pair<int, int> WindowSize()
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(gMainWindow, &w, &h);
        return {w, h};
    }
};

TEST_F(DisplayWindowTest, ToggleFullscreenFlipsWhatTheWindowIs)
{
    mWidthBeforeStart = 1366;
    mHeightBeforeStart = 768;
    TMySettings s;
    ASSERT_FALSE(WindowIsFullscreen());
    // ToggleFullscreen answers true and flips both the window and the stored flag.
    EXPECT_TRUE(s.ToggleFullscreen());
    EXPECT_TRUE(WindowIsFullscreen());
    EXPECT_TRUE(s.IsFullscreen());
    EXPECT_TRUE(s.ToggleFullscreen());
    EXPECT_FALSE(WindowIsFullscreen());
    EXPECT_FALSE(s.IsFullscreen());
}

TEST_F(DisplayWindowTest, FullScreenIsTheDesktopsOwnModeAndBack)
{
    mWidthBeforeStart = 1366;
    mHeightBeforeStart = 768;
    TMySettings s;
    EXPECT_TRUE(s.ToggleFullscreen());
    // The desktop mode is never changed: the window covers it as it is.
    EXPECT_EQ(SDL_GetWindowFlags(gMainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(s.ToggleFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(gMainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(DisplayWindowTest, ApplyCurrentDisplayModeClearsTheWidescreenFlagAndLeavesTheScale)
{
    TMySettings s;
    s.mWidescreenOff = true;
    scalex = 0.3f;
    scaley = 0.7f;
    // ApplyCurrentDisplayMode makes the window 1366 x 768 and windowed, clears the wide-screen
    // flag and leaves the scale as it was.
    EXPECT_TRUE(s.ApplyCurrentDisplayMode());
    EXPECT_FALSE(s.IsWidescreenOff());
    EXPECT_FLOAT_EQ(scalex, 0.3f);
    EXPECT_FLOAT_EQ(scaley, 0.7f);
    // The mode size is the design size; the window stays windowed.
    EXPECT_EQ(WindowSize(), std::make_pair(1366, 768));
    EXPECT_FALSE(WindowIsFullscreen());
}

TEST_F(DisplayWindowTest, DummySettingsOpenAWindowAtTheRealResolution)
{
    mRealResolutionWidth = 1024;
    mRealResolutionHeight = 600;
    // The window starts in full screen so the placeholder's windowed result is a real change; its
    // size comes from the real resolution set above.
    SDL_SetWindowFullscreen(gMainWindow, SDL_WINDOW_FULLSCREEN);
    TDummySettings s;
    s.InitGameToSettings();
    EXPECT_FALSE(WindowIsFullscreen());
    EXPECT_EQ(WindowSize(), std::make_pair(1024, 600));
}

// Start-up makes the window once: in the mode and at the size that
// InitGameToSettings then applies, so that nothing is resized (a resize costs
// the renderer a new frame buffer before the first frame).
class StartWindowTest : public SettingsDisplayTest
{
protected:
    void SetUp() override
    {
        SettingsDisplayTest::SetUp();
        SDL_DisplayMode desktop{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
        // The measured screen is taken from the desktop mode, as at start-up.
        mWidthBeforeStart = desktop.w;
        mHeightBeforeStart = desktop.h;
        TAppEnvironment::CreateInstance();
    }
    void TearDown() override
    {
        DropWindow();
        TAppEnvironment::Destroy();
        SettingsDisplayTest::TearDown();
    }
    void UseWindow(SDL_Window* window)
    {
        gMainWindow = window;
        TAppEnvironment::Instance()->mWindow = window;
    }
    void DropWindow()
    {
        if (gMainWindow)
            SDL_DestroyWindow(gMainWindow);
        UseWindow(nullptr);
    }
    struct WindowState
    {
        int w = 0;
        int h = 0;
        bool fullscreen = false;
        bool operator==(const WindowState&) const = default;
    };
    static WindowState State()
    {
        WindowState state;
        SDL_GetWindowSize(gMainWindow, &state.w, &state.h);
        state.fullscreen = (SDL_GetWindowFlags(gMainWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        return state;
    }
    // Window size events waiting in the queue (they are taken out).
    static int SizeEvents()
    {
        SDL_PumpEvents();
        SDL_Event events[64];
        // Only window events are taken, at most 64 of them; other events stay queued.
        const int count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        int sized = 0;
        for (int i = 0; i < count; ++i)
            if (events[i].window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                events[i].window.event == SDL_WINDOWEVENT_RESIZED)
                ++sized;
        return sized;
    }
};

TEST_F(StartWindowTest, TheWindowIsMadeAsTheSettingsLeaveItAndNeverResized)
{
    struct Case
    {
        const char* name;
        bool saved; // the real store, else the placeholder
        bool savedFullscreen;
    };
    const Case cases[] = {
        {"saved full screen", true, true},
        {"saved windowed", true, false},
        {"placeholder settings", false, false},
    };
    // For each kind of settings, the old path (a 640 x 480 maximized window, then the settings)
    // gives the wanted state and shows resize events. CreateStartWindow must give that state at
    // once, and applying the settings afterwards must send no size event.
    for (const Case& c : cases)
    {
        TMySettings saved;
        saved.mFullscreen = c.savedFullscreen;
        TDummySettings placeholder;
        TSettings* settings = c.saved ? static_cast<TSettings*>(&saved) : static_cast<TSettings*>(&placeholder);

        // What start-up used to do: a window of another size, then the settings.
        UseWindow(SDL_CreateWindow("t", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_MAXIMIZED));
        ASSERT_NE(gMainWindow, nullptr) << SDL_GetError();
        // Drains the creation events so the count that follows covers only InitGameToSettings.
        SizeEvents();
        settings->InitGameToSettings();
        const WindowState wanted = State();
        EXPECT_GT(SizeEvents(), 0) << c.name << ": the events show a resize";
        DropWindow();
        // Drops the destroyed window's events before the start window is made.
        SizeEvents();

        UseWindow(CreateStartWindow(settings, "t"));
        ASSERT_NE(gMainWindow, nullptr) << c.name << ": " << SDL_GetError();
        EXPECT_TRUE(State() == wanted) << c.name << ": made at " << State().w << "x" << State().h << " full screen "
                                       << State().fullscreen << ", wanted " << wanted.w << "x" << wanted.h
                                       << " full screen " << wanted.fullscreen;
        SizeEvents();
        settings->InitGameToSettings();
        EXPECT_TRUE(State() == wanted) << c.name;
        EXPECT_EQ(SizeEvents(), 0) << c.name << ": resized after it was made";
        if (c.saved)
        {
            // Applying the settings to the start window must not change the stored full-screen
            // flag either.
            EXPECT_EQ(saved.IsFullscreen(), c.savedFullscreen) << c.name;
        }
        DropWindow();
    }
}

} // namespace
