// The ghost hunt: the ghost catcher (tool kind 3) with its cursor layers,
// sparkles and movie; ghosts and infrared objects that only the right tool
// makes flee or catches; their flight ranges and speed; what shows through
// the catcher's shape (ghosts through the clear lens, infrared objects on the
// opaque rim), pixel by pixel; and the room's masks on the real kinds.
#include "support/kinds/KindsHarness.h"

#include "graphics/StaticImage.h"
#include "platform/Random.h"
#include "rooms/InventoryPanel.h"
#include "scene/RoomServices.h"
#include "scene/ToolList.h"
#include "kinds/GhostCatcherTool.h"
#include "kinds/GhostObject.h"
#include "kinds/InfraredObject.h"
#include "ui/GameCursors.h"

#include <cmath>

namespace {

// Ghost-hunt rows for the shared degenerate table. A missing movie must write exactly its one
// failure line. Oversized, far-off or pictureless objects must load and take input without any
// check of their own.
const bool kGhostHuntRows = AddDegenerateRows({
    {"a ghost whose movie is missing, with no tool list",
     R"(<object type="ghost" id="lost" name="kinds/none.ogv" udf="0" x="5" y="5" active="1" checkcoords="1"/>)",
     "Failed to initialize movie: textures/kinds/none.ogv",
     [](KindsTest&, TRoom& room) {
         auto* ghost = dynamic_cast<TGhostObject*>(room.FindObject("lost"));
         ASSERT_NE(ghost, nullptr);
         // The movie failed, so there is no decoder; the calls below must cope with that.
         EXPECT_EQ(ghost->mDecoder, nullptr);
         StaticImage shape;
         // Setting and clearing a mask and drawing under the catcher with no decoder must all
         // pass, and the ghost stays active.
         ghost->SetCatcherMask(3, 4, &shape);
         ghost->ClearCatcherMask();
         ghost->mUnderCatcher = true;
         ghost->DrawFrame();
         EXPECT_TRUE(ghost->IsActive());
     }},
    {"a ghost larger than the screen, far off it, with a huge flee speed",
     R"(<object type="ghost" id="huge" name="kinds/gone.ogv" udf="0" withalpha="1" x="-9e8" y="9e8" w="4000"
        h="3000" active="1" checkcoords="1" testalpha="30" tool="ghostcatcher"/>)",
     "Failed to initialize movie: textures/kinds/gone.ogv", nullptr},
    {"infrared objects without a picture, with no room to flee and odd speeds",
     R"(<object type="infrared" id="blank" speed="-4" tool="ghostcatcher"/>
        <object type="infrared" id="wide" name="kinds/infrared" udf="0" x="-700" y="2000" w="1500" h="900"
        speed="9e8" canbecatched="0" cachergb="0" tool="ghostcatcher" tflags=";;x.2.t"/>)",
     "", nullptr},
});

// Adds the kinds data set and a private tool list. The registry's ghost flee speed is global, so
// it is reset on teardown after the tests that change it.
class GhostHunt : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseKindsData();
    }
    void TearDown() override
    {
        // Restored to 0, which the flight-speed test treats as the default speed of 1.
        TGameSpaceRegistry::SetGhostFleeSpeed(0.0f);
        KindsTest::TearDown();
    }

    // The catcher of scenes/catcher.xml, made by the tool list as a room makes it.
    TGhostCatcherTool* LoadCatcher(const std::string& id = "ghostcatcher", bool runEffect = true)
    {
        // catcher.xml must contain both keys. Otherwise find returns npos and std::string::replace
        // throws std::out_of_range.
        std::string text = ReadFile(mRoot + "/assets/scenes/catcher.xml");
        const std::string idKey = "id=\"ghostcatcher\"";
        const std::string effectKey = "runeffect=\"1\"";
        // Only the first occurrence of the id is renamed, so each call adds a catcher with a
        // distinct id to the same list.
        text.replace(text.find(idKey), idKey.size(), "id=\"" + id + "\"");
        if (!runEffect)
            text.replace(text.find(effectKey), effectKey.size(), "runeffect=\"0\"");
        TXmlDocument document;
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        mToolList.Load(document.RootElement(), false, "");
        // The newest tool is the last one in the list. An empty list, or a last tool of another
        // kind, gives null.
        auto* catcher = mToolList.mTools.empty() ? nullptr : dynamic_cast<TGhostCatcherTool*>(mToolList.mTools.back().get());
        if (catcher)
        {
            // The part is added before images are loaded, and images are loaded only when the test
            // has turned textures on.
            catcher->AddPart("");
            if (TexturesOn())
                catcher->LoadImages();
        }
        return catcher;
    }

    // Every ghost has id "g", the same movie and withalpha. Callers add only position, size, tool
    // and flag attributes.
    TGhostObject* Ghost(const std::string& attributes)
    {
        return MakeAs<TGhostObject>(R"(<object type="ghost" id="g" name="kinds/ghost.ogv" udf="0" withalpha="1" )" +
                                    attributes + "/>");
    }
    TInfraredObject* Infrared(const std::string& attributes)
    {
        // Every infrared object has id "i", the same picture name and dummy="1", with the caller's
        // attributes appended.
        return MakeAs<TInfraredObject>(R"(<object type="infrared" id="i" name="kinds/infrared" udf="0" dummy="1" )" +
                                       attributes + "/>");
    }
    TTool* Plain(const std::string& id)
    {
        // A held tool with one empty part, used where a plain non-catcher tool is needed.
        TTool* tool = HoldTool(id);
        tool->AddPart("");
        return tool;
    }

    TToolList mToolList;
};

