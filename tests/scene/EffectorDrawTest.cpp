// A shaken object drawn on the software renderer at fixed times after a
// fixed seed, faint for the earlier times and solid for the last.
#include "graphics/GraphicsFixture.h"

#include "platform/Random.h"
#include "scene/Object.h"
#include "scene/ShakeEffector.h"

#include <gtest/gtest.h>

namespace {

class EffectorDraw : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 96;
        mHeight = 96;
        GraphicsTest::SetUp();
    }
};

TEST_F(EffectorDraw, ShakeFramesAtFixedTimes)
{
    SDL_Surface* box = MakePicture(16, 16, [](int x, int y) {
        if (x == 0 || y == 0 || x == 15 || y == 15)
            return 0xFF2B2D42u;
        return y < 8 ? 0xFFE07A5Fu : 0xFF3D5A80u;
    });
    SavePicture(box, "assets/textures/shakebox.png");
    SDL_FreeSurface(box);

    orv::SeedRand(1);
    TObject object;
    object.mImageName = "textures/shakebox";
    object.mDrawType = 1;
    object.mEffectorName = "quake";
    object.SetPosition(48, 48);
    object.LoadTextures();
    TShakeEffector shake;
    shake.mName = "quake";
    shake.Start();
    object.AttachEffector(&shake);

    Clear(255, 255, 255);
    // Drawn at 0.1, 0.3, 0.5 and 0.7 s, then solid at 0.9 s.
    const float alphas[5] = {0.25f, 0.35f, 0.45f, 0.55f, 1.0f};
    for (int frame = 0; frame < 5; ++frame)
    {
        object.Update(frame == 0 ? 0.1f : 0.2f);
        object.mAlpha = alphas[frame];
        object.SyncImage();
        object.Draw(1.0f);
        EXPECT_LT(std::abs(object.mStartX - 48.0f) + std::abs(object.mStartY - 48.0f), 32.0f);
    }
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "scene_shake_frames", 2));
}

} // namespace
