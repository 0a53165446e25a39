// The main menu's backdrop room as it ships: it loads without a log line,
// shows without touching the menu's music, runs and draws its layer 0, and
// no effector is named by two objects.
#include "RoomTestSupport.h"

#include "app/Renderer.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "graphics/Trajectory.h"
#include "platform/Random.h"
#include "scene/Effector.h"
#include "scene/Object.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"
#include "support/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>

namespace {

// The backdrop's flame is a video object, a kind of a higher library that
// the game registers at start-up (its own tests play the real flame): here a
// plain stand-in takes its word, so an unregistered word logs nothing.
class MenuFlameStandIn : public TObject
{
public:
    void LoadTextures() override {}
};

class MenuRoom : public RoomTest
{
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        mVideoCreator = TBaseObjectFactory::FindCreator("video");
        TBaseObjectFactory::RegisterCreator("video", &CreateSceneObject<MenuFlameStandIn>);
        namespace fs = std::filesystem;
        fs::copy(SourceDir() + "/assets", mRoot + "/assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        orv::SeedRand(1);
        // As the start-up does: the backdrop scene names interactive kinds.
        RegisterInteractiveKinds();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        // The walker and the star are interactive kinds, a library above
        // the rooms: plain objects stand in for them here.
        for (size_t i = 0; i < mStandIns.size(); ++i)
        {
            mOldCreators[i] = TBaseObjectFactory::FindCreator(mStandIns[i]);
            TBaseObjectFactory::RegisterCreator(mStandIns[i], &CreateSceneObject<TObject>);
        }
        ASSERT_TRUE(mCanvas.Open(683, 384));
        // The frame's stretch of the design space, here to half size.
        SDL_RenderSetScale(mCanvas.renderer, 0.5f, 0.5f);
    }
    void TearDown() override
    {
        mRooms.clear();
        mCanvas.Close();
        for (size_t i = 0; i < mStandIns.size(); ++i)
            TBaseObjectFactory::RegisterCreator(mStandIns[i], mOldCreators[i]);
        TBaseObjectFactory::RegisterCreator("video", mVideoCreator);
        RoomTest::TearDown();
    }
    TestCanvas mCanvas;
    const std::array<const char*, 2> mStandIns{"animlinemover", "asterix"};
    std::array<TObjectCreator, 2> mOldCreators{nullptr, nullptr};
    TObjectCreator mVideoCreator = nullptr;
};

TEST_F(MenuRoom, LoadsShowsRunsAndDraws)
{
    const std::string before = Log();
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("mainmenu.xml");
    room.LoadTextures();
    EXPECT_EQ(Log(), before) << "loading wrote to the log";
    EXPECT_EQ(room.mName, "mainmenu");
    ASSERT_GE(room.mObjects.size(), 2u);
    EXPECT_EQ(room.mObjects.front()->mName, "backdrop");
    // The small picture stretched over the design screen: an opaque JPEG
    // without a mask, whose dark edge the menu draws over the whole room.
    const TObject* backdrop = room.mObjects.front();
    EXPECT_NEAR(float(backdrop->GetWidth()) * backdrop->mScaleX, 1366.0f, 1.0f);
    EXPECT_NEAR(float(backdrop->GetHeight()) * backdrop->mScaleY, 768.0f, 1.0f);
    ASSERT_NE(backdrop->mImage, nullptr);
    ASSERT_NE(backdrop->mImage->GetTexture(), nullptr);
    EXPECT_TRUE(backdrop->mImage->GetTexture()->mOpaque);
    EXPECT_TRUE(backdrop->mImage->GetTexture()->mMaskPath.empty());
    for (const TObject* object : room.mObjects)
        EXPECT_EQ(object->mDrawLayer, 0) << object->mName;
    for (const TEffector* effector : room.mEffectors)
        EXPECT_NE(effector->mTarget, nullptr) << effector->mName;
    EXPECT_TRUE(room.mPockets.empty());
    EXPECT_TRUE(room.mItemLists.empty());

    room.mOpen = true;
    mSounds.mCalls.clear();
    room.Show();
    // Neither music nor a stop: the menu's music plays on.
    for (const std::string& call : mSounds.mCalls)
        EXPECT_TRUE(call.rfind("music", 0) != 0 && call != "stopmusic") << call;
    for (int tick = 0; tick < 60; ++tick)
        room.Update(0.016f);

    mCanvas.Clear(0, 0, 0);
    room.DrawLayer0();
    SDL_RenderFlush(mCanvas.renderer);
    int lit = 0;
    for (int y = 0; y < 384; y += 8)
        for (int x = 0; x < 683; x += 8)
            lit += (mCanvas.PixelAt(x, y) & 0x00FFFFFFu) != 0 ? 1 : 0;
    EXPECT_GT(lit, 86 * 48 * 9 / 10) << "the backdrop covers the screen";
    EXPECT_EQ(Log(), before) << "showing, running or drawing wrote to the log";
    room.UnloadTextures();
}

// Copies of an effector named by several objects are plain effectors (a
// copy of a frame or signal effector loses its kind), so shipped rooms give
// every object an effector of its own.
TEST_F(MenuRoom, NoEffectorIsNamedByTwoObjects)
{
    auto& room = *mRooms.emplace_back(std::make_unique<TRoom>());
    room.Load("mainmenu.xml");
    std::set<std::string> names;
    for (const std::string* key : room.mEffectorKeys)
    {
        if (!key->empty())
        {
            EXPECT_TRUE(names.insert(*key).second) << *key;
        }
    }
    for (const TEffector* effector : room.mEffectors)
        EXPECT_EQ(effector->mName.find('_'), std::string::npos) << effector->mName;
}

} // namespace
