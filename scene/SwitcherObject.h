#pragma once
// A scene object that stands at one of a list of points ("poss", by its
// current frame) and keeps the frame bookkeeping of a picture switcher:
// switching steps the next frame on, after a delay and a crossfade. The
// frame pictures are kept but not loaded or drawn.
#include "app/Xml.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class TSwitcherObject : public TObject
{
public:
    TSwitcherObject();
    ~TSwitcherObject() override;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    void Activate(int stage, int x, int y) override;
    void OnClicked(int stage, int x, int y) override;
    void ResetKindState() override;
    // Also deletes the frame pictures.
    void Clear() override;

    void StartSwitch();
    void NextFrame();

    int32_t mRunMode = 1;
    int32_t mLooped = 1;
    std::vector<StaticImage*> mFrameImages;
    std::vector<std::string> mFrameNames;
    float mCrossfadeTime = 0.0f;
    float mDelay = 0.0f;
    IncValue mDelayTimer;
    int32_t mCurrentFrame = 0;
    int32_t mNextFrame = 0;
    int32_t mFrameCount = 0;
    std::vector<TIntPoint> mPositions;
    IncValue mCrossfade;
    int32_t mCrossfading = 0;
    bool mSwitched = false;
    bool mSwitchOnShow = false;

private:
    void DeleteFrameImages();
};
