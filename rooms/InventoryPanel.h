#pragma once
// What rooms ask of the inventory panel (where a tool sits, where the
// dragged ghost catcher is), and the catcher masks of ghosts and infrared
// objects. This game has no panel: every query then finds nothing.
#include "graphics/ValueSwinger.h"

#include <cstdint>
#include <vector>

class StaticImage;
class TTool;

struct TRectF
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// The overlap of two rectangles; all zero when they are apart (touching
// edges give a zero width or height, not all zero).
TRectF IntersectRectF(const TRectF& a, const TRectF& b);

// Whether a rectangle overlaps the catcher shape (touching does not count).
bool OverlapsShape(const TRectF& object, const TRectF& shape);

// The catcher shape of a held tool about a reference point: the tool's
// shape image, its hand point at the reference point (the image's centre
// when the hand point is (0, 0)). False without an image.
bool CatcherShape(TTool* tool, float refX, float refY, TRectF& shape);

class TInventorySlot
{
public:
    // A plain tool's slot (tool kind 1) pulses for ever; any other holds 1.0.
    void SetTool(TTool* tool);

    TTool* mTool = nullptr;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mDragX = 0;
    int32_t mDragY = 0;
    int32_t mOffsetY = 0;
    bool mDragging = false;
    TValueSwinger mPulse;
};

class TInventoryPanel
{
public:
    // Special tools go to the second row, the others to the first from
    // mFirstIndex (scrolled to show the last ones when asked).
    void Refill(bool scrollToEnd);
    TInventorySlot* FindSlotByTool(const TTool* tool);
    TInventorySlot* FirstCatcherSlot();
    // The first-row slot that shows the tool after scrolling it into view;
    // a special tool answers its second-row slot; -1 when it is not held.
    int ShowToolSlot(const TTool* tool);

    // Not owned.
    std::vector<TTool*>* mTools = nullptr;
    std::vector<TInventorySlot> mFirstRow;
    std::vector<TInventorySlot> mSecondRow;
    int32_t mFirstIndex = 0;
    int32_t mVisibleCount = 0;
    bool mRowSwitch = false;
    int32_t mBackLeft = 0;
    int32_t mBackWidth = 0;
    int32_t mBackBase = 0;
    int32_t mBackHeight = 0;
    bool mRefreshed = false;
};

// Null in this game.
extern TInventoryPanel* gInventoryPanel;

// What a ghost or infrared kind offers the room: shown only through the
// catcher's shape, placed at (x, y) inside it.
class TCatcherMasked
{
public:
    virtual ~TCatcherMasked() = default;
    virtual void SetCatcherMask(int x, int y, StaticImage* shape) = 0;
    virtual void ClearCatcherMask() = 0;

    bool mUnderCatcher = false;
    // Infrared objects: the part of the object under the catcher.
    TRectF mCatcherRect;
};
