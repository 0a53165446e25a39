#include "AudioFixture.h"

#include "app/BaseUserInfo.h"
#include "app/Settings.h"
#include "media/PlaySound.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace {

// The sound manager on OpenAL Soft's null output with its real audio
// thread: sources play in real time and the thread ends them.
class SoundManagerTest : public AudioTest
{
protected:
    bool UseLoopback() const override { return false; }

    void SetUp() override
    {
        AudioTest::SetUp();
        WriteFile("assets/sounds.xml",
                  "<sounds>"
                  "<music id='m1' name='long' loop='-1'/><music id='m2' name='long' loop='-1'/>"
                  "<music1 id='b1' name='short'/><music1 id='b2' name='short'/>"
                  "<sound id='click' name='short'/><sound id='both' name='short'/>"
                  "<voice id='both' name='long'/><voice id='hello' name='short'/>"
                  "</sounds>");
    }

    // Frames of the game: the manager's update every 10 ms of real time.
    template <class Until> bool RunUntil(TSoundManager* sounds, float seconds, Until until)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            sounds->Update(0.01f);
            if (until())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// Lengthens the audio thread's pause for one test, far beyond what any test
// takes, and clears the counts of how its pauses ended: a stop that waited
// the pause out would count one run out.
class LongAudioPause
{
public:
    LongAudioPause() : mBefore(AudioThreadPauses().mMilliseconds.exchange(60000))
    {
        AudioThreadPauses().mPasses = 0;
        AudioThreadPauses().mCutShort = 0;
        AudioThreadPauses().mRanOut = 0;
    }
    ~LongAudioPause() { AudioThreadPauses().mMilliseconds = mBefore; }

    // Until the thread has made its first pass: from then on a stop finds it
    // in its pause or about to enter it.
    static bool FirstPassMade()
    {
        for (int i = 0; i < 30000 && AudioThreadPauses().mPasses == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return AudioThreadPauses().mPasses > 0;
    }

private:
    int mBefore;
};

} // namespace

TEST_F(SoundManagerTest, SoundsXmlLoadsFourListsAndPlaysById)
{
    TSoundManager* sounds = TSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->mThread, nullptr);
    sounds->LoadSounds("sounds.xml");
    ASSERT_EQ(sounds->mMusicLists.size(), 2u);
    ASSERT_EQ(sounds->mSoundLists.size(), 2u);
    EXPECT_EQ(sounds->mMusicLists["music"]->mSounds.size(), 2u);
    EXPECT_EQ(sounds->mMusicLists["music1"]->mSounds.size(), 2u);
    EXPECT_EQ(sounds->mSoundLists["voice"]->mVoice, 1);
    EXPECT_EQ(Streams()->StreamCount(), 8u);

    sounds->PlaySound("click");
    EXPECT_TRUE(sounds->IsSoundPlaying("click"));
    // The audio thread ends the 0.2 s sound.
    EXPECT_TRUE(RunUntil(sounds, 30.0f, [&] { return !sounds->IsSoundPlaying("click"); }));

    // An id in both "sound" and "voice": only the "sound" one plays.
    sounds->PlaySound("both");
    EXPECT_TRUE(sounds->mSoundLists["sound"]->IsPlaying("both"));
    EXPECT_FALSE(sounds->mSoundLists["voice"]->IsPlaying("both"));
    sounds->StopSound("both");
    EXPECT_FALSE(sounds->IsSoundPlaying("both"));

    // Unknown and empty ids do nothing.
    sounds->PlaySound("");
    sounds->PlaySound("nothing");
    sounds->StopSound("nothing");
    EXPECT_FALSE(sounds->IsSoundPlaying("nothing"));
    // The one door of the widgets and screens.
    PlaySoundByName("hello");
    EXPECT_TRUE(sounds->IsSoundPlaying("hello"));
    PlaySoundIfNamed("");
}

TEST_F(SoundManagerTest, MusicListsStartStopAndReportWhatPlays)
{
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("sounds.xml");
    EXPECT_FALSE(sounds->IsAnyMusicPlaying());
    sounds->StartMusicList("nolist", false);
    EXPECT_FALSE(sounds->IsAnyMusicPlaying());
    sounds->StartMusicList("music", false);
    EXPECT_TRUE(sounds->IsMusicPlaying("m1"));
    EXPECT_TRUE(sounds->IsAnyMusicPlaying());
    sounds->PlayMusic("m2");
    sounds->StopMusic();
    EXPECT_FALSE(sounds->mMusicLists["music"]->mNext);
    // The short tracks of "music1" follow each other while "music" fades out.
    sounds->StartMusicList("music1", false);
    EXPECT_TRUE(sounds->IsMusicPlaying("b1"));
    EXPECT_TRUE(RunUntil(sounds, 30.0f, [&] { return sounds->IsMusicPlaying("b2"); }));
    EXPECT_TRUE(RunUntil(sounds, 30.0f, [&] { return !sounds->IsMusicPlaying("m1"); }));
}

