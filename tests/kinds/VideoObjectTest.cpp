// The video object and the finish-video wrapper: cue lists, plays and
// replays, the scene messages of a play in their order, hits by rectangle or
// frame alpha, drawing at the frame's or the object's size, the end of a play
// as a click of its own, the wrapper's one run of its lists, and the saved
// bytes. Movies are the kinds' test clips (64 x 48 at 10 frames a second):
// cues.ogv (1.5 s, plain) and ghost.ogv (1 s, with alpha).
#include "support/kinds/KindsHarness.h"

#include "platform/Random.h"
#include "kinds/FinishVideoWrapperObject.h"
#include "kinds/VideoObject.h"

#include <algorithm>

namespace {

// Each row is a label, the XML, the expected log text and an optional check. A missing movie and a
// picture given as a movie each log an open failure, yet leave the object active with no decoder
// and no frame texture. The odd-numbers row passes negative fps, a negative repeat time and
// malformed cue lists. The wrapper rows must load with an empty log.
const bool kVideoRows = AddDegenerateRows({
    {"a video whose movie is missing", R"(<object type="video" id="gone" name="kinds/none.ogv" udf="0" x="10" y="10"
        w="20" h="20" active="1" checkcoords="1" testalpha="50"/>)",
     "Failed to initialize movie: textures/kinds/none.ogv",
     [](KindsTest&, TRoom& room) {
         auto* video = dynamic_cast<TVideoObject*>(room.FindObject("gone"));
         ASSERT_NE(video, nullptr);
         EXPECT_TRUE(video->IsActive());
         EXPECT_EQ(video->mDecoder, nullptr);
         EXPECT_FALSE(video->mFrameTexture);
     }},
    {"a video whose movie is a picture", R"(<object type="video" id="still" name="kinds/infrared.png" udf="0"
        active="1" stretch="1" w="30" h="30"/>)",
     "Failed to initialize movie: textures/kinds/infrared.png",
     [](KindsTest&, TRoom& room) {
         auto* video = dynamic_cast<TVideoObject*>(room.FindObject("still"));
         ASSERT_NE(video, nullptr);
         EXPECT_TRUE(video->IsActive());
         EXPECT_EQ(video->mDecoder, nullptr);
     }},
    {"a video with no name, odd numbers and broken cues", R"(<object type="video" id="odd" udf="0" fps="-3" active="1"
        loop="0" maxcountactive="3" repeattime="0.01" repeatrand="9" sounds=";;,,;a,b,c; ,1" monologs=","/>)",
     "Failed to initialize movie: ", nullptr},
    {"a wrapper with no child and one whose first child is no video",
     R"(<object type="finish_video_wrapper" id="empty" active="1"/>
        <object type="finish_video_wrapper" id="plain" active="1"><object id="inner"/></object>)",
     "", nullptr},
});

class VideoKinds : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseKindsData();
        UseTextures(160, 96);
    }

    TVideoObject* Video(const std::string& attributes, const std::string& movie = "kinds/cues.ogv")
    {
        // Builds a video with id "v" from extra attribute text; the movie defaults to the 1.5 s
        // cues clip.
        return MakeAs<TVideoObject>("<object type=\"video\" id=\"v\" name=\"" + movie + "\" udf=\"0\" " + attributes +
                                    "/>");
    }

    // The message names recorded since the last Clear, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Recorded lines look like "play_sound 0 'a'". The text before the first space is the
        // name; when there is no space, find returns npos and the whole line is kept.
        for (const std::string& line : mMessages.mNow)
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }

    // Updates until the play ends (the object leaves the active state).
    int PlayOut(TVideoObject& video, float dt = 0.05f, int limit = 400)
    {
        int steps = 0;
        // The limit stops a movie that never ends. A return value equal to limit means the play
        // did not finish.
        while (video.IsActive() && steps < limit)
        {
            video.Update(dt);
            ++steps;
        }
        return steps;
    }
};

