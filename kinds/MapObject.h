#pragma once
// A marker of one room on a map scene: it finds its room by its own id in
// the space registry at every show, draws a picture for the room's state
// (current, with a task, not yet available) and, pressed, closes the map
// window and lets the click open the room.
#include "graphics/AlphaStaticImage.h"
#include "graphics/LineMover.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <memory>

class TRoom;
class TSimpleTextImage;

class TMapObject : public TObject
{
public:
    // The map window's id: only a registry that knows rooms reaches it.
    static constexpr int32_t kMapWindowId = 6;

    TMapObject();
    ~TMapObject() override;

    TObjectKind GetKind() const override;
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    void OnHide() override;
    void DrawOverlay() override;
    void SetAlpha(float alpha) override;

    bool mCurrent = false;
    bool mTask = false;
    bool mUnavailable = true;
    StaticImage mCurrentImage;
    StaticImage mTaskImage;
    StaticImage mUnavailableImage;
    // The out and previous pictures, the label and the mover are set up but
    // nothing in the marker shows or starts them.
    AlphaStaticImage mOutImage;
    AlphaStaticImage mPrevImage;
    int32_t mLabelOffsetX = 15;
    int32_t mLabelOffsetY = 115;
    int32_t mPrevX = 0;
    int32_t mPrevY = 0;
    TLineMover mPrevMover;
    std::unique_ptr<TSimpleTextImage> mLabel;
    float mOutTime = 0.3f;
    float mPrevTime = 0.3f;
    int32_t mPrevOffset = 10;
    // Not owned; null when the registry knows no room of this id.
    TRoom* mRoom = nullptr;
    bool mHidden = false;
};