// --- The catcher ------------------------------------------------------------

TEST_F(GhostHunt, TheToolListMakesTheCatcherOnlyOnceItIsRegistered)
{
    const std::unique_ptr<TTool> catcher = CreateTool("ghostcatcher");
    ASSERT_NE(catcher, nullptr);
    // A registered maker gives kind 3, while an unknown name like "lamp" gives a plain tool of
    // kind 0.
    EXPECT_EQ(catcher->GetKind(), 3);
    EXPECT_NE(dynamic_cast<TGhostCatcherTool*>(catcher.get()), nullptr);
    EXPECT_EQ(CreateTool("lamp")->GetKind(), 0);
    // With the maker removed, the catcher's name falls back to a plain tool and writes exactly one
    // log line.
    RegisterToolMaker("ghostcatcher", nullptr);
    const size_t mark = LogMark();
    const std::unique_ptr<TTool> plain = CreateTool("ghostcatcher");
    EXPECT_EQ(plain->GetKind(), 0);
    EXPECT_EQ(CountOccurrences(LogSince(mark), "ghost catcher is made as a plain tool"), 1u) << LogSince(mark);
    // The maker is put back so later tests and rooms get a real catcher again.
    RegisterToolMaker("ghostcatcher", &MakeGhostCatcherTool);
}

TEST_F(GhostHunt, TheFolderGoesInFrontOfEveryNameAsItStands)
{
    struct Case
    {
        const char* folder;
        const char* shape;
        const char* expected;
    };
    // An empty folder leaves the name as it is, slash included. Otherwise "textures/tools/" plus
    // the folder plus the name are joined, adding no separator. So "catcher" + "lens" becomes
    // "catcherlens", while a slash on either side gives "catcher/lens".
    const Case cases[] = {
        {"", "lens", "lens"},
        {"", "/lens", "/lens"},
        {"catcher/", "lens", "textures/tools/catcher/lens"},
        {"catcher", "/lens", "textures/tools/catcher/lens"},
        {"catcher", "lens", "textures/tools/catcherlens"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.shape);
        TXmlDocument document;
        // The same name is given to the shape, target, video and single eye, with an empty glow.
        // All four must come out equal.
        const std::string element = std::string("<tool type=\"ghostcatcher\" id=\"c\" folder=\"") + c.folder +
                                    "\" shape=\"" + c.shape + "\" target=\"" + c.shape + "\" video=\"" + c.shape +
                                    "\" glow=\"\"><eye name=\"" + c.shape + "\"/></tool>";
        ASSERT_EQ(document.Parse(element.c_str()), tinyxml2::XML_SUCCESS);
        TGhostCatcherTool catcher;
        catcher.LoadDescription(document.RootElement());
        EXPECT_EQ(catcher.mShapeName, c.expected);
        EXPECT_EQ(catcher.mTargetName, c.expected);
        EXPECT_EQ(catcher.mVideo.mImageName, c.expected);
        ASSERT_EQ(catcher.mEyeImages.size(), 1u);
        EXPECT_EQ(catcher.mEyeImages[0]->image.mImageName, c.expected);
        EXPECT_EQ(catcher.mGlowName, "") << "an empty name stays empty";
        // The video always reads with alpha and allows 10000000 activations, whatever the element
        // says.
        EXPECT_TRUE(catcher.mVideo.mWithAlpha);
        EXPECT_EQ(catcher.mVideo.mMaxActivations, 10000000);
    }
}

TEST_F(GhostHunt, ApplyHidesTheFingerSwingsTheGlowAndShowsTheLastEye)
{
    UseTextures();
    TGhostCatcherTool* catcher = LoadCatcher();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->mEyeIndex, 0) << "no eye before the first use";
    EXPECT_EQ(catcher->mTargetAlpha, 0.0f);
    catcher->Take();
    EXPECT_TRUE(catcher->mFingerImage.mVisible);
    // One use hides the finger and jumps to eye 3, while the target alpha stays 0.
    catcher->Apply(200, 150, 0);
    EXPECT_FALSE(catcher->mFingerImage.mVisible);
    EXPECT_EQ(catcher->mTargetAlpha, 0.0f) << "the target is never visible";
    EXPECT_EQ(catcher->mEyeIndex, 3);
    float glow = 0.0f;
    // Eight updates of 0.05 s make 0.4 s. The glow has peaked above 0.9 and the finger is still
    // hidden; 0.15 s more passes 0.5 s and shows it again.
    for (int i = 0; i < 8; ++i)
    {
        catcher->Update(0.05f);
        glow = std::max(glow, catcher->mGlowImage.mAlpha);
    }
    EXPECT_GT(glow, 0.9f) << "the glow swings up";
    EXPECT_FALSE(catcher->mFingerImage.mVisible) << "hidden for 0.5 s";
    catcher->Update(0.15f);
    EXPECT_TRUE(catcher->mFingerImage.mVisible);

    // Release keeps a finger hidden by a recent use; Take shows it.
    catcher->Apply(10, 10, 0);
    // After a fresh use and Release, even 1 s leaves the finger hidden and the glow pulse at 0.
    // Only Take shows the finger, and the eye index survives both.
    catcher->Release();
    catcher->Update(1.0f);
    EXPECT_FALSE(catcher->mFingerImage.mVisible);
    EXPECT_EQ(catcher->mEyeIndex, 3);
    EXPECT_EQ(catcher->mGlowPulse.mValue.mCurrent, 0.0f);
    catcher->Take();
    EXPECT_TRUE(catcher->mFingerImage.mVisible);
    EXPECT_EQ(catcher->mEyeIndex, 3);
    // After Take no catch effect remains.
    EXPECT_EQ(catcher->mCatchEffect, nullptr);

    TGhostCatcherTool empty;
    // A default catcher has no eyes, so even a huge fill level leaves index 0.
    empty.SetFillLevel(10000.0f);
    EXPECT_EQ(empty.mEyeIndex, 0) << "no eyes, none drawn";
    // Fill level 0.5 selects eye 1 and sets the target alpha to 0.5.
    catcher->SetFillLevel(0.5f);
    EXPECT_EQ(catcher->mEyeIndex, 1);
    EXPECT_FLOAT_EQ(catcher->mTargetAlpha, 0.5f);
}