// Text is split on ';' and each piece is trimmed. A piece with other than one comma gives an empty
// name at time 0, empty pieces are dropped, and a time that is not a number becomes 0.
TEST(VideoCues, ParsedPieceByPiece)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<std::string, float>> cues;
    };
    const Case cases[] = {
        {"a,0.1;b,0.5", {{"a", 0.1f}, {"b", 0.5f}}},
        {"  a , 0.1 ;  b,0.5  ", {{"a", 0.1f}, {"b", 0.5f}}},
        {"a", {{"", 0.0f}}},
        {"a,1,2", {{"", 0.0f}}},
        {"a;b,2", {{"", 0.0f}, {"b", 2.0f}}},
        {"", {}},
        {";;", {}},
        {"x,abc", {{"x", 0.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Seeding the list with a stale cue shows that ParseCues replaces the list rather than
        // appending to it.
        std::vector<TVideoCue> cues{{"stale", 9.0f}};
        TVideoObject::ParseCues(c.text, cues);
        ASSERT_EQ(cues.size(), c.cues.size());
        for (size_t i = 0; i < cues.size(); ++i)
        {
            EXPECT_EQ(cues[i].name, c.cues[i].first);
            EXPECT_FLOAT_EQ(cues[i].time, c.cues[i].second);
        }
    }
}

TEST_F(VideoKinds, OneCuePerListPerUpdateAndARestartPostsEverythingAgain)
{
    TVideoObject* video = Video(R"(hideinterf="1" sounds="a,0.08;b,0.08;c,5" monologs="m,0.12")");
    ASSERT_NE(video, nullptr);
    video->Activate(0, 0, 0);
    // Activation posts its start messages at once, before any update.
    EXPECT_EQ(mMessages.mNow, (std::vector<std::string>{"hideinterf 0 ''", "showframe 0 ''"}));
    mMessages.mNow.clear();
    std::vector<std::vector<std::string>> perUpdate;
    for (int i = 0; i < 4; ++i)
    {
        video->Update(0.05f);
        perUpdate.push_back(mMessages.mNow);
        mMessages.mNow.clear();
    }
    // Both sound cues are due at 0.1 s: one fires per update.
    EXPECT_EQ(perUpdate[0], std::vector<std::string>{});
    // Trace: update 2 (t = 0.1) posts a. b is also due, but waits for update 3 (t = 0.15),
    // together with the monolog due at 0.12. c at 5 s lies past the end of the movie.
    EXPECT_EQ(perUpdate[1], (std::vector<std::string>{"play_sound 0 'a'"}));
    EXPECT_EQ(perUpdate[2], (std::vector<std::string>{"play_sound 0 'b'", "videomonolog 0 'm'"}));
    EXPECT_EQ(perUpdate[3], std::vector<std::string>{});
    // Activate while playing: the start messages again, the cues from the start.
    video->Activate(0, 0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hideinterf", "showframe"}));
    mMessages.mNow.clear();
    // Three 0.05 s updates after the restart repeat the same sequence, so the cue indices were
    // reset to the start.
    Step(*video, 3, 0.05f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"play_sound", "play_sound", "videomonolog"}));
    EXPECT_EQ(video->mActivations, 2);
}

TEST_F(VideoKinds, ACueWithoutItsCommaIsPostedEmptyAtTheFirstUpdate)
{
    // "a" has no comma and "x,1,2" has two, so each list holds one cue with an empty name at time
    // 0.
    TVideoObject* video = Video(R"(sounds="a" monologs="x,1,2")");
    ASSERT_NE(video, nullptr);
    video->Activate(0, 0, 0);
    mMessages.mNow.clear();
    video->Update(0.01f);
    EXPECT_EQ(mMessages.mNow, (std::vector<std::string>{"play_sound 0 ''", "videomonolog 0 ''"}));
}

TEST_F(VideoKinds, MaxCountActiveAllowsOneMorePlay)
{
    // Pairs of maxcountactive and plays out of six activations. -1 is unlimited, n ≥ 0 gives n + 1
    // plays, and -5 gives none.
    const std::pair<const char*, int> cases[] = {{"-1", 6}, {"0", 1}, {"2", 3}, {"-5", 0}};
    for (const auto& [limit, plays] : cases)
    {
        SCOPED_TRACE(limit);
        mMessages.mNow.clear();
        TVideoObject* video = Video(std::string("hideinterf=\"1\" maxcountactive=\"") + limit + "\"");
        ASSERT_NE(video, nullptr);
        for (int i = 0; i < 6; ++i)
            video->Activate(0, 0, 0);
        EXPECT_EQ(video->mActivations, plays);
        // Every play posts hideinterf once, so its count equals the number of plays.
        EXPECT_EQ(CountOccurrences(JoinLines(mMessages.mNow), "hideinterf"), size_t(plays));
        EXPECT_TRUE(video->IsActive()) << "the object is active even without a play";
    }
}

TEST_F(VideoKinds, TheMessagesOfAPlayInTheirOrder)
{
    TVideoObject* video = Video(R"(hideinterf="1" locklocation="1")");
    ASSERT_NE(video, nullptr);
    video->Activate(0, 0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hideinterf", "locklocation", "showframe"}));
    mMessages.mNow.clear();
    // One decode step every 0.1 s of the 1.5 s movie, each followed by "locklocation".
    int decodeSteps = 0;
    // The cap of 100 updates stops a movie that never ends.
    while (video->IsActive() && decodeSteps < 100)
    {
        const size_t before = mMessages.mNow.size();
        video->Update(0.1f);
        // Only an update that posts something counts as a decode step; a 0.1 s update matches the
        // clip's 10 frames a second.
        if (mMessages.mNow.size() > before)
            ++decodeSteps;
    }
    ASSERT_FALSE(video->IsActive());
    std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 4u);
    // The end sequence follows the last frame's locklocation within the same update.
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"locklocation", "showinterf", "unlocklocation", "hideframe"}));
    // Every decode step, the last one included, posts exactly one locklocation.
    EXPECT_EQ(size_t(std::count(names.begin(), names.end(), "locklocation")), size_t(decodeSteps));
    // 1.5 s at 10 frames a second gives at least 15 decode steps.
    EXPECT_GE(decodeSteps, 15);
    EXPECT_TRUE(video->mPlayed);
    EXPECT_TRUE(video->mClosed);
    EXPECT_EQ(video->mDecoder, nullptr);
    // The end of the play reaches the listener as a click on "v".
    EXPECT_NE(JoinLines(mListener.mCalls).find("clicked v"), std::string::npos) << JoinLines(mListener.mCalls);

    // "showframe" follows "hideinterf" unless it is given; the end keys can be turned off.
    const std::pair<const char*, std::vector<std::string>> starts[] = {
        {R"(hideinterf="1" showframe="0")", {"hideinterf"}},
        {R"(showframe="1")", {"showframe"}},
        {"", {}},
    };
    // Each row activates a fresh video and compares the start message names alone.
    for (const auto& [attributes, expected] : starts)
    {
        SCOPED_TRACE(attributes);
        TVideoObject* other = Video(attributes);
        ASSERT_NE(other, nullptr);
        mMessages.mNow.clear();
        other->Activate(0, 0, 0);
        EXPECT_EQ(Names(), expected);
    }
    // Each end key set to 0 suppresses its message. OnMovieEnded is called directly, so no
    // decoding is involved.
    TVideoObject* quiet = Video(R"(hideinterf="1" restoreinterf="0" locklocation="1" unlocklocation="0" hideframe="0")");
    ASSERT_NE(quiet, nullptr);
    quiet->Activate(0, 0, 0);
    mMessages.mNow.clear();
    quiet->OnMovieEnded();
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(VideoKinds, ReplaysAfterItsRandomisedPause)
{
    std::vector<float> gaps;
    for (unsigned seed : {1u, 7u, 1234u, 99u})
    {
        SCOPED_TRACE(seed);
        // Seeding makes each pause reproducible. The pause must lie within 2 ± 0.5 s, with 0.02 s
        // of slack for the 0.01 s step.
        orv::SeedRand(seed);
        TVideoObject* video = Video(R"(repeattime="2" repeatrand="0.5")");
        ASSERT_NE(video, nullptr);
        video->Activate(0, 0, 0);
        PlayOut(*video, 0.01f);
        ASSERT_FALSE(video->IsActive());
        float gap = 0.0f;
        // Measures the time from the end of the first play to the second activation, giving up
        // after 4 s.
        while (video->mActivations == 1 && gap < 4.0f)
        {
            video->Update(0.01f);
            gap += 0.01f;
        }
        EXPECT_EQ(video->mActivations, 2);
        EXPECT_GE(gap, 1.5f - 0.02f);
        EXPECT_LE(gap, 2.5f + 0.02f);
        gaps.push_back(gap);
    }
    std::sort(gaps.begin(), gaps.end());
    // Across the four seeds the pauses must differ by more than 0.05 s, so the random part is
    // really used.
    EXPECT_GT(gaps.back() - gaps.front(), 0.05f) << "the pause does not vary";

    // With repeattime 0 there is no replay, whatever repeatrand is.
    TVideoObject* once = Video(R"(repeattime="0" repeatrand="0.5")");
    ASSERT_NE(once, nullptr);
    once->Activate(0, 0, 0);
    PlayOut(*once);
    Run(*once, 5.0f, 0.05f);
    EXPECT_EQ(once->mActivations, 1);
    EXPECT_FALSE(once->IsActive());
}

