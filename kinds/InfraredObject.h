#pragma once
// An infrared object: a still picture seen only through the ghost catcher's
// rim (where the shape is opaque, the opposite of a ghost). It may flee a
// hovering catcher and is caught by a press with it.
#include "graphics/CountedRef.h"
#include "graphics/LineMover.h"
#include "graphics/Texture.h"
#include "rooms/InventoryPanel.h"
#include "scene/Object.h"

class TInfraredObject : public TObject, public TCatcherMasked
{
public:
    TInfraredObject();
    ~TInfraredObject() override;

    bool Update(float dt) override;
    // The object as any object, then what shows through the mask.
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    // Empties the window; the signal stops here.
    void PropagateSignal53(int value) override;
    virtual void DrawFrame();

    // The image pixel (c, r) meets the shape's pixel (c + offset x, r + offset y).
    void SetCatcherMask(int x, int y, StaticImage* shape) override;
    void ClearCatcherMask() override;
    // The part of the picture under mCatcherRect, its alpha times the
    // shape's, into the window texture.
    void RenderThroughMask();
    void ClearWindowTexture();
    bool PickFleeTarget(int32_t& x, int32_t& y) const;

    bool mCaught = false;
    bool mCanBeCaught = true;
    float mSpeed = 0.0f;
    bool mVisibleThrough = false;
    TLineMover mFleeMover;
    int32_t mHomeX = 0;
    int32_t mHomeY = 0;
    int32_t mMaskOffsetX = 0;
    int32_t mMaskOffsetY = 0;
    TCountedRef<TTexture> mMaskTexture;
    TCountedRef<TTexture> mWindowTexture;
};