TEST_F(GhostHunt, SparklesRunOnlyWithRunEffectAndARestartReplacesThem)
{
    UseTextures();
    // With runeffect turned off, Apply starts no sparkles.
    TGhostCatcherTool* quiet = LoadCatcher("quiet", false);
    ASSERT_NE(quiet, nullptr);
    quiet->Apply(100, 100, 0);
    EXPECT_EQ(quiet->mCatchEffect, nullptr);

    TGhostCatcherTool* catcher = LoadCatcher("second");
    ASSERT_NE(catcher, nullptr);
    catcher->Apply(100, 100, 0);
    ASSERT_NE(catcher->mCatchEffect, nullptr);
    const auto& trails = catcher->mCatchEffect->mTrails;
    // Six trails in two sets of three, with vertical offsets of 10, 30 and 50. Each is a
    // three-point path from y + offset down to y + 250 + offset, so 100 becomes 350.
    ASSERT_EQ(trails.size(), 6u);
    const int offsets[] = {10, 30, 50, 10, 30, 50};
    for (size_t i = 0; i < 6; ++i)
    {
        const TTrajectory& path = *trails[i]->mTrajectory;
        ASSERT_EQ(path.mPoints.size(), 3u);
        EXPECT_EQ(path.mPoints[0].y, 100 + offsets[i]);
        EXPECT_EQ(path.mPoints[2].y, 350 + offsets[i]);
        // Bent one way for the first three, the other way for the rest.
        EXPECT_EQ(path.mPoints[1].x < 100, i < 3) << i;
    }
    // The walk takes one second; the last sparkles fade after it.
    Run(*catcher->mCatchEffect, 0.98f, 0.02f);
    EXPECT_FALSE(catcher->mCatchEffect->mTrails.front()->mWalkEnded);
    EXPECT_GT(catcher->mCatchEffect->mTrails.front()->mSparkles.size(), 10u);
    TEffectCatchGhostFull* first = catcher->mCatchEffect.get();
    // A second use replaces the effect with a new one that has no sparkles yet.
    catcher->Apply(300, 50, 0);
    EXPECT_NE(catcher->mCatchEffect.get(), first);
    EXPECT_TRUE(catcher->mCatchEffect->mTrails.front()->mSparkles.empty());
    int updates = 0;
    // Capped at 200 updates so the loop ends even if the effect never clears.
    while (catcher->mCatchEffect && updates < 200)
    {
        catcher->Update(0.02f);
        ++updates;
    }
    EXPECT_EQ(catcher->mCatchEffect, nullptr);
    // 50 updates of 0.02 s cover the 1 s walk, and the fade of the last sparkles takes 30 to 40
    // more.
    EXPECT_GE(updates, 50 + 30);
    EXPECT_LE(updates, 50 + 40);
}

TEST_F(GhostHunt, TheMovieStartsOverCentredOnThePointAndImagesLoadOnce)
{
    UseTextures();
    TGhostCatcherTool* catcher = LoadCatcher();
    ASSERT_NE(catcher, nullptr);
    TTexture* shape = catcher->mShapeImage.GetTexture();
    ASSERT_NE(shape, nullptr);
    // The shape picture from catcher.xml is 96 pixels wide.
    EXPECT_EQ(shape->GetWidth(), 96);
    EXPECT_EQ(catcher->GetShapeImage(), &catcher->mShapeImage);
    catcher->Apply(200, 150, 0);
    TVideoWindow* decoder = catcher->mVideo.mDecoder.get();
    ASSERT_NE(decoder, nullptr);
    EXPECT_TRUE(catcher->mVideo.IsActive());
    // The movie starts at the point minus (32, 24), so its 64 x 48 frame is centred on (200, 150).
    EXPECT_EQ(catcher->mVideo.GetX(), 200.0f - 32.0f);
    EXPECT_EQ(catcher->mVideo.GetY(), 150.0f - 24.0f);
    // Loading again keeps the same shape texture and the same decoder, so images are loaded only
    // once.
    catcher->LoadImages();
    EXPECT_EQ(catcher->mShapeImage.GetTexture(), shape);
    EXPECT_EQ(catcher->mVideo.mDecoder.get(), decoder);
    // A second use moves the movie to the new point and raises the activation count to 2.
    catcher->Apply(40, 30, 0);
    EXPECT_EQ(catcher->mVideo.GetX(), 40.0f - 32.0f);
    EXPECT_EQ(catcher->mVideo.mActivations, 2);
    catcher->Take();
    EXPECT_FALSE(catcher->mVideo.IsActive()) << "taking the tool ends the movie";
    // ReleaseImages drops the shape texture and the decoder alike.
    catcher->ReleaseImages();
    EXPECT_EQ(catcher->mShapeImage.GetTexture(), nullptr);
    EXPECT_EQ(catcher->mVideo.mDecoder, nullptr);
}

