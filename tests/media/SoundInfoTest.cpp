/*
 * Checks single sounds built by CreateSoundInfo from XML elements: how the loop attribute sets
 * repeats and finish notices, how a delay holds back the start, which attributes are read and how
 * volumes are clamped. It also checks that a sound play list opens and releases its streams with
 * LoadStreams, ReleaseStreams and its own destruction. The preload flag of CreateSoundInfo decides
 * whether the stream opens at once or only on OpenStream.
 */
#include "AudioFixture.h"

namespace {

// Counts the finish notices a sound sends to its listener.
class CountingListener : public TSoundInfoListener
{
public:
    void OnSoundFinished() override { ++mFinished; }
    int mFinished = 0;
};

} // namespace

TEST_F(AudioTest, RepeatsFollowTheLoopValue)
{
    struct Case
    {
        const char* xml;
        int plays;     // rising edges seen in three seconds
        int finished;  // times the list was told
        bool stillPlaying;
    };
    // short.ogg lasts 0.2 s: three seconds hold many more than three playings.
    for (const Case& c : {Case{"<s><sound id='a' name='short' loop='3'/></s>", 3, 1, false},
                          Case{"<s><sound id='a' name='short' loop='1'/></s>", 1, 1, false},
                          Case{"<s><sound id='a' name='short'/></s>", 1, 1, false},
                          Case{"<s><sound id='a' name='short' loop='0'/></s>", 1, 1, false},
                          Case{"<s><sound id='a' name='short' loop='-2'/></s>", 10, 0, true},
                          Case{"<s><sound id='a' name='short' loop='-1'/></s>", 1, 0, true}})
    {
        SCOPED_TRACE(c.xml);
        XmlText xml(c.xml);
        CountingListener listener;
        // Preload is on, so the stream opens at once and the handle is nonzero.
        SharedPtr<TAlSoundInfo> sound = CreateSoundInfo(xml.First(), true);
        sound->mListener = &listener;
        ASSERT_NE(sound->mHandle, 0u);
        sound->Play();
        int plays = 0;
        // The playing state after the previous frame, so that a restart within one update still
        // counts as a rising edge.
        bool was = false;
        RunFrames(*this, Streams(), 3.0f, [&](float dt) {
            // A repeat may start in the same frame the pass ended the
            // previous playing: look on both sides of the update.
            const bool before = sound->IsPlaying();
            sound->Update(dt);
            const bool after = sound->IsPlaying();
            if (after && (!before || !was))
                ++plays;
            was = after;
        });
        // Counts above 3 are lower bounds, since how many restarts fit depends on the timing of
        // the passes.
        if (c.plays > 3)
            EXPECT_GE(plays, c.plays);
        else
            EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(listener.mFinished, c.finished);
        EXPECT_EQ(sound->IsPlaying(), c.stillPlaying);
        sound->Stop();
        EXPECT_FALSE(sound->IsPlaying());
        // After Stop, further updates must not send another finish notice.
        RunFrames(*this, Streams(), 0.1f, [&](float dt) { sound->Update(dt); });
        EXPECT_EQ(listener.mFinished, c.finished);
    }
}

TEST_F(AudioTest, DelayedSoundStartsAtTheFirstFramePastItsDelay)
{
    XmlText xml("<s><sound id='a' name='long' delay='0.5'/></s>");
    SharedPtr<TAlSoundInfo> sound = CreateSoundInfo(xml.First(), true);
    sound->Play();
    for (int frame = 1; frame <= 3; ++frame)
    {
        // Three updates of 0.125 s reach 0.375 s, still short of the 0.5 s delay.
        sound->Update(0.125f);
        EXPECT_FALSE(sound->IsPlaying()) << frame;
    }
    // Asked again during the delay: the delay starts over.
    sound->Play();
    for (int frame = 1; frame <= 3; ++frame)
    {
        sound->Update(0.125f);
        EXPECT_FALSE(sound->IsPlaying()) << frame;
    }
    // The fourth update brings the restarted delay to 0.5 s, and the sound starts.
    sound->Update(0.125f);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(AudioTest, SoundDescriptionsReadTheirAttributesAndClampVolumes)
{
    XmlText xml("<s><sound id='click' name='short' loop='4' volume='0.5' delay='0.25' streamed='false'/>"
                "<sound id='plain'/></s>");
    SharedPtr<TAlSoundInfo> sound = CreateSoundInfo(xml.First(), false);
    EXPECT_EQ(sound->mId, "click");
    EXPECT_EQ(sound->mPath, "assets/short.ogg");
    EXPECT_EQ(sound->mLoop, 4);
    EXPECT_EQ(sound->mRepeatsLeft, 4);
    EXPECT_FLOAT_EQ(sound->mBaseVolume, 0.5f);
    EXPECT_FLOAT_EQ(sound->mDelay, 0.25f);
    EXPECT_FALSE(sound->mStreamed);
    // Without preload nothing is opened until asked.
    EXPECT_EQ(sound->mHandle, 0u);
    sound->OpenStream();
    EXPECT_NE(sound->mHandle, 0u);
    // The factor is held to [0, 1] and then scaled by the base volume of 0.5: 2 gives 1 × 0.5 =
    // 0.5, -1 gives 0, and 0.5 gives 0.25.
    for (auto [factor, volume] : {std::pair{2.0f, 0.5f}, {-1.0f, 0.0f}, {0.5f, 0.25f}})
    {
        sound->SetVolume(factor);
        EXPECT_FLOAT_EQ(sound->mVolume, volume) << factor;
    }
    sound->ReleaseStream();
    EXPECT_EQ(sound->mHandle, 0u);
    EXPECT_EQ(Streams()->StreamCount(), 0u);

    // No "name": the path is "assets/.ogg", which does not open; silent.
    SharedPtr<TAlSoundInfo> plain = CreateSoundInfo(xml.First()->NextSiblingElement(), true);
    EXPECT_EQ(plain->mPath, "assets/.ogg");
    // Without attributes, a sound plays once at full base volume.
    EXPECT_EQ(plain->mLoop, 1);
    EXPECT_FLOAT_EQ(plain->mBaseVolume, 1.0f);
    EXPECT_EQ(plain->mHandle, 0u);
    plain->Play();
    plain->Update(0.1f);
    EXPECT_FALSE(plain->IsPlaying());
}

TEST_F(AudioTest, ASoundDeletedWithItsListReleasesItsStream)
{
    XmlText xml("<s><sound id='a' name='short'/><sound id='b' name='long'/></s>");
    {
        // The list is built with preload, so both sounds open their streams at once.
        TSoundPlayList list(xml.Root(), "sound", true, 0);
        EXPECT_EQ(Streams()->StreamCount(), 2u);
        EXPECT_TRUE(list.Play("b"));
        EXPECT_FALSE(list.Play("c"));
        EXPECT_TRUE(list.IsPlaying("b"));
        list.ReleaseStreams();
        EXPECT_FALSE(list.mLoaded);
        EXPECT_EQ(Streams()->StreamCount(), 0u);
        EXPECT_FALSE(list.IsPlaying("b"));
        list.LoadStreams();
        EXPECT_TRUE(list.mLoaded);
        EXPECT_EQ(Streams()->StreamCount(), 2u);
    }
    // Leaving the scope destroys the list, which releases every stream it held.
    EXPECT_EQ(Streams()->StreamCount(), 0u);
}
