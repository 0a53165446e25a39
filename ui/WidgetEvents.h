#pragma once
// The pointer and key records that the window manager hands to widgets.
#include <cstdint>

struct TMouseEvent
{
    // The point in the receiving widget's own coordinates.
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mReserved1 = 0;
    int32_t mReserved2 = 0;
    // The point in design coordinates.
    int32_t mScreenX = 0;
    int32_t mScreenY = 0;
    bool mFlag = false;
    // 1 left, 2 right; in moves the mask of the held buttons.
    int32_t mButton = 0;
    int32_t mReserved3 = 0;
    int32_t mModifiers = 0;
};

struct TKeyEvent
{
    int32_t mKey = 0;
    int32_t mModifiers = 0;
};