// --- Ghosts and infrared objects ---------------------------------------------

TEST_F(GhostHunt, TheCatchFlagStageFollowsTheGivenStages)
{
    struct Case
    {
        const char* attributes;
        size_t stage;
    };
    // The catch flag goes into a new stage after those given: no stages gives index 0, "a;b" gives
    // index 2, and the single stage "a.3" gives index 1.
    const Case cases[] = {{"", 0}, {R"(tflags="a;b")", 2}, {R"(tflags="a.3")", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TGhostObject* ghost = Ghost(std::string(c.attributes) + R"( holdtoolafteruse="0" soundtool="zap")");
        TInfraredObject* infrared = Infrared(c.attributes);
        ASSERT_NE(ghost, nullptr);
        ASSERT_NE(infrared, nullptr);
        for (const auto& [object, flag] : {std::pair<TObject*, const char*>{ghost, "findghost"}, {infrared, "findinfrared"}})
        {
            // Ghosts get the flag "findghost" and infrared objects "findinfrared", both with value
            // 0.
            const TFlagStages& stages = object->mFlags[TObject::kAfterTool];
            ASSERT_EQ(stages.size(), c.stage + 1);
            ASSERT_EQ(stages[c.stage].size(), 1u);
            EXPECT_EQ(stages[c.stage][0].mName, flag);
            EXPECT_EQ(stages[c.stage][0].mValue, 0);
            // holdtoolafteruse="0" and soundtool="zap" are overridden: holding after use is always
            // 1 and the tool sound is empty.
            EXPECT_EQ(object->mHoldToolAfterUse, 1);
            EXPECT_EQ(object->mSounds[TObject::kSoundTool], "");
        }
    }
}

TEST_F(GhostHunt, OnlyTheFirstListedToolMakesThemFleeOrCatchesThem)
{
    TTool* catcher = Plain("ghostcatcher");
    TTool* second = Plain("net");
    // Two tools are listed, but only "ghostcatcher", the first, makes the ghost flee or catches
    // it.
    TGhostObject* ghost = Ghost(R"(x="300" y="200" w="64" h="48" checkcoords="1" tool="ghostcatcher,net"
        tflags="a;b" maxclickstool="3")");
    TGhostObject* unlisted = Ghost(R"(x="300" y="200" w="64" h="48" checkcoords="1")");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(unlisted, nullptr);
    // Neither no tool at all nor the second listed tool starts a flight or a catch.
    for (TTool* wrong : {static_cast<TTool*>(nullptr), second})
    {
        EXPECT_FALSE(Move(*ghost, 310, 210, wrong));
        EXPECT_FALSE(ghost->mFleeMover.mRunning);
        EXPECT_FALSE(Press(*ghost, 310, 210, wrong));
        EXPECT_FALSE(ghost->mCaught);
    }
    EXPECT_FALSE(Move(*unlisted, 310, 210, catcher));
    EXPECT_FALSE(Press(*unlisted, 310, 210, catcher));
    // A ghost without a tool attribute has an empty list, which matches no tool, not even the
    // catcher.
    EXPECT_FALSE(unlisted->mFleeMover.mRunning || unlisted->mCaught) << "an empty list never matches";

    EXPECT_TRUE(Move(*ghost, 310, 210, catcher));
    ASSERT_TRUE(ghost->mFleeMover.mRunning);
    const float toX = ghost->mFleeMover.mToX;
    const float toY = ghost->mFleeMover.mToY;
    // One step of 0.01 s makes the elapsed time non-zero, so a restart could be told apart from
    // the flight going on.
    Step(*ghost, 1, 0.01f);
    const float elapsed = ghost->mFleeMover.mProgress.mElapsed;
    EXPECT_TRUE(Move(*ghost, int(ghost->GetX()) + 5, int(ghost->GetY()) + 5, catcher));
    EXPECT_EQ(ghost->mFleeMover.mToX, toX) << "hovering again does not restart the flight";
    EXPECT_EQ(ghost->mFleeMover.mToY, toY);
    EXPECT_EQ(ghost->mFleeMover.mProgress.mElapsed, elapsed);

    // Three presses: the catch flag comes with the third tool stage.
    for (int press = 0; press < 3; ++press)
        EXPECT_TRUE(Press(*ghost, int(ghost->GetX()) + 10, int(ghost->GetY()) + 10, catcher)) << press;
    EXPECT_TRUE(ghost->mCaught);
    EXPECT_EQ(ghost->mToolStage, 2);
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "flag g"), 3u) << JoinLines(mListener.mCalls);
}