TEST_F(SoundManagerTest, GroupVolumesApplyClampedAndAreKeptAsGiven)
{
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("sounds.xml");
    sounds->SetSoundVolume(1.5f, 0);
    EXPECT_FLOAT_EQ(sounds->mSoundVolume, 1.5f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["sound"]->mVolume, 1.0f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["voice"]->mVolume, 1.0f);
    sounds->SetSoundVolume(-0.5f, 1);
    EXPECT_FLOAT_EQ(sounds->mVoiceVolume, -0.5f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["voice"]->mVolume, 0.0f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["voice"]->FindSound("hello")->mVolume, 0.0f);
    // A flag other than 0 or 1 changes no list and is kept as the voice volume.
    sounds->SetSoundVolume(0.3f, 2);
    EXPECT_FLOAT_EQ(sounds->mVoiceVolume, 0.3f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["voice"]->mVolume, 0.0f);
    sounds->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(sounds->mMusicLists["music1"]->mVolume, 0.25f);
    // A list added later (a stage's own) takes the clamped group volume.
    XmlText stage("<stage><sound id='stagesound' name='short' volume='0.5'/></stage>");
    sounds->AddSoundList("stage", stage.Root(), "sound", false, 0);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["stage"]->mVolume, 1.0f);
    EXPECT_FLOAT_EQ(sounds->mSoundLists["stage"]->FindSound("stagesound")->mVolume, 0.5f);
}

