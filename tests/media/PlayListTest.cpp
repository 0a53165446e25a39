/*
 * Checks how the music play list fades, changes tracks, cycles, starts at random and pauses,
 * mostly by stepping its Update directly in 0.05 s frames over lists parsed from XML text. Only
 * the cycling test also mixes the loopback device through RunFrames, so that short tracks really
 * end. Fade values are read from the list's mFade and track volumes from the current sound info.
 */
#include "AudioFixture.h"

#include "platform/Random.h"

#include <cmath>

namespace {

// Two endless tracks: their streams play as long as the test wants.
const char* const kTwoTracks = "<s><music id='A' name='long' loop='-1'/><music id='B' name='long' loop='-1'/></s>";

// Steps the list in 0.05 s updates; the 1e-4 slack stops float drift from adding an extra step, so
// Advance(list, 2.5f) makes exactly 50 updates.
void Advance(TMusicPlayList& list, float seconds)
{
    const float dt = 0.05f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
        list.Update(dt);
}

// Answers an empty id when no track is current, so comparisons need no null check.
std::string CurrentId(const TMusicPlayList& list)
{
    return list.mCurrent ? list.mCurrent->mId : "";
}

} // namespace

TEST_F(AudioTest, MusicFadesInOverFiveSecondsAtTheListVolume)
{
    XmlText xml(kTwoTracks);
    TMusicPlayList list(xml.Root(), "music");
    list.mVolume = 0.5f;
    ASSERT_TRUE(list.Start(false));
    EXPECT_EQ(CurrentId(list), "A");
    EXPECT_TRUE(list.IsPlaying("A"));
    EXPECT_FALSE(list.IsPlaying("B"));
    // Halfway through the 5 s fade-in the fade is 0.5, and the track plays at list volume times
    // fade: 0.5 × 0.5 = 0.25.
    Advance(list, 2.5f);
    EXPECT_NEAR(list.mFade.mCurrent, 0.5f, 0.02f);
    EXPECT_NEAR(list.mCurrent->mVolume, 0.25f, 0.01f);
    Advance(list, 2.5f);
    EXPECT_FLOAT_EQ(list.mFade.mCurrent, 1.0f);
    // One more update is made before the track volume is read at the full list volume of 0.5.
    list.Update(0.05f);
    EXPECT_FLOAT_EQ(list.mCurrent->mVolume, 0.5f);
}

TEST_F(AudioTest, ChangingTracksFadesTheOldOneOutThenTheNewOneIn)
{
    XmlText xml(kTwoTracks);
    TMusicPlayList list(xml.Root(), "music");
    list.Start(false);
    Advance(list, 5.0f);
    // The track that already plays at full volume: a 0.1 s fade to 1.
    EXPECT_TRUE(list.Play("A"));
    EXPECT_FLOAT_EQ(list.mFade.mDuration, 0.1f);
    Advance(list, 0.1f);
    EXPECT_FALSE(list.Play("missing"));

    // Asking for B first fades A out over 5 s: after 2.5 s A is still current at fade 0.5, and
    // after 5.05 s A has stopped and B has just begun its own 5 s fade-in.
    EXPECT_TRUE(list.Play("B"));
    Advance(list, 2.5f);
    EXPECT_EQ(CurrentId(list), "A");
    EXPECT_NEAR(list.mFade.mCurrent, 0.5f, 0.02f);
    Advance(list, 2.55f);
    const SharedPtr<TAlSoundInfo> a = list.FindSound("A");
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(CurrentId(list), "B");
    EXPECT_TRUE(list.mCurrent->IsPlaying());
    EXPECT_LT(list.mFade.mCurrent, 0.02f);
    Advance(list, 5.0f);
    EXPECT_FLOAT_EQ(list.mFade.mCurrent, 1.0f);
}

TEST_F(AudioTest, AskingForTheFadingTrackAgainDropsThePendingOne)
{
    XmlText xml(kTwoTracks);
    TMusicPlayList list(xml.Root(), "music");
    list.Start(false);
    Advance(list, 5.0f);
    list.Play("B");
    Advance(list, 3.0f);
    // Three seconds into the 5 s fade-out, the fade stands at 1 - 3/5 = 0.4.
    ASSERT_NEAR(list.mFade.mCurrent, 0.4f, 0.01f);
    list.Play("A");
    EXPECT_FALSE(list.mNext);
    // The way back up covers the remaining 0.6 at the 5 s rate: 0.6 × 5 = 3 s.
    EXPECT_NEAR(list.mFade.mDuration, 3.0f, 0.05f);
    Advance(list, 3.0f);
    EXPECT_EQ(CurrentId(list), "A");
    EXPECT_FLOAT_EQ(list.mFade.mCurrent, 1.0f);
}

