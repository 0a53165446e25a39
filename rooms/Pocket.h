#pragma once
// A close-up scene of a room, read from a "pocket" element of the room file:
// it opens over its room from a point, above a darkening shadow, and shrinks
// back to that point when it closes.
#include "graphics/StaticImage.h"
#include "rooms/Room.h"

#include <cfloat>
#include <string>

class TPocket : public TRoom
{
public:
    TPocket();

    int GetKind() const override;
    // The room keys, then the pocket's own.
    void ReadDescription(const TXmlElement* element) override;
    TObjectSpace* FindPocket(const std::string& name) override;
    TPocket* FindPocketByName(const std::string& name) override;
    TEffector* GetEffector(int index) const override;
    int GetEffectorCount() const override;
    void Show() override;
    void Hide() override;
    void Complete() override;
    void DrawLayer0() override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadTextures() override;
    void UnloadTextures() override;
    void MoveObjectsBy(int dx, int dy) override;
    void PlaceBackButton(const TXmlElement* element) override;
    // Whether hiding runs the shrinking animation: only a pocket effector
    // with a disappear time does; any other pocket is let go at once.
    bool AnimatesHide() const;
    // The rectangle from its saved copy, its empty parts from the visible objects.
    void FitRectangle();
    // Back to its own place and scale once its hide animation has ended:
    // the objects' bounds include the pocket's position, and the next
    // opening fits the rectangle from them before animating.
    void SettleAfterAnimation();

    int32_t mBackImageX = 0;
    int32_t mBackImageY = 0;
    std::string mBoxObj;
    TRoom* mOwnerRoom = nullptr;
    // FLT_MAX: unset.
    float mStartX = FLT_MAX;
    float mStartY = FLT_MAX;
    bool mActivateShadow = true;
    std::string mFrame;
    int32_t mFrameX = 0;
    int32_t mFrameY = 0;
    // Hidden unless "frame" names a picture.
    StaticImage mFrameImage;
    bool mLoadTexturesOnLoadOwner = false;
    float mAppearTime = 0.3f;
    float mDisappearTime = 0.3f;
};
