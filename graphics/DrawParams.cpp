/*
 * Builds one draw's transform from position and scale, copying alpha and flags.
 */
#include "graphics/DrawParams.h"

DrawParams::DrawParams(float x, float y, float alpha, float scale, int32_t flags) : mAlpha(alpha), mFlags(flags)
{
    if (scale != 1.0f)
        mMatrix.Scale(scale, scale);
    mMatrix.SetTranslation(x, y);
}