TEST_F(GhostHunt, InfraredObjectsFleeOnlyWithASpeedAndSomeCannotBeCaught)
{
    TTool* catcher = Plain("ghostcatcher");
    struct Case
    {
        const char* attributes;
        bool flees;
        bool caught;
    };
    // A speed of 0 or below means no flight, but the object can still be caught. canbecatched="0"
    // flees yet refuses the press.
    const Case cases[] = {
        {R"(speed="0")", false, true},
        {R"(speed="-2")", false, true},
        {R"(speed="2")", true, true},
        {R"(speed="2" canbecatched="0")", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TInfraredObject* infrared =
            Infrared(std::string(R"(x="300" y="200" w="64" h="48" tool="ghostcatcher" )") + c.attributes);
        ASSERT_NE(infrared, nullptr);
        // Hits by rectangle only, so the outcome does not depend on the picture's alpha.
        infrared->mCheckOnlyBounds = true;
        EXPECT_TRUE(Move(*infrared, 310, 210, catcher));
        EXPECT_EQ(infrared->mFleeMover.mRunning, c.flees);
        EXPECT_EQ(Press(*infrared, 310, 210, catcher), c.caught);
        EXPECT_EQ(infrared->mCaught, c.caught);
    }
}

TEST_F(GhostHunt, FlightTargetsStayOnTheScreenYDrawnFirst)
{
    struct Case
    {
        const char* attributes;
        int lowX, highX, lowY, highY;
    };
    // The design screen is 1366 x 768: x below 1366 - w, y below 768 - 2h.
    const Case cases[] = {
        {R"(x="1300" y="700" w="64" h="48")", 1100, 1302, 500, 672},
        {R"(x="10" y="20" w="64" h="48")", 0, 210, 0, 220},
        {R"(x="600" y="300" w="100" h="100")", 400, 800, 100, 500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TGhostObject* ghost = Ghost(c.attributes);
        TInfraredObject* infrared = Infrared(c.attributes);
        ASSERT_NE(ghost, nullptr);
        ASSERT_NE(infrared, nullptr);
        for (unsigned seed = 1; seed < 40; ++seed)
        {
            // The two values are drawn once and the generator reseeded, so PickFleeTarget sees the
            // same pair: the first goes to y, the second to x.
            orv::SeedRand(seed);
            const int first = orv::Rand();
            const int second = orv::Rand();
            orv::SeedRand(seed);
            int32_t x = 0, y = 0;
            // Odd seeds try the ghost and even seeds the infrared object; both must follow the
            // same rule.
            ASSERT_TRUE(seed % 2 ? ghost->PickFleeTarget(x, y) : infrared->PickFleeTarget(x, y));
            EXPECT_EQ(y, c.lowY + first % (c.highY - c.lowY));
            EXPECT_EQ(x, c.lowX + second % (c.highX - c.lowX));
        }
    }
}

TEST_F(GhostHunt, WithNoRoomOnAnAxisTheObjectKeepsItAndWithNoneItStays)
{
    TTool* catcher = Plain("ghostcatcher");
    // Wider than the screen: only y is drawn.
    TGhostObject* wide = Ghost(R"(x="-10" y="300" w="1400" h="48" checkcoords="1" tool="ghostcatcher")");
    ASSERT_NE(wide, nullptr);
    orv::SeedRand(5);
    const int first = orv::Rand();
    orv::SeedRand(5);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(wide->PickFleeTarget(x, y));
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, 100 + first % 400);
    // Too wide and too tall: no flight at all.
    TGhostObject* huge = Ghost(R"(x="0" y="0" w="1400" h="400" checkcoords="1" tool="ghostcatcher")");
    ASSERT_NE(huge, nullptr);
    EXPECT_FALSE(huge->PickFleeTarget(x, y));
    EXPECT_TRUE(Move(*huge, 5, 5, catcher));
    EXPECT_FALSE(huge->mFleeMover.mRunning);
    // At 700 tall only x has room; y keeps its 0.
    TInfraredObject* tall = Infrared(R"(x="100" y="0" w="40" h="700" speed="1" tool="ghostcatcher")");
    ASSERT_NE(tall, nullptr);
    ASSERT_TRUE(tall->PickFleeTarget(x, y));
    EXPECT_EQ(y, 0);
}

TEST_F(GhostHunt, TheFlightTakesTwoThousandthsOfASecondPerPointOverTheSpeed)
{
    // The flight lasts distance × 0.002 / speed. For example, 200 points at speed 4 take 0.1 s.
    TTool* catcher = Plain("ghostcatcher");
    struct Case
    {
        float registry;
        float speed;
    };
    // Nothing in the game sets the registry's speed: 0 and below mean 1.
    const Case cases[] = {{0.0f, 1.0f}, {-3.0f, 1.0f}, {4.0f, 4.0f}, {0.5f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.registry);
        TGameSpaceRegistry::SetGhostFleeSpeed(c.registry);
        TGhostObject* ghost = Ghost(R"(x="600" y="300" w="64" h="48" checkcoords="1" tool="ghostcatcher")");
        ASSERT_NE(ghost, nullptr);
        ASSERT_TRUE(Move(*ghost, 610, 310, catcher));
        const TLineMover& m = ghost->mFleeMover;
        const float distance = std::hypot(m.mToX - m.mFromX, m.mToY - m.mFromY);
        EXPECT_NEAR(m.mDuration, distance * 0.002f / c.speed, 1e-4f);
        EXPECT_GT(m.mDuration, 0.0f);
        // The ghost follows the flight and stands at its end.
        Run(*ghost, m.mDuration + 0.05f, 0.01f);
        EXPECT_FALSE(m.mRunning);
        EXPECT_NEAR(ghost->GetX(), m.mToX, 0.01f);
        EXPECT_NEAR(ghost->GetY(), m.mToY, 0.01f);
    }
    // The infrared object uses its own speed attribute of 4, giving 0.0005 per point, even though
    // the registry was left at 0.5 by the last case.
    TInfraredObject* infrared = Infrared(R"(x="600" y="300" w="64" h="48" speed="4" tool="ghostcatcher")");
    ASSERT_NE(infrared, nullptr);
    infrared->mCheckOnlyBounds = true;
    ASSERT_TRUE(Move(*infrared, 610, 310, catcher));
    const TLineMover& m = infrared->mFleeMover;
    EXPECT_NEAR(m.mDuration, std::hypot(m.mToX - m.mFromX, m.mToY - m.mFromY) * 0.0005f, 1e-4f);
}

TEST_F(GhostHunt, CaughtOnesLoadNothingAndKeepTheirByte)
{
    UseTextures();
    TGhostObject* ghost = Ghost(R"(checkcoords="1" tool="ghostcatcher")");
    TInfraredObject* infrared = Infrared(R"(x="20" y="30" tool="ghostcatcher")");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(infrared, nullptr);
    // Before being caught, the ghost has a decoder and the infrared object a window texture, and
    // the infrared object is still hit by its rectangle only.
    EXPECT_NE(ghost->mDecoder, nullptr);
    EXPECT_TRUE(infrared->mWindowTexture);
    EXPECT_TRUE(infrared->mCheckOnlyBounds);
    // The ghost's record ends in the caught byte, while the infrared object's record is that
    // single byte.
    const std::vector<uint8_t> ghostFresh = KindBytes(*ghost);
    ASSERT_FALSE(ghostFresh.empty());
    EXPECT_EQ(ghostFresh.back(), 0);
    EXPECT_EQ(KindBytes(*infrared), (std::vector<uint8_t>{0}));
    ghost->mCaught = true;
    infrared->mCaught = true;
    std::vector<uint8_t> ghostCaught = ghostFresh;
    ghostCaught.back() = 1;
    EXPECT_EQ(KindBytes(*ghost), ghostCaught);
    EXPECT_EQ(KindBytes(*infrared), (std::vector<uint8_t>{1}));

    TGhostObject* ghostAgain = Ghost(R"(checkcoords="1" tool="ghostcatcher")");
    TInfraredObject* infraredAgain = Infrared(R"(x="20" y="30" w="64" h="48" tool="ghostcatcher")");
    ASSERT_NE(ghostAgain, nullptr);
    ASSERT_NE(infraredAgain, nullptr);
    // Round trip into fresh objects, then the textures are reloaded. Caught objects must load
    // nothing on the second load.
    ASSERT_TRUE(LoadBytes(*ghostAgain, SaveBytes(*ghost)));
    ASSERT_TRUE(LoadBytes(*infraredAgain, SaveBytes(*infrared)));
    ghostAgain->ReleaseTextures();
    infraredAgain->ReleaseTextures();
    ghostAgain->LoadTextures();
    infraredAgain->LoadTextures();
    EXPECT_EQ(ghostAgain->mDecoder, nullptr) << "a caught ghost opens no movie";
    EXPECT_EQ(infraredAgain->mImage, nullptr) << "a caught infrared object loads no picture";
    EXPECT_FALSE(infraredAgain->mWindowTexture);
    EXPECT_TRUE(infraredAgain->mCheckOnlyBounds);
    // The rectangle is 20 to 84 across and 30 to 78 down, so (25, 35) hits and (90, 35) lies past
    // its right edge.
    EXPECT_TRUE(infraredAgain->HitTest(25, 35, true)) << "hit by its rectangle";
    EXPECT_FALSE(infraredAgain->HitTest(90, 35, true));
}

// --- What shows through the shape -------------------------------------------

class GhostHuntPixels : public GhostHunt
{
protected:
    // The picture fixture adds textures of 128 x 96 and a 40 x 30 shape on disk, loaded once for
    // each test.
    void SetUp() override
    {
        GhostHunt::SetUp();
        UseTextures(128, 96);
        // A 40 x 30 shape: alpha rising across it, a clear column at x 20.
        WritePicture("textures/kinds/mask.png", 40, 30, [](int x, int y) {
            // The alpha at (x, y) is (6x + 2y) mod 256, and column 20 is fully clear.
            const uint32_t a = x == 20 ? 0 : uint32_t((x * 6 + y * 2) % 256);
            return a << 24 | 0x00402060u;
        });
        mShape.SetImage("textures/kinds/mask");
        ASSERT_NE(mShape.GetTexture(), nullptr);
    }
    StaticImage mShape;
};

TEST_F(GhostHuntPixels, AGhostKeepsItsAlphaWhereTheShapeIsClear)
{
    TGhostObject* ghost = Ghost(R"(x="0" y="0" testalpha="1")");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(ghost->mDecoder, nullptr);
    TVideoWindow& decoder = *ghost->mDecoder;
    // A first copy without a mask records the plain alpha map of the 64 x 48 frame.
    decoder.CopyFrameWithAlphaToTexture(ghost->mFrameTexture, true);
    const std::vector<std::vector<int>> plain = decoder.mAlphaMap;
    ASSERT_EQ(plain.size(), 48u);
    // The frame's pixel (x, y) meets the shape's (x + 12, y - 6).
    ghost->SetCatcherMask(12, -6, &mShape);
    EXPECT_EQ(decoder.mMaskOffsetX, 12);
    EXPECT_EQ(decoder.mMask.Get(), mShape.GetTexture());
    decoder.CopyFrameWithAlphaToTexture(ghost->mFrameTexture, true);
    EXPECT_TRUE(decoder.mMaskHit);
    const TTexture& shape = *mShape.GetTexture();
    int kept = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int mx = x + 12;
            const int my = y - 6;
            const bool inside = mx >= 0 && my >= 0 && mx < 40 && my < 30;
            // Inside the shape, the ghost's alpha is scaled by (255 - shape alpha) / 255, so the
            // clear column keeps the plain value; outside the shape it is 0. For example, frame
            // (8, 6) meets shape (20, 0), where the plain alpha is kept.
            const int expected = inside ? int(plain[size_t(y)][size_t(x)] * (255 - shape.GetAlpha(mx, my)) / 255.0) : 0;
            ASSERT_EQ(decoder.GetAlphaAt(unsigned(x), unsigned(y)), expected) << x << "," << y;
            kept += expected > 0 ? 1 : 0;
        }
    // More than 50 surviving pixels, so a frame cleared entirely could not pass.
    EXPECT_GT(kept, 50);
    ghost->Activate(0, 0, 0);
    ghost->mUnderCatcher = true;
    DrawAlone(*ghost, 0, 0, 0);
    // The whole surface is compared with the stored reference, allowing a difference of 6 per
    // channel.
    EXPECT_TRUE(MatchesReference(Surface(), "kinds_ghost_through_shape", 6));
    EXPECT_EQ(PixelAt(100, 10), 0xFF000000u) << "outside the shape nothing shows";

    // Not under the catcher, the ghost is not drawn at all.
    ghost->mUnderCatcher = false;
    DrawAlone(*ghost, 0, 0, 0);
    EXPECT_EQ(PixelAt(20, 12), 0xFF000000u) << "drawn only under the catcher";
    ghost->mUnderCatcher = true;
    // Clearing the mask drops both the texture and the hit flag, so nothing is drawn even under
    // the catcher.
    ghost->ClearCatcherMask();
    EXPECT_FALSE(decoder.mMaskHit);
    EXPECT_FALSE(decoder.mMask);
    DrawAlone(*ghost, 0, 0, 0);
    EXPECT_EQ(PixelAt(20, 12), 0xFF000000u);

    // Without "withalpha" the plain copy clears the flag: never drawn.
    TGhostObject* flat = MakeAs<TGhostObject>(
        R"(<object type="ghost" id="flat" name="kinds/ghost.ogv" udf="0" x="0" y="0" active="1"/>)");
    ASSERT_NE(flat, nullptr);
    flat->Activate(0, 0, 0);
    flat->SetCatcherMask(0, 0, &mShape);
    flat->mUnderCatcher = true;
    Step(*flat, 3, 0.1f);
    EXPECT_FALSE(flat->mDecoder->mMaskHit);
    DrawAlone(*flat, 0, 0, 0);
    EXPECT_EQ(PixelAt(10, 10), 0xFF000000u);
}