TEST_F(VideoKinds, AtItsLastClickStageTheEndOnlyPostsItsMessages)
{
    TVideoObject* video = Video(R"(maxclicks="1" repeattime="0.2")");
    ASSERT_NE(video, nullptr);
    // The click stage is set to 0 by hand; with maxclicks 1, stage 0 is the last stage.
    video->mClickStage = 0;
    video->Activate(0, 0, 0);
    PlayOut(*video, 0.05f, 60);
    EXPECT_TRUE(video->IsActive());
    EXPECT_FALSE(video->mPlayed);
    EXPECT_EQ(video->mClickStage, 0);
    // The end posts its messages, ending with hideframe. It stays active, is not marked played,
    // and does not report a click.
    EXPECT_EQ(Names().back(), "hideframe");
    EXPECT_EQ(JoinLines(mListener.mCalls).find("clicked"), std::string::npos);
    Run(*video, 2.0f, 0.05f);
    EXPECT_EQ(video->mActivations, 1) << "no replay";
}

TEST_F(VideoKinds, TheEndOfAPlayNeverStepsPastTheLastClickStage)
{
    // Each end counts two stages; the second never passes maxclicks - 1.
    struct Case
    {
        const char* maxClicks;
        std::vector<int> stages;
    };
    // The stages expected after each end: with 6, 1 then 3; with 3, 1 then 2 (capped at maxclicks
    // - 1); with 2 both are 1; with 1 both are 0.
    const Case cases[] = {{"1", {0, 0}}, {"2", {1, 1}}, {"3", {1, 2}}, {"6", {1, 3}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxClicks);
        TVideoObject* video = Video(std::string("maxclicks=\"") + c.maxClicks + "\"");
        ASSERT_NE(video, nullptr);
        for (int stage : c.stages)
        {
            video->Activate(0, 0, 0);
            video->OnMovieEnded();
            EXPECT_EQ(video->mClickStage, stage);
        }
    }
}