TEST_F(SoundManagerTest, TheCurrentPlayersVolumesReachTheManager)
{
    SetApplyVolumesHook(ApplyVolumesToSoundManager);
    CurrentUserInfo()->mMusicVolume = 0.2f;
    CurrentUserInfo()->mSoundVolume = 0.7f;
    CurrentUserInfo()->mVoiceVolume = 0.9f;
    ApplyUserVolumes();
    SetApplyVolumesHook(nullptr);
    TSoundManager* sounds = TSoundManager::Instance();
    EXPECT_FLOAT_EQ(sounds->mMusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(sounds->mSoundVolume, 0.7f);
    EXPECT_FLOAT_EQ(sounds->mVoiceVolume, 0.9f);
}

TEST_F(SoundManagerTest, ListsAddedByOthersBeforeTheStartUpWork)
{
    // A stage adds its list first: that first use opens the device and
    // starts the thread; "sounds.xml" later joins the same manager.
    XmlText stage("<stage><sound id='click' name='long'/></stage>");
    TSoundManager::Instance()->AddSoundList("a-stage", stage.Root(), "sound", false, 0);
    TSoundManager* sounds = TSoundManager::Instance();
    EXPECT_NE(sounds->mThread, nullptr);
    sounds->LoadSounds("sounds.xml");
    // Not loaded yet: asked by stop and query, never by play.
    sounds->PlaySound("click");
    EXPECT_TRUE(sounds->mSoundLists["sound"]->IsPlaying("click"));
    EXPECT_FALSE(sounds->mSoundLists["a-stage"]->IsPlaying("click"));
    // Stop asks the first list holding the id ("a-stage" sorts first),
    // loaded or not.
    sounds->StopSound("click");
    EXPECT_TRUE(sounds->mSoundLists["sound"]->IsPlaying("click"));
    sounds->mSoundLists["a-stage"]->LoadStreams();
    sounds->PlaySound("click");
    EXPECT_TRUE(sounds->mSoundLists["a-stage"]->IsPlaying("click"));
    // Replacing a list releases the old one's streams.
    const size_t streams = Streams()->StreamCount();
    sounds->AddSoundList("a-stage", stage.Root(), "sound", false, 0);
    EXPECT_EQ(Streams()->StreamCount(), streams - 1);
    sounds->AddSoundList("", stage.Root(), "sound", true, 0);
    EXPECT_EQ(sounds->mSoundLists.count(""), 0u);
}

TEST_F(SoundManagerTest, FocusLossPausesEverythingAndFocusGainResumesIt)
{
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("sounds.xml");
    sounds->StartMusicList("music", false);
    XmlText endless("<s><sound id='hum' name='long' loop='-1'/></s>");
    sounds->AddSoundList("room", endless.Root(), "sound", true, 0);
    sounds->PlaySound("hum");
    sounds->PauseAll(true);
    const SharedPtr<TAlSoundInfo> hum = sounds->mSoundLists["room"]->FindSound("hum");
    EXPECT_TRUE(hum->IsPaused());
    EXPECT_TRUE(sounds->mMusicLists["music"]->mPaused);
    EXPECT_FALSE(sounds->IsAnyMusicPlaying());
    // Paused sounds outlast any number of passes.
    RunUntil(sounds, 0.3f, [] { return false; });
    EXPECT_TRUE(hum->IsPaused());
    sounds->PauseAll(false);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_TRUE(sounds->IsMusicPlaying("m1"));
}

TEST_F(SoundManagerTest, ShutDownJoinsTheThreadAndNothingReopensTheDevice)
{
    LongAudioPause pause;
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("sounds.xml");
    sounds->StartMusicList("music", false);
    sounds->PlaySound("click");
    // A stop before the thread's first pass would find no pause to end.
    ASSERT_TRUE(LongAudioPause::FirstPassMade());
    TSoundManager::DestroyInstance();
    // Joined without waiting out a pause of the thread.
    EXPECT_EQ(AudioThreadPauses().mCutShort, 1);
    EXPECT_EQ(AudioThreadPauses().mRanOut, 0);
    EXPECT_EQ(TSoundManager::Existing(), nullptr);
    EXPECT_EQ(TAlStreamManager::Existing(), nullptr);
    EXPECT_TRUE(TAlStreamManager::QuitRequested());
    // Late callers (a window deleted after the sound system) find nothing
    // and make nothing.
    PlaySoundByName("click");
    EXPECT_EQ(TSoundManager::Instance(), nullptr);
    EXPECT_EQ(TAlStreamManager::Instance(), nullptr);
    EXPECT_EQ(TSoundManager::Existing(), nullptr);
    EXPECT_EQ(TAlStreamManager::Existing(), nullptr);
}

// Every program that ends (and every test that made a manager) stops the
// thread: caught mid-pause it must end then, not when the pause runs out.
TEST_F(SoundManagerTest, StoppingTheThreadEndsItsPauseAtOnce)
{
    LongAudioPause pause;
    TSoundManager::Reopen();
    ASSERT_NE(TSoundManager::Instance(), nullptr);
    ASSERT_TRUE(LongAudioPause::FirstPassMade());
    TSoundManager::DestroyInstance();
    // The stop's signal ended the pause, not its timer.
    EXPECT_EQ(AudioThreadPauses().mCutShort, 1);
    EXPECT_EQ(AudioThreadPauses().mRanOut, 0);
}

TEST_F(SoundManagerTest, MissingOrBrokenSoundsXmlLeavesNoLists)
{
    WriteFile("assets/broken.xml", "<sounds><sound id='a' name='short'");
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("missing.xml");
    sounds->LoadSounds("broken.xml");
    EXPECT_TRUE(sounds->mSoundLists.empty());
    EXPECT_TRUE(sounds->mMusicLists.empty());
    sounds->PlaySound("a");
    sounds->StartMusicList("music", true);
    EXPECT_EQ(gSharedDocument, nullptr);
    // The same reader over bytes.
    const std::string broken = "<sounds><sound id='a' name='short'";
    EXPECT_FALSE(sounds->LoadSoundsFromBytes(broken.data(), broken.size()));
    EXPECT_TRUE(sounds->mSoundLists.empty());
    const std::string text = "<sounds><sound id='a' name='short'/><music1 id='m' name='long'/></sounds>";
    EXPECT_TRUE(sounds->LoadSoundsFromBytes(text.data(), text.size()));
    EXPECT_EQ(sounds->mSoundLists["sound"]->mSounds.size(), 1u);
    EXPECT_EQ(sounds->mMusicLists["music1"]->mSounds.size(), 1u);
    EXPECT_TRUE(sounds->mMusicLists["music"]->mSounds.empty());
    sounds->PlaySound("a");
    EXPECT_TRUE(sounds->IsSoundPlaying("a"));
}

TEST(BundledSounds, EveryFileNamedBySoundsXmlExists)
{
    TXmlDocument document;
    ASSERT_EQ(document.LoadFile((SourceDir() + "/assets/sounds.xml").c_str()), tinyxml2::XML_SUCCESS);
    std::set<std::string> ids;
    std::map<std::string, int> groups;
    for (const TXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const std::string name = e->Attribute("name") ? e->Attribute("name") : "";
        EXPECT_TRUE(std::filesystem::is_regular_file(SourceDir() + "/assets/" + name + ".ogg")) << name;
        ids.insert(e->Attribute("id") ? e->Attribute("id") : "");
        ++groups[e->Name()];
        // Every file is a mono Ogg Vorbis stream.
        int channels = 0;
        const std::vector<uint8_t> bytes = ReadBytes(SourceDir() + "/assets/" + name + ".ogg");
        EXPECT_GT(DecodeVorbisBytes(bytes.data(), bytes.size(), nullptr, &channels), 0u) << name;
        EXPECT_EQ(channels, 1) << name;
    }
    EXPECT_EQ(groups["music"], 3);  // the two menu pieces and the main menu's own
    EXPECT_EQ(groups["music1"], 2);
    EXPECT_GE(groups["voice"], 1);
    for (const char* id : {"btnmouseenter", "btnmousedown", "flywindow", "showtutorial", "mainmenu", "gamename"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}