TEST_F(GhostHuntPixels, AnInfraredObjectShowsWhereTheShapeIsOpaque)
{
    // The picture (64 x 48) at (20, 10); the shape's corner at (30, 4).
    TInfraredObject* infrared = Infrared(R"(x="20" y="10")");
    ASSERT_NE(infrared, nullptr);
    ASSERT_TRUE(infrared->mWindowTexture);
    // The picture (20, 10, 64, 48) and the shape (30, 4, 40, 30) overlap in (30, 10, 40, 24).
    infrared->mCatcherRect = IntersectRectF(TRectF{20, 10, 64, 48}, TRectF{30, 4, 40, 30});
    // The offset (-10, 6) maps picture pixel (x, y) onto shape pixel (x - 10, y + 6).
    infrared->SetCatcherMask(-10, 6, &mShape);
    infrared->mUnderCatcher = true;
    infrared->Update(0.016f);
    EXPECT_TRUE(infrared->mVisibleThrough);
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_TRUE(infrared->mWindowTexture->Lock(&locked, &pitch));
    std::vector<uint32_t> window;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            window.push_back(static_cast<uint32_t*>(locked)[y * pitch + x]);
    infrared->mWindowTexture->Unlock();
    const TTexture& picture = *infrared->mImage->GetTexture();
    const TTexture& shape = *mShape.GetTexture();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int mx = x - 10;
            const int my = y + 6;
            const bool inside = mx >= 0 && my >= 0 && mx < 40 && my < 30;
            // Here the alpha is picture alpha × shape alpha / 255, so the opaque rim shows the
            // picture and the clear lens hides it. Outside the shape it is 0, and inside it the
            // colour is the picture's own.
            const uint32_t alpha = inside ? uint32_t(picture.GetAlpha(x, y) * shape.GetAlpha(mx, my) / 255) : 0;
            ASSERT_EQ(window[size_t(y * 64 + x)] >> 24, alpha) << x << "," << y;
            if (inside)
            {
                TTexture::RGB rgb;
                ASSERT_TRUE(picture.GetRGB(x, y, rgb));
                EXPECT_EQ(window[size_t(y * 64 + x)] & 0xFFFFFFu, uint32_t(rgb.r) << 16 | uint32_t(rgb.g) << 8 | rgb.b);
            }
        }
    DrawAlone(*infrared, 0, 0, 0);
    EXPECT_TRUE(MatchesReference(Surface(), "kinds_infrared_through_shape", 6));

    // Signal 53 empties the window.
    infrared->PropagateSignal53(0);
    EXPECT_FALSE(infrared->mVisibleThrough);
    DrawAlone(*infrared, 0, 0, 0);
    // (45, 20) lies inside the overlap but is black after the signal.
    EXPECT_EQ(PixelAt(45, 20), 0xFF000000u);
    // Cleared mask: nothing shows.
    infrared->ClearCatcherMask();
    infrared->Update(0.016f);
    EXPECT_FALSE(infrared->mVisibleThrough);
}

