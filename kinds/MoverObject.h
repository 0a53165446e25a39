#pragma once
// Objects that step along a list of points: each activation or click moves
// the object over the step's time to the next point, optionally chaining the
// steps and looping. The finder mover carries a "found / total" label; the
// target swings about its home point and is solved near it.
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

struct TMoverPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

class TMoverObject : public TObject
{
public:
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void OnClicked(int stage, int x, int y) override;
    void MoveBy(int dx, int dy) override;
    bool IsMoveable() const override;

    void AdvanceIndex();
    void StartStep();

    int32_t mLooped = 0;
    std::vector<TMoverPoint> mPoints;
    TLineMover mLineMover;
    int32_t mMoving = 0;
    int32_t mCurrent = 0;
    int32_t mNext = 0;
    int32_t mPointCount = 0;
    bool mOnClick = true;
    bool mContinueSteps = false;
    std::vector<float> mTimes;

protected:
    // Reads the mover keys without placing or activating the object.
    void ReadMoverKeys(const TXmlElement* element);
    // Places the object on its first point and starts it when "active" is set.
    void PlaceOnFirstPoint();
    bool HasPoint(int32_t index) const { return index >= 0 && index < int32_t(mPoints.size()); }
};

class TTextObject;

class TFinderMoverObject : public TMoverObject
{
public:
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnAfterShow() override;

    // The label's text, "found/total".
    std::string LabelText() const;

    TTextObject* mLabel = nullptr;
    int32_t mTextX = 0;
    int32_t mTextY = 0;
    int32_t mCount = 0;
    int32_t mFoundCount = 0;
    bool mMoveWhenComplete = true;
    IncValue mAwayTimer;
    float mAwayTime = 1.0f;

private:
    void PlaceLabel(bool withText);
};

class TTargetObject : public TMoverObject
{
public:
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool IsSolved() const override;

    int32_t mTargetRadius = 25;
    int32_t mMaxRadius = 45;
};
