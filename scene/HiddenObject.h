#pragma once
// A scene object that fades or flashes its alpha when activated or clicked:
// it appears, disappears, blinks between two alphas or flashes, and reports
// through its after-event lists when a single run is over.
#include "graphics/IncValue.h"
#include "graphics/ValueSwinger.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class THiddenObject : public TObject
{
public:
    enum : int32_t
    {
        kFlipFlop = 0,
        kFade = 1,
        kFlash = 2,
        kFlashRepeat = 3,
    };

    ~THiddenObject() override;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void OnClicked(int stage, int x, int y) override;
    void ResetKindState() override;

    // resume: keep the target (a loaded run goes on toward it).
    void StartAnimation(bool resume);

    int32_t mAnimType = kFade;
    // Seconds per fade or flash run; 0 never animates.
    float mDuration = 1.0f;
    bool mStarted = false;
    IncValue mFade;
    TValueSwinger mFlash;
    float mTargetAlpha = 0.0f;
    float mMaxAlpha = 1.0f;
    float mMinAlpha = 1.0f;
    float mPause = 0.0f;
    IncValue mPauseTimer;
    std::vector<std::string> mStepSounds;

private:
    void PlayStepSounds();
    void RestAt(float alpha);
};