TEST_F(GhostHuntPixels, AnObjectWiderThanItsPictureHalfOffTheLeftStaysInsideIt)
{
    // The block under the catcher starts left of the picture and runs past
    // its right edge: only the picture's own pixels are read and written.
    TInfraredObject* infrared = Infrared(R"(x="-32" y="0" w="128" h="48")");
    ASSERT_NE(infrared, nullptr);
    ASSERT_EQ(infrared->mWindowTexture->GetWidth(), 64);
    infrared->mCatcherRect = TRectF{-40.0f, -1.0f, 200.0f, 60.0f};
    infrared->SetCatcherMask(0, 0, &mShape);
    infrared->mUnderCatcher = true;
    infrared->Update(0.016f);
    EXPECT_TRUE(infrared->mVisibleThrough);
    // A small block starting half a pixel inside the object's left edge.
    infrared->mCatcherRect = TRectF{-31.5f, 0.0f, 10.0f, 10.0f};
    infrared->Update(0.016f);
    // An offset of -100 moves the shape off the picture entirely, so nothing shows through.
    infrared->SetCatcherMask(-100, -100, &mShape);
    infrared->Update(0.016f);
    EXPECT_FALSE(infrared->mVisibleThrough);
}

// --- The room's masks on the real kinds -------------------------------------

