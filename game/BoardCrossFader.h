#pragma once
// The board's backdrop: a background with a hero picture that fades in a
// minute after the background was set, stays and fades out; two such pairs,
// so the next level's pair loads hidden and cross-fades in when play begins.
#include "graphics/AlphaStaticImage.h"

#include <cstdint>
#include <string>

class TBoardCrossFader
{
public:
    TBoardCrossFader();
    // Back to nothing shown. The pictures go too, so the first level after
    // a reset shows its own backdrop instead of fading to an older one.
    void Reset();
    void ShowPictures(const std::string& background, const std::string& overlay);
    // Asks the next Update to cross-fade to the other pair when both pairs
    // have a background.
    void RequestSwitchIfBothLoaded();
    void Update(float dt);
    void Draw();

    int32_t mState = 0;
    AlphaStaticImage mBackA;
    AlphaStaticImage mBackB;
    AlphaStaticImage mOverlayA;
    AlphaStaticImage mOverlayB;
    float mOverlayDelay = 60.0f;
    float mOverlayStay = 90.0f;
    bool mOverlayEnabled = true;
    float mCrossFadeTime = 10.0f;
    float mOverlayFadeTime = 10.0f;
    float mBackTimer = 0.0f;
    float mOverlayTimer = 0.0f;
    int32_t mNextPair = -1;
    bool mSwitchRequested = false;
    // Pictures asked for while a cross-fade ran: they go into the pair that
    // fades out once it is gone, so nothing on screen jumps.
    bool mLoadPending = false;
    std::string mPendingBack;
    std::string mPendingHero;

private:
    bool CrossFading() const;
    void LoadPictures(const std::string& background, const std::string& overlay);
};
