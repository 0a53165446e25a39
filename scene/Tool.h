#pragma once
// An inventory item the player collects and applies to scene objects, maybe
// assembled from parts: its description, images, sounds, decaying power and
// the small state the scene save keeps.
#include "app/Xml.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawObject;
class TBaseBuffer;
class TObject;

struct TToolPart
{
    std::string mId;
    std::string mImageName;
    std::string mExtra1;
    std::string mExtra2;
    StaticImage mImage;
    int32_t mValue = 0;
    std::array<std::string, 3> mParams;
};

struct TToolSubPart
{
    std::string mName;
    bool mCollected = false;
    StaticImage mFirstImage;
    StaticImage mSecondImage;
};

class TTool
{
public:
    TTool();
    TTool(const TTool&) = delete;
    TTool& operator=(const TTool&) = delete;
    virtual ~TTool();

    // 0; the ghost catcher answers 3.
    virtual int32_t GetKind() const;
    virtual bool IsCompleted() const;
    virtual void Complete();
    // Drops both running effects and the power.
    virtual void Release();
    virtual void Take();
    virtual void Apply(int x, int y, int stage);
    virtual void AddPart(const std::string& name);
    virtual void RemovePart(const std::string& name);
    virtual void Update(float dt);
    virtual void StopEffects();
    virtual void DrawEffectsFront(float x, float y, float scale, float alpha);
    virtual void DrawEffectsBack(float x, float y, float scale, float alpha);
    virtual void DrawExtra(float x, float y, float scale, float alpha);
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void LoadDescription(const TXmlElement* element);
    virtual void SaveState(TBaseBuffer& buffer);
    virtual int32_t ClampY(int32_t y) const;
    virtual void LoadImages();
    virtual void ReleaseImages();
    virtual void LoadWindowImage();
    virtual void ReleaseWindowImage();
    // The picture rooms reveal ghosts and infrared objects through while the
    // tool is held: the current image; the ghost catcher answers its shape.
    virtual StaticImage* GetShapeImage();

    // The current part's id while there are parts, else the tool's own.
    std::string GetCurrentPartName() const;
    TIntPoint GetCurrentHandPoint() const;
    TIntPoint GetCurrentHotSpot() const;
    StaticImage* GetCurrentImage();
    StaticImage* GetPartImage(const std::string& name);
    bool IsCompletedByNextPart() const;
    void StartPower(float power);
    // The scene object that last handed this tool out and asked to be
    // remembered; null once that object is gone (it keeps the token alive).
    TObject* GetSourceObject() const { return mSourceToken.expired() ? nullptr : mSourceObject; }
    void SetSourceObject(TObject* object, const std::weak_ptr<const void>& token)
    {
        mSourceObject = object;
        mSourceToken = token;
    }

    std::array<std::string, 3> mParams;
    bool mReserved = false;
    std::string mId;
    std::string mRoomName;
    bool mRoomTool = false;
    int32_t mMaxUses = 1;
    float mReleaseTime = 0.0f;
    bool mHideConnected = true;
    bool mAlwaysVisibleConnected = false;
    bool mScaling = true;
    std::string mWindowImageName;
    std::vector<std::string> mInventoryImageNames;
    std::vector<std::string> mFlyImageNames;
    std::vector<StaticImage> mFlyImages;
    std::vector<StaticImage> mInventoryImages;
    std::vector<TIntPoint> mHotSpots;
    std::vector<TIntPoint> mHandPoints;
    StaticImage mWindowImage;
    // "rtaa", "rtar", "roaa", "roar", "aoaa", "aoar".
    std::array<std::vector<std::string>, 6> mRoomLists;
    int32_t mAppearanceIndex = 0;
    int32_t mCurrentPart = 0;
    std::vector<std::unique_ptr<TToolPart>> mParts;
    int32_t mLowestY = -10000;
    float mPowerTime = 0.0f;
    IncValue mPower;
    std::string mTakeEffectName;
    std::unique_ptr<DrawObject> mTakeEffect;
    std::string mApplyEffectName;
    std::unique_ptr<DrawObject> mApplyEffect;
    bool mSpecial = false;
    int32_t mPartsNeeded = 1;
    int32_t mPartsCollected = 0;
    int32_t mWeight = 0;
    bool mImagesLoaded = false;
    bool mLoadOnStart = false;
    std::string mApplySound;
    std::string mTakeSound;
    // 0 idle, 2 taken.
    int32_t mUseState = 0;
    std::string mRoomAttribute;
    std::vector<std::string> mConnectedTools;
    std::vector<bool> mConnectedFlags;
    int32_t mCounter1 = 0;
    int32_t mCounter2 = 0;
    std::vector<std::unique_ptr<TToolSubPart>> mSubParts;
    // Non-zero: the sub-part image follows the collected count.
    int32_t mSubPartDrawing = 0;
    TObject* mSourceObject = nullptr;
    std::weak_ptr<const void> mSourceToken;

private:
    void RestartTakeEffect();
};

// Tools whose images are loaded.
int32_t& LoadedToolCount();