TEST_F(VideoKinds, HitByItsRectangleOrByTheFrameAlpha)
{
    // ghost.ogv is opaque in the middle and clear at its corners.
    struct Case
    {
        const char* attributes;
        bool centre;
        bool corner;
        bool outside;
    };
    // checkcoords tests the rectangle, so corners hit. testalpha tests frame alpha, so clear
    // corners miss. With neither, nothing hits. Stretched to 128 by 96, the alpha test still
    // applies.
    const Case cases[] = {
        {R"(withalpha="1" checkcoords="1")", true, true, false},
        {R"(withalpha="1" testalpha="40")", true, false, false},
        {R"(withalpha="1" checkcoords="0" testalpha="40")", true, false, false},
        {R"(withalpha="1")", false, false, false},
        {R"(withalpha="1" testalpha="40" stretch="1" w="128" h="96")", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TVideoObject* video = Video(std::string(R"(x="10" y="20" )") + c.attributes, "kinds/ghost.ogv");
        ASSERT_NE(video, nullptr);
        // The probes are computed from mW and mH, so they follow the size in use: 64 by 48, or 128
        // by 96 when stretched.
        const float w = video->mW;
        const float h = video->mH;
        EXPECT_EQ(video->ContainsPoint(10 + int(w / 2), 20 + int(h / 2)), c.centre);
        // (11, 21) is one pixel inside the top-left corner at (10, 20).
        EXPECT_EQ(video->ContainsPoint(11, 21), c.corner);
        // One pixel past the right edge is always a miss.
        EXPECT_EQ(video->ContainsPoint(10 + int(w) + 1, 21), c.outside);
    }
}

TEST_F(VideoKinds, DrawsNothingBeforeItsFirstFrameThenAtItsOwnSizeWhenStretched)
{
    // getfirstframeonload is 0, so no frame exists until the first update decodes one.
    TVideoObject* video =
        Video(R"(x="16" y="8" w="128" h="80" stretch="1" withalpha="1" getfirstframeonload="0")", "kinds/ghost.ogv");
    ASSERT_NE(video, nullptr);
    video->Activate(0, 0, 0);
    DrawAlone(*video, 20, 30, 40);
    // 0xFF141E28 carries the bytes 0x14, 0x1E and 0x28, which are the 20, 30 and 40 passed to
    // DrawAlone.
    for (int y = 0; y < 96; y += 4)
        for (int x = 0; x < 160; x += 4)
            ASSERT_EQ(PixelAt(x, y), 0xFF141E28u) << x << "," << y;
    // 0.1 s is one frame at 10 frames a second.
    video->Update(0.1f);
    DrawAlone(*video, 20, 30, 40);
    EXPECT_TRUE(MatchesReference(Surface(), "kinds_video_stretched", 6));
    // Unstretched, the same frame at its own 64 x 48.
    video->mStretch = false;
    DrawAlone(*video, 20, 30, 40);
    // Unstretched, the 64 by 48 frame covers x 16..80 and y 8..56. (48, 32) lies inside it; (116,
    // 68) lies outside and shows the background.
    EXPECT_NE(PixelAt(16 + 32, 8 + 24), 0xFF141E28u);
    EXPECT_EQ(PixelAt(16 + 100, 8 + 60), 0xFF141E28u);
}

TEST_F(VideoKinds, TheWrapperRunsItsListsOnceAtTheFirstEndAfterItsActivation)
{
    // The first wrapper holds an endless movie and unlocks "done" at an end. The second wrapper's
    // first child is a plain object, so its video is not bound.
    TRoom& room = LoadRoom(R"(
        <object type="finish_video_wrapper" id="wrapper" unlockafterevent="done">
          <object type="video" id="movie" name="kinds/cues.ogv" udf="0" loop="-1" active="1"/>
        </object>
        <object type="finish_video_wrapper" id="second">
          <object id="first"/>
          <object type="video" id="late" name="kinds/cues.ogv" udf="0"/>
        </object>
        <object id="done" locked="1"/>)");
    auto* wrapper = FindAs<TFinishVideoWrapperObject>(room, "wrapper");
    auto* movie = FindAs<TVideoObject>(room, "movie");
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(movie, nullptr);
    // The wrapper becomes the listener of its first child.
    EXPECT_EQ(movie->mVideoListener, wrapper);
    EXPECT_EQ(FindAs<TVideoObject>(room, "late")->mVideoListener, nullptr) << "only the first child is bound";
    // The room hands reaction lists to a host, which this game has none of:
    // the wrapper reports to the recorder instead.
    wrapper->mListener = &mListener;
    ShowRoom(room);
    auto unlocks = [&] { return CountOccurrences(JoinLines(mListener.mCalls), "unlock "); };
    // Not armed: an end of the data passes by.
    Run(room, 1.8f, 0.05f);
    // After 1.8 s the 1.5 s clip has ended once, but the wrapper was not armed, so no unlock was
    // reported.
    EXPECT_EQ(unlocks(), 0u);
    EXPECT_TRUE(movie->IsActive()) << "an endless movie keeps playing";
    // Activate arms the wrapper; the next end, within 1.6 s, runs its lists once and disarms it.
    wrapper->Activate(0, 0, 0);
    EXPECT_TRUE(wrapper->mArmed);
    Run(room, 1.6f, 0.05f);
    EXPECT_EQ(unlocks(), 1u) << JoinLines(mListener.mCalls);
    EXPECT_NE(JoinLines(mListener.mCalls).find("done"), std::string::npos);
    EXPECT_FALSE(wrapper->mArmed);
    // 3.2 s more covers two further ends of the clip; the count stays at one.
    Run(room, 3.2f, 0.05f);
    EXPECT_EQ(unlocks(), 1u) << "the lists ran again";
}

TEST_F(VideoKinds, SavedBytes)
{
    TVideoObject* video = Video(R"(sounds="a,0.01" repeattime="1.5")");
    ASSERT_NE(video, nullptr);
    // Loaded (the movie is open): reserved 0, closed 0, played 0, three zero
    // counts, the three times, then the idle repeat timer.
    std::vector<uint8_t> fresh = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The three floats here are two zero times and 0.1.
    PutFloat(fresh, 0.0f);
    PutFloat(fresh, 0.0f);
    PutFloat(fresh, 0.1f);
    for (int i = 0; i < 5; ++i)
        PutFloat(fresh, 0.0f);
    // The four trailing bytes are the same in the loaded and the playing states.
    fresh.insert(fresh.end(), {1, 0, 0, 1});
    EXPECT_EQ(KindBytes(*video), fresh);

    // Two activations make the first count 2. Three 0.025 s steps give the two times of 0.075. Cue
    // a at 0.01 has fired, so the sound index, byte 7, is 1.
    video->Activate(0, 0, 0);
    video->Activate(0, 0, 0);
    Step(*video, 3, 0.025f);
    std::vector<uint8_t> playing = {0, 0, 0, 2, 0, 0, 0, 1, 0};
    PutFloat(playing, 0.075f);
    PutFloat(playing, 0.075f);
    PutFloat(playing, 0.1f);
    for (int i = 0; i < 5; ++i)
        PutFloat(playing, 0.0f);
    playing.insert(playing.end(), {1, 0, 0, 1});
    EXPECT_EQ(KindBytes(*video), playing);

    TVideoObject* copy = Video("");
    ASSERT_NE(copy, nullptr);
    // A save and load onto a fresh video reproduces both the bytes and the counts.
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*video)));
    EXPECT_EQ(KindBytes(*copy), playing);
    EXPECT_EQ(copy->mActivations, 2);
    EXPECT_EQ(copy->mSoundIndex, 1);

    auto* wrapper = MakeAs<TFinishVideoWrapperObject>(R"(<object type="finish_video_wrapper" id="w"/>)");
    ASSERT_NE(wrapper, nullptr);
    // The wrapper saves two bytes, armed and finished. Activate gives {1, 0}; a finished video
    // gives {0, 1}.
    EXPECT_EQ(KindBytes(*wrapper), (std::vector<uint8_t>{0, 0}));
    wrapper->Activate(0, 0, 0);
    EXPECT_EQ(KindBytes(*wrapper), (std::vector<uint8_t>{1, 0}));
    wrapper->OnVideoFinished(1);
    EXPECT_EQ(KindBytes(*wrapper), (std::vector<uint8_t>{0, 1}));
    auto* wrapperCopy = MakeAs<TFinishVideoWrapperObject>(R"(<object type="finish_video_wrapper" id="w"/>)");
    ASSERT_TRUE(LoadBytes(*wrapperCopy, SaveBytes(*wrapper)));
    EXPECT_TRUE(wrapperCopy->mVideoFinished);
    EXPECT_FALSE(wrapperCopy->mArmed);
}

