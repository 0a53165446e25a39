#pragma once
// A scene object that shows a frame-strip animation over its own content.
// Activating it plays the strip (and its sound); deactivating stops both.
#include "common/SharedPtr.h"
#include "graphics/CadrImage.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>

class TCadrObject : public TObject
{
public:
    TCadrObject();
    ~TCadrObject() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void SetPosition(float x, float y, int32_t moveChildren = 0) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnAfterShow() override;
    void Activate(int stage, int x, int y) override;
    void Deactivate(int stage, int x, int y) override;

    // Shared with whoever else holds the strip (an effector that set it up).
    SharedPtr<TCadrImage> mCadr;
    std::string mAnimSound;
    // Passes that activating plays; -1 endless.
    int32_t mLoops = 1;

private:
    // The frame picture follows the object's top-left corner in whole points.
    void PlaceFrames();
    void PlaceFramesAt(float x, float y);
};