TEST_F(AudioTest, StopThenStartInOneFrameLetsTheFadeOutFinishFirst)
{
    XmlText xml(kTwoTracks);
    for (bool sameTrack : {false, true})
    {
        TMusicPlayList list(xml.Root(), "music");
        list.Start(false);
        Advance(list, 5.0f);
        list.Stop();
        // With the same track the stop is undone and the fade stays near 1; with another track A
        // keeps fading out and stays current.
        list.Play(sameTrack ? "A" : "B");
        Advance(list, 1.0f);
        EXPECT_EQ(CurrentId(list), "A");
        if (sameTrack)
            EXPECT_GT(list.mFade.mCurrent, 0.99f);
        else
        {
            // 1.0 s + 4.1 s passes the 5 s fade-out, so B has taken over.
            Advance(list, 4.1f);
            EXPECT_EQ(CurrentId(list), "B");
        }
    }
    // Stop alone: the track fades out and the list falls silent.
    TMusicPlayList list(xml.Root(), "music");
    list.Start(false);
    Advance(list, 5.0f);
    list.Stop();
    Advance(list, 5.1f);
    EXPECT_FALSE(list.mCurrent);
    EXPECT_FALSE(list.FindSound("A")->IsPlaying());
}

TEST_F(AudioTest, MusicListsPlayTheirTracksInTurnAndCycle)
{
    // Each track plays its loop count, then the next one fades in.
    XmlText xml("<s><music id='one' name='short' loop='2'/><music id='two' name='short'/></s>");
    TMusicPlayList list(xml.Root(), "music");
    list.Start(false);
    std::vector<std::string> order;
    // Each block mixes 1,024 frames at 44,100 Hz, about 23 ms, so 2 s is about 87 frames; a change
    // of the current id is recorded after each update. The first track is never recorded, because
    // it is already current before the first frame.
    RunFrames(*this, Streams(), 2.0f, [&](float dt) {
        const std::string before = CurrentId(list);
        list.Update(dt);
        if (CurrentId(list) != before)
            order.push_back(CurrentId(list));
    });
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "two");
    EXPECT_EQ(order[1], "one");
    EXPECT_EQ(order[2], "two");
}

TEST_F(AudioTest, RandomStartNeverPicksTheLastTrack)
{
    XmlText two(kTwoTracks);
    XmlText three("<s><music id='A' name='long'/><music id='B' name='long'/><music id='C' name='long'/></s>");
    XmlText one("<s><music id='only' name='long'/></s>");
    XmlText none("<s/>");
    for (unsigned seed = 1; seed < 40; ++seed)
    {
        orv::SeedRand(seed);
        TMusicPlayList pair(two.Root(), "music");
        // With two tracks the last one is never drawn, so every seed gives A.
        pair.Start(true);
        EXPECT_EQ(CurrentId(pair), "A");
        TMusicPlayList triple(three.Root(), "music");
        triple.Start(true);
        EXPECT_NE(CurrentId(triple), "C");
        // A list of one track has only its first track to choose.
        TMusicPlayList single(one.Root(), "music");
        EXPECT_TRUE(single.Start(true));
        EXPECT_EQ(CurrentId(single), "only");
    }
    TMusicPlayList empty(none.Root(), "music");
    EXPECT_FALSE(empty.Start(true));
    EXPECT_FALSE(empty.mCurrent);
}

TEST_F(AudioTest, PausedMusicStandsStill)
{
    XmlText xml(kTwoTracks);
    TMusicPlayList list(xml.Root(), "music");
    // Pausing before Start leaves mPaused unset.
    list.Pause(true);
    EXPECT_FALSE(list.mPaused);
    list.Start(false);
    Advance(list, 1.0f);
    const float fade = list.mFade.mCurrent;
    list.Pause(true);
    EXPECT_TRUE(list.mPaused);
    EXPECT_TRUE(list.mCurrent->IsPaused());
    Advance(list, 1.0f);
    EXPECT_FLOAT_EQ(list.mFade.mCurrent, fade);
    list.Pause(false);
    EXPECT_TRUE(list.mCurrent->IsPlaying());
    Advance(list, 1.0f);
    EXPECT_GT(list.mFade.mCurrent, fade);
}

TEST_F(AudioTest, ATrackWithoutAStreamStaysCurrentAndSilent)
{
    XmlText xml("<s><music id='gone' name='missing'/><music id='B' name='long'/></s>");
    TMusicPlayList list(xml.Root(), "music");
    list.Start(false);
    // Six seconds outlast any 5 s fade, and the track that has no stream is still current.
    Advance(list, 6.0f);
    EXPECT_EQ(CurrentId(list), "gone");
    EXPECT_FALSE(list.IsPlaying("gone"));
    list.Play("B");
    Advance(list, 5.1f);
    EXPECT_EQ(CurrentId(list), "B");
    EXPECT_TRUE(list.IsPlaying("B"));
}
