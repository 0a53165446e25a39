#pragma once
// A ghost: a video seen only through the ghost catcher's shape. It flees a
// short way from a hovering catcher and is caught by a press with it.
#include "graphics/LineMover.h"
#include "rooms/InventoryPanel.h"
#include "kinds/VideoObject.h"

class TGhostObject : public TVideoObject, public TCatcherMasked
{
public:
    ~TGhostObject() override;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    void LoadTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void DrawFrame() override;

    // The frame pixel (x, y) meets the shape's pixel (x + offset x, y + offset y).
    void SetCatcherMask(int x, int y, StaticImage* shape) override;
    void ClearCatcherMask() override;
    bool PickFleeTarget(int32_t& x, int32_t& y) const;

    bool mCaught = false;
    TLineMover mFleeMover;
    int32_t mHomeX = 0;
    int32_t mHomeY = 0;
};