TEST_F(VideoKinds, ANegativeSavedCueIndexStartsTheCuesOver)
{
    TVideoObject* video = Video(R"(sounds="a,0")");
    ASSERT_NE(video, nullptr);
    video->Activate(0, 0, 0);
    std::vector<uint8_t> bytes = SaveBytes(*video);
    // The object's own bytes sit at the tail of the saved data; this is the offset where they
    // start.
    const size_t kind = bytes.size() - KindBytes(*video).size();
    // The sound index, 16 bits after the two other counts.
    bytes[kind + 7] = 0xFB;
    bytes[kind + 8] = 0xFF;
    const size_t mark = LogMark();
    ASSERT_TRUE(LoadBytes(*video, bytes));
    // A negative index is reset to 0, with a single log line.
    EXPECT_EQ(video->mSoundIndex, 0);
    EXPECT_EQ(CountOccurrences(LogSince(mark), "starts the cues over"), 1u) << LogSince(mark);
    // Still playing as saved: the next update reads the list at the index.
    ASSERT_TRUE(video->IsActive());
    mMessages.mNow.clear();
    video->Update(0.01f);
    // With the index at 0, cue a at time 0 fires on the next update.
    EXPECT_EQ(mMessages.mNow, (std::vector<std::string>{"play_sound 0 'a'"}));
}

TEST_F(VideoKinds, AMovieThatCannotOpenLeavesTheObjectActiveWithoutADecoder)
{
    // Both a missing file and a picture fail to open.
    for (const char* movie : {"kinds/missing.ogv", "kinds/infrared.png"})
    {
        SCOPED_TRACE(movie);
        const size_t mark = LogMark();
        TVideoObject* video = Video(R"(hideinterf="1")", movie);
        ASSERT_NE(video, nullptr);
        video->Activate(0, 0, 0);
        video->Activate(0, 0, 0);
        EXPECT_TRUE(video->IsActive());
        EXPECT_EQ(video->mDecoder, nullptr);
        EXPECT_FALSE(video->mFrameTexture);
        // From creation through two activations the failure is logged once, not once per
        // activation.
        EXPECT_EQ(CountOccurrences(LogSince(mark), "Failed to initialize movie: textures/" + std::string(movie)), 1u)
            << LogSince(mark);
        Step(*video, 10, 0.1f);
        DrawAlone(*video, 0, 0, 0);
        // With no decoder nothing is drawn and the object cannot be hit.
        EXPECT_EQ(PixelAt(10, 10), 0xFF000000u);
        EXPECT_FALSE(video->ContainsPoint(1, 1));
    }
}

} // namespace
