#pragma once
// Rearranging puzzles: a row of places, each showing a picture the player
// takes as a tool and applies to another place, which swaps the two. A handle
// holds the places as children and completes when every place is right.
// Picture places swap their pictures (the given one flies back); indexed
// places show one of their child items and swap the indexes.
#include "graphics/LineMover.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPlacesHandleBase;

// What both place kinds share: the handed-out flag, the handle, the placed
// state with its overlay, and the token a held tool keeps to know the place
// is still there.
class TPlacesBase : public TObject
{
public:
    TPlacesBase();
    ~TPlacesBase() override;

    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void Activate(int stage, int x, int y) override;
    void Unlock() override;
    bool IsMoveable() const override;
    std::string GetWrongToolReaction(TTool* tool) override;

    // Once: placed, and with lock-after-set locked with the overlay shown.
    void Place();
    // The overlay at the given point, shown.
    void ShowOverlayAt(float x, float y, bool centred);

    bool mTaken = false;
    TPlacesHandleBase* mHandle = nullptr;
    bool mActivated = false;
    bool mPlaced = false;
    bool mLockAfterSet = false;
    StaticImage mOverlay;
    std::string mTakeSound;

protected:
    // Records this place in the tool of the given record, named after the
    // picture shown; false when the base refuses the record.
    bool GivePicture(int index, std::vector<std::unique_ptr<TToolRecord>>& records, const std::string& picture);
    // The overlay's point and centring when the place is placed.
    virtual void OverlayPoint(float& x, float& y, bool& centred) const = 0;

    std::shared_ptr<int> mAliveToken = std::make_shared<int>(0);
};

class TPlacesObject : public TPlacesBase
{
public:
    bool Update(float dt) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records) override;

    // Swaps pictures with the source, whose new picture flies back to it.
    void Exchange(TPlacesObject& source);
    bool IsRight() const;
    bool IsFlying() const { return mFlight.mRunning; }

    std::string mNeededImage;
    TLineMover mFlight;

protected:
    void OverlayPoint(float& x, float& y, bool& centred) const override;
};

class TPlacesItemsObject : public TPlacesBase
{
public:
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnShow() override;
    bool GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records) override;

    // Shows item i only, takes over its rectangle, and places the place when
    // i is its correct index.
    void SetIndex(int32_t index);
    bool IsRight() const;

    int32_t mIndex = 0;
    int32_t mCorrectIndex = 0;

protected:
    void OverlayPoint(float& x, float& y, bool& centred) const override;
};

// The handles: pointer events go to the places, first to last; the check runs
// at every show and every landing or exchange, and completes each time it
// passes while the handle is unlocked (it never locks itself).
class TPlacesHandleBase : public TTransparentObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    void Unlock() override;
    void Lock() override;

    // Marks every right place placed; true when all are right.
    virtual bool CheckPlaces() = 0;
    void CheckAndComplete();

    float mMovingTime = 0.001f;
    bool mAlignToCenter = false;
};

class TPlacesHandleObject : public TPlacesHandleBase
{
public:
    void Draw(float parentAlpha) override;
    bool CheckPlaces() override;
};

class TPlacesItemsHandleObject : public TPlacesHandleBase
{
public:
    void OnAfterShow() override;
    bool CheckPlaces() override;

    bool mAligned = false;
};
