/*
 * Geometry helpers for the catcher shape, plus the inventory panel's slot filling and lookups.
 * Refill splits the held tools into special ones, placed from the start of the second row, and
 * ordinary ones, placed in the first row from mFirstIndex; it is the only code here that assigns
 * slot tools, and it sets mRefreshed. ShowToolSlot finds a tool's position among tools of its own
 * kind, and when an ordinary tool is off screen it moves mFirstIndex and refills so the tool lands
 * in the first or the last slot. FindSlotByTool and FirstCatcherSlot search the first row and then
 * the second, and return the first match.
 */
#include "rooms/InventoryPanel.h"

#include "graphics/StaticImage.h"
#include "scene/Tool.h"

#include <algorithm>

TInventoryPanel* gInventoryPanel = nullptr;

TRectF IntersectRectF(const TRectF& a, const TRectF& b)
{
    TRectF out;
    out.x = std::max(a.x, b.x);
    out.y = std::max(a.y, b.y);
    out.w = std::min(a.x + a.w, b.x + b.w) - out.x;
    out.h = std::min(a.y + a.h, b.y + b.h) - out.y;
    // Example: a = (0,0,10,10) and b = (10,0,5,5) give x 10 and w = min(10,15) - 10 = 0, so
    // touching edges keep a zero-width rectangle at x 10 rather than the all-zero one.
    if (out.w < 0.0f || out.h < 0.0f)
        return TRectF{};
    return out;
}

bool OverlapsShape(const TRectF& object, const TRectF& shape)
{
    // Strict comparisons: an object whose left edge equals the shape's right edge (object.x ==
    // shape.x + shape.w) counts as apart.
    return !(object.x >= shape.x + shape.w || object.y >= shape.y + shape.h || shape.x >= object.x + object.w ||
             shape.y >= object.y + object.h);
}

bool CatcherShape(TTool* tool, float refX, float refY, TRectF& shape)
{
    StaticImage* image = tool ? tool->GetShapeImage() : nullptr;
    if (!image)
        return false;
    shape.w = float(image->GetWidth());
    shape.h = float(image->GetHeight());
    const TIntPoint hand = tool->GetCurrentHandPoint();
    // Example: a 40x20 image with hand point (0, 0) about (100, 50) spans x 80..120 and y 40..60;
    // with hand point (5, 5) it starts at (95, 45).
    if (hand.x == 0 && hand.y == 0)
    {
        shape.x = refX - shape.w / 2.0f;
        shape.y = refY - shape.h / 2.0f;
    }
    else
    {
        shape.x = refX - float(hand.x);
        shape.y = refY - float(hand.y);
    }
    return true;
}

void TInventorySlot::SetTool(TTool* tool)
{
    mTool = tool;
    if (tool && tool->GetKind() == 1)
    {
        mPulse.Init(1.0f, 1.05f, 1.1f, 0.5f);
        // A repeat of -1 keeps the pulse looping for as long as the slot holds the tool; the other
        // branch resets it to a steady 1.0.
        mPulse.mRepeat = -1;
    }
    else
    {
        mPulse.Init(1.0f, 1.0f, 1.0f, 0.0f);
    }
}

void TInventoryPanel::Refill(bool scrollToEnd)
{
    std::vector<TTool*> special;
    std::vector<TTool*> ordinary;
    if (mTools)
        for (TTool* tool : *mTools)
            (tool && tool->mSpecial ? special : ordinary).push_back(tool);
    if (scrollToEnd)
        mFirstIndex = std::max(0, int32_t(ordinary.size()) - mVisibleCount);
    for (size_t i = 0; i < mFirstRow.size(); ++i)
    {
        // Widened to 64 bits so mFirstIndex plus the slot number cannot overflow; slots whose
        // index falls outside the ordinary list get no tool.
        const int64_t index = int64_t(mFirstIndex) + int64_t(i);
        mFirstRow[i].SetTool(index >= 0 && index < int64_t(ordinary.size()) ? ordinary[size_t(index)] : nullptr);
    }
    for (size_t i = 0; i < mSecondRow.size(); ++i)
        mSecondRow[i].SetTool(i < special.size() ? special[i] : nullptr);
    mRefreshed = true;
}

TInventorySlot* TInventoryPanel::FindSlotByTool(const TTool* tool)
{
    if (!tool)
        return nullptr;
    for (auto* row : {&mFirstRow, &mSecondRow})
        for (TInventorySlot& slot : *row)
            if (slot.mTool == tool)
                return &slot;
    return nullptr;
}

TInventorySlot* TInventoryPanel::FirstCatcherSlot()
{
    for (auto* row : {&mFirstRow, &mSecondRow})
        for (TInventorySlot& slot : *row)
            if (slot.mTool && slot.mTool->GetKind() == 3)
                return &slot;
    return nullptr;
}

int TInventoryPanel::ShowToolSlot(const TTool* tool)
{
    if (!mTools || !tool)
        return -1;
    // Positions count among the ordinary tools only: special ones sit in the
    // second row and would shift every index after them.
    int ordinaryIndex = 0;
    int specialIndex = 0;
    int found = -1;
    bool special = false;
    for (TTool* held : *mTools)
    {
        if (held == tool)
        {
            special = held->mSpecial;
            found = special ? specialIndex : ordinaryIndex;
            break;
        }
        if (held && held->mSpecial)
            ++specialIndex;
        else
            ++ordinaryIndex;
    }
    if (found < 0)
        return -1;
    // Special tools never scroll: their index among the special tools is returned as their
    // second-row slot.
    if (special)
        return found;
    // A tool that is already visible answers its slot without scrolling.
    for (size_t i = 0; i < mFirstRow.size(); ++i)
        if (mFirstRow[i].mTool == tool)
            return int(i);
    const int count = int(mFirstRow.size());
    // Off to the left, the tool becomes the first slot; otherwise it becomes the last, e.g. found
    // 9 with 4 slots sets mFirstIndex 6 and answers 3.
    if (found < mFirstIndex)
    {
        mFirstIndex = found;
        Refill(false);
        return 0;
    }
    mFirstIndex = found - count + 1;
    Refill(false);
    return count - 1;
}