TEST_F(GhostHunt, TheFixtureRoomRevealsItsGhostAndInfraredObjectUnderTheHeldCatcher)
{
    UseTextures(256, 256);
    TRoom& room = LoadRoom(ReadFile(mRoot + "/assets/rooms/ghosthunt.xml"), "rooms/ghosthunt.xml");
    const size_t mark = LogMark();
    ShowRoom(room);
    auto* ghost = FindAs<TGhostObject>(room, "ghost");
    auto* infrared = FindAs<TInfraredObject>(room, "infrared");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(infrared, nullptr);
    auto* catcher = dynamic_cast<TGhostCatcherTool*>(TToolList::Global().FindTool("ghostcatcher"));
    ASSERT_NE(catcher, nullptr);
    // The room's catcher comes from the global tool list, so its images are loaded there for this
    // room.
    TToolList::Global().LoadImages(true, room.mName);
    // A one-slot panel holding the catcher, published through gInventoryPanel so the room can find
    // the drag point. It is cleared before the panel on the stack goes away.
    std::vector<TTool*> held{catcher};
    TInventoryPanel panel;
    panel.mTools = &held;
    panel.mFirstRow.resize(1);
    panel.mVisibleCount = 1;
    panel.Refill(false);
    gInventoryPanel = &panel;
    TInventorySlot& slot = panel.mFirstRow[0];

    // Held over the ghost: its mask is the shape at the ghost's place in it.
    room.mHeldTool = catcher;
    // The drag point is the ghost's place (300, 200) plus (32, 24).
    slot.mDragX = 300 + 32;
    slot.mDragY = 200 + 24;
    Step(room, 3, 0.05f);
    EXPECT_TRUE(ghost->mUnderCatcher);
    ASSERT_NE(ghost->mDecoder, nullptr);
    EXPECT_EQ(ghost->mDecoder->mMask.Get(), catcher->mShapeImage.GetTexture());
    // The mask offset is the object's position minus the drag point shifted by 48 on both axes:
    // 300 - 284 gives 16, and 200 - 176 gives 24.
    EXPECT_EQ(ghost->mDecoder->mMaskOffsetX, 300 - (332 - 48));
    EXPECT_EQ(ghost->mDecoder->mMaskOffsetY, 200 - (224 - 48));
    EXPECT_TRUE(ghost->mDecoder->mMaskHit) << "the lens lets the ghost through";
    EXPECT_FALSE(infrared->mUnderCatcher);

    // Over the infrared object: only while the slot drags.
    slot.mDragX = 500 + 32;
    slot.mDragY = 200 + 24;
    Step(room, 2, 0.05f);
    EXPECT_FALSE(ghost->mUnderCatcher);
    EXPECT_FALSE(infrared->mUnderCatcher);
    slot.mDragging = true;
    Step(room, 2, 0.05f);
    EXPECT_TRUE(infrared->mUnderCatcher);
    EXPECT_EQ(infrared->mMaskTexture.Get(), catcher->mShapeImage.GetTexture());
    EXPECT_TRUE(infrared->mVisibleThrough) << "the rim shows the infrared picture";

    // Any other tool clears both.
    TTool* other = Plain("net");
    // Holding any tool other than the catcher clears the infrared object's mask and its
    // under-catcher flag.
    room.mHeldTool = other;
    Step(room, 1, 0.05f);
    EXPECT_FALSE(infrared->mUnderCatcher);
    EXPECT_FALSE(infrared->mMaskTexture);
    gInventoryPanel = nullptr;

    // Showing the room and all the steps must write nothing at all to the log.
    EXPECT_EQ(LogSince(mark), "") << "the room wrote to the log";
    // These images were loaded through the global list, so they are released here.
    catcher->ReleaseImages();
}

} // namespace
