#pragma once
// Clock hands the player turns with the pointer, and the clock that carries
// them. A plain hand is picked up by one press and put down by the next,
// snapping to its right angle when dropped close to it; a limited hand turns
// only while the button is held and stays inside its range of degrees. The
// clock hands its presses and tools to the hands, one carried at a time, and
// completes when every hand is solved.
#include "scene/Object.h"

#include <cstdint>
#include <string>

class TClockArrowObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool HitTest(int x, int y, bool respectLocks) override;
    bool IsMoveable() const override;

    virtual void SnapToRightAngle();
    virtual void BeginDrag(int x, int y);
    virtual void DragTo(int x, int y);

    // The angle, in whole degrees 0..360, that the pointer at (x, y) turns
    // the hand to from where the drag began.
    int32_t DragAngleDegrees(int x, int y) const;
    // Within 15 degrees of the right angle, the shorter way round.
    bool IsNearRightAngle() const;
    bool IsDragging() const { return mDragging; }

    float mRightAngle = 0.0f;
    bool mDragging = false;
    float mStartAngle = 0.0f;
    int32_t mGrabX = 0;
    int32_t mGrabY = 0;
    std::string mSlideSound;

protected:
    // The hover steps while the hand is carried; false when it is not.
    bool DragHover(const TObjectEvent& event, bool& hoverTaken);
};

// A step between the plain and the limited hand, with nothing of its own.
class TDragClockArrowObject : public TClockArrowObject
{
};

class TLimitedArrowObject : public TDragClockArrowObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void DragTo(int x, int y) override;

    // Whether a whole-degree angle lies inside the range (which may cross 0).
    bool InRange(int32_t degrees) const;

    int32_t mLowerBound = 0;
    int32_t mUpperBound = 359;
};

class TClockObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool HitTest(int x, int y, bool respectLocks) override;
    bool AcceptsAnyTool() const override;
    bool AcceptsTool(TTool* tool) override;

    bool mOnClick = true;
    bool mKeepOrder = false;

private:
    bool AllHandsSolved() const;
    bool AllChildrenToolApplied() const;
};
