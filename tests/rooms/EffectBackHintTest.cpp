// The back hint: its lifetime is |duration| whatever the pulse's phase, its
// arrow pulses 1.0, 0.95, 0.9, 0.95, 1.0 a second a step for as long as it
// lives, and it draws the arrow centred on its point at full alpha.
#include "rooms/EffectBackHint.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "media/SoundManager.h"
#include "rooms/GameSoundPlayer.h"
#include "graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Advances in quarter seconds up to the time; answers the last Update's result.
bool RunBackHintTo(TEffectBackHint& hint, float& now, float until)
{
    bool finished = hint.IsFinished();
    while (now + 0.125f < until)
    {
        finished = hint.Update(0.25f);
        now += 0.25f;
    }
    return finished;
}

TEST(EffectBackHint, LivesTheAbsoluteDurationWhateverThePulse)
{
    for (const float duration : {6.0f, -6.0f, 2.5f, -0.75f})
    {
        TEffectBackHint hint(10.0f, 20.0f, "", duration);
        const float life = std::fabs(duration);
        float now = 0.0f;
        EXPECT_FALSE(RunBackHintTo(hint, now, life - 0.25f)) << duration;
        EXPECT_FALSE(hint.IsFinished()) << duration;
        EXPECT_TRUE(RunBackHintTo(hint, now, life)) << duration;
        EXPECT_TRUE(hint.IsFinished()) << duration;
    }
}

TEST(EffectBackHint, ScalePulsesASecondAStepForAsLongAsItLives)
{
    TEffectBackHint hint(0.0f, 0.0f, "", -12.0f);
    const float expected[] = {1.0f, 0.95f, 0.9f, 0.95f, 1.0f, 0.95f, 0.9f, 0.95f, 1.0f, 0.95f, 0.9f};
    float now = 0.0f;
    for (size_t second = 0; second < std::size(expected); ++second)
    {
        RunBackHintTo(hint, now, float(second));
        EXPECT_NEAR(expected[second], hint.mImage.GetScaleX(), 1e-4f) << second << " s";
        EXPECT_NEAR(expected[second], hint.mImage.GetScaleY(), 1e-4f) << second << " s";
        RunBackHintTo(hint, now, float(second) + 0.5f);
        // Half way between the steps.
        const float next = expected[(second + 1) % 4];
        EXPECT_NEAR((expected[second] + next) / 2.0f, hint.mImage.GetScaleX(), 1e-4f) << second + 0.5f << " s";
    }
    EXPECT_FALSE(hint.IsFinished());
}

class EffectBackHintDraw : public GraphicsTest
{
};

TEST_F(EffectBackHintDraw, DrawsTheArrowCentredAtFullAlpha)
{
    SDL_Surface* arrow = MakePicture(8, 4, [](int, int) { return 0xFFFF0000u; });
    SavePicture(arrow, "assets/textures/arrow.png");
    SDL_FreeSurface(arrow);
    TEffectBackHint hint(20.0f, 30.0f, "textures/arrow", 6.0f);
    hint.Update(0.0f);
    Clear(0, 0, 0);
    hint.Draw(0.0f);
    Present();
    // 8 x 4 around (20, 30): columns 16..23, rows 28..31.
    for (const auto& [x, y] : {std::pair{16, 28}, {23, 31}, {20, 30}})
        EXPECT_EQ(0xFFFF0000u, PixelAt(x, y)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{15, 30}, {24, 30}, {20, 27}, {20, 32}})
        EXPECT_EQ(0xFF000000u, PixelAt(x, y)) << x << "," << y;
}

// The game's own profile has no tips option: a tip, shown or hidden, plays
// no sound (through the rooms' sound side or a manager it would have to make)
// and leaves the profile and the message queue as they were.
TEST(ShowTip, ChangesNothingWithoutAnAdventureProfile)
{
    class TipSounds : public TSpaceSoundSystem
    {
    public:
        void PlaySound(const std::string& id) override { mPlayed.push_back(id); }
        std::vector<std::string> mPlayed;
    } sounds;
    SetSpaceSounds(&sounds);
    ClearPendingGameMessages();
    CurrentUserInfo()->Reset();
    CurrentUserInfo()->AddPair("seen", "hall");
    const std::vector<TUserInfoPair> pairs = CurrentUserInfo()->mPairs;
    const TSoundManager* manager = TSoundManager::Existing();
    ShowTip("tip_first_room", 0.5f);
    ShowTip("", 0.5f);
    EXPECT_TRUE(sounds.mPlayed.empty());
    EXPECT_EQ(manager, TSoundManager::Existing());
    EXPECT_EQ(0u, PendingGameMessageCount());
    ASSERT_EQ(pairs.size(), CurrentUserInfo()->mPairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        EXPECT_EQ(pairs[i].mKey, CurrentUserInfo()->mPairs[i].mKey);
        EXPECT_EQ(pairs[i].mValue, CurrentUserInfo()->mPairs[i].mValue);
    }
    CurrentUserInfo()->Reset();
    SetSpaceSounds(nullptr);
}

} // namespace
