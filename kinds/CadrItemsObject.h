#pragma once
// A frame set: once activated it shows its children one at a time as frames,
// "speed" seconds each, "count" passes through them (-1 endless), then runs
// its after-event lists and leaves the last frame shown.
#include "graphics/IncValue.h"
#include "scene/Object.h"

class TCadrItemsObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnAfterShow() override;
    void Activate(int stage, int x, int y) override;
    void Deactivate(int stage, int x, int y) override;

    // Only the child at index is visible.
    void ShowFrame(int32_t index);

    IncValue mStep;
    float mSpeed = 0.0f;
    int32_t mCount = 1;
    int32_t mFrameIndex = 0;
    int32_t mPasses = 0;
    bool mVisibleOnFirstEnter = true;
};
