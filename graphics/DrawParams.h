#pragma once
// Everything one textured draw needs: transform, pivot, colour, alpha,
// source rectangle, flips, angle and blend mode.
#include "graphics/Matrix3.h"

#include <cstdint>

// Bits of DrawParams::mFlags.
enum : int32_t
{
    kDrawFlipX = 1,
    kDrawFlipY = 2,
    kDrawSourceRect = 4,
    kDrawCentrePivot = 8,
};

// Values of DrawParams::mBlend.
enum : int32_t
{
    kBlendNone = 0,
    kBlendAlpha = 1,
    kBlendAdd = 2,
    kBlendModulate = 3,
};

class DrawParams
{
public:
    // Identity, centre 0, colour white, alpha 1, no source rectangle, flags 0,
    // angle 0, blend 1.
    DrawParams() = default;
    // The matrix is scaled uniformly when scale is not 1; translation = (x, y).
    DrawParams(float x, float y, float alpha, float scale, int32_t flags);

    void SetColour(float r, float g, float b)
    {
        mRed = r;
        mGreen = g;
        mBlue = b;
    }
    // Sets the rectangle and flag 4.
    void SetSourceRect(float x, float y, float w, float h)
    {
        mSrcX = x;
        mSrcY = y;
        mSrcW = w;
        mSrcH = h;
        mFlags |= kDrawSourceRect;
    }
    // Sets the pivot (texture pixels) and flag 8.
    void SetCentre(float x, float y)
    {
        mCentreX = x;
        mCentreY = y;
        mFlags |= kDrawCentrePivot;
    }

    TMatrix3 mMatrix;
    float mCentreX = 0.0f;
    float mCentreY = 0.0f;
    float mUnused1 = 0.0f;
    float mUnused2 = 0.0f;
    float mRed = 1.0f;
    float mGreen = 1.0f;
    float mBlue = 1.0f;
    float mColourA = 1.0f;
    float mAlpha = 1.0f;
    float mSrcX = 0.0f;
    float mSrcY = 0.0f;
    float mSrcW = 0.0f;
    float mSrcH = 0.0f;
    int32_t mFlags = 0;
    float mAngle = 0.0f;
    int32_t mBlend = kBlendAlpha;
};
