/*
 * Shows one texture by rebuilding a DrawParams record from the DrawObject fields before each draw
 * and passing it to TTexture::Draw. The size getters fall back from the source rectangle to the
 * texture. TransformedParams turns the centring and pivot choices into a translation and a pivot
 * point. HitTest maps a point by the scale and the custom centre only, while HitsDrawnPixel undoes
 * the drawing exactly, rotation, source rectangle and flips included.
 */
#include "graphics/StaticImage.h"

#include "app/DisplayMode.h"
#include "graphics/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// trunc toward zero; false when the value does not fit an int32 (or is NaN).
bool TruncToInt(double value, int32_t& out)
{
    // The test is written negated so that NaN fails it too. The bounds are exclusive, so
    // -2147483648.0 itself is refused.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return false;
    out = int32_t(value);
    return true;
}

} // namespace

StaticImage::StaticImage() = default;

StaticImage::StaticImage(const StaticImage& other) = default;

StaticImage& StaticImage::operator=(const StaticImage& other) = default;

StaticImage::~StaticImage() = default;

void StaticImage::SetImage(const std::string& name)
{
    // The texture is released first, so an empty name leaves the image without a texture and with
    // its stored name unchanged.
    ReleaseTexture();
    if (name.empty())
        return;
    mImageName = name;
    // The cache is asked for a masked texture that uses the name for both colour and mask. When
    // none comes back, the single-image texture of that name is taken instead.
    mTextureRef = TTextureCache::GetMasked(name, name, true);
    if (!mTextureRef)
        mTextureRef = TTextureCache::Get(name);
}

void StaticImage::SetImageWithCopies(const std::string& name, bool alphaMap, bool colourCopy)
{
    gBuildAlphaMaps = alphaMap;
    gKeepRGBCopies = colourCopy;
    SetImage(name);
    gBuildAlphaMaps = true;
    gKeepRGBCopies = false;
}

void StaticImage::ReleaseTexture()
{
    mTextureRef.Reset();
}

void StaticImage::CopyTexture(const StaticImage& other)
{
    mTextureRef = other.mTextureRef;
}

TCountedRef<TTexture> StaticImage::GetTextureHandle() const
{
    return mTextureRef;
}

void StaticImage::SetTextureHandle(const TCountedRef<TTexture>& texture)
{
    mTextureRef = texture;
}

void StaticImage::SetPosition(float x, float y, int32_t centred)
{
    mX = mStartX = x;
    mY = mStartY = y;
    mCentred = centred != 0;
    mDirty = true;
}

void StaticImage::SetScale(float s)
{
    SetScaleXY(s, s);
}

void StaticImage::SetScaleXY(float sx, float sy)
{
    mScaleX = sx;
    mScaleY = sy;
    mDirty = true;
}

float StaticImage::GetX() const
{
    // With centring and a source width, for example mX 100 and a source width of 40, the answer is
    // 120.
    if (mCentred && mParams.mSrcW != 0.0f)
        return mX + mParams.mSrcW * 0.5f;
    return mX;
}

float StaticImage::GetY() const
{
    if (mCentred && mParams.mSrcH != 0.0f)
        return mY + mParams.mSrcH * 0.5f;
    return mY;
}

int32_t StaticImage::GetWidth() const
{
    if (mParams.mSrcW > 0.0f)
        return int32_t(mParams.mSrcW);
    return mTextureRef ? mTextureRef->GetWidth() : 0;
}

int32_t StaticImage::GetHeight() const
{
    if (mParams.mSrcH > 0.0f)
        return int32_t(mParams.mSrcH);
    return mTextureRef ? mTextureRef->GetHeight() : 0;
}

void StaticImage::SetVisible(bool visible)
{
    mVisible = visible;
}

bool StaticImage::IsVisible() const
{
    return mVisible;
}

float StaticImage::GetAngle() const
{
    return mAngle;
}

void StaticImage::RebuildTransform()
{
    mParams = TransformedParams();
    mDirty = false;
}

DrawParams StaticImage::TransformedParams() const
{
    // The record starts from the stored parameters, so the source rectangle, flags, colour and any
    // custom centre carry over. Only the matrix, angle, translation and, case by case, the pivot
    // are replaced.
    DrawParams p = mParams;
    TMatrix3 scale;
    scale.At(0, 0) = mScaleX;
    scale.At(1, 1) = mScaleY;
    p.mMatrix = TMatrix3::Multiply(TMatrix3(), scale);
    p.mAngle = mAngle;
    float tx = mOffsetX + mX + float(offsetx);
    float ty = mOffsetY + mY + float(offsety);
    if (mCentred)
    {
        float originX = 0.0f;
        float originY = 0.0f;
        if (p.mFlags & kDrawSourceRect)
        {
            // The pivot is a point in texture pixels (the draw call's space):
            // the centre of the source rectangle, not half its size.
            originX = p.mSrcX;
            // Example: a source rectangle at x 32 with width 64 at scale 2 gives a centre of 64.
            // The draw then moves left by (64 - 32) * 2 = 64, so the rectangle's middle lands on
            // the position.
            originY = p.mSrcY;
            p.mCentreX = p.mSrcX + p.mSrcW * 0.5f;
            p.mCentreY = p.mSrcY + p.mSrcH * 0.5f;
        }
        else if (mTextureRef && !mCustomCentre)
        {
            // Example: a 100 x 60 texture at scale 1.5 gets pivot (50, 30) and is moved left by 75
            // and up by 45.
            p.mCentreX = float(mTextureRef->GetWidth()) * 0.5f;
            p.mCentreY = float(mTextureRef->GetHeight()) * 0.5f;
            p.mFlags |= kDrawCentrePivot;
        }
        // With a custom centre and no source rectangle, the stored centre is used as it is,
        // measured from the texture corner (origin 0).
        tx -= (p.mCentreX - originX) * mScaleX;
        ty -= (p.mCentreY - originY) * mScaleY;
    }
    else if (!mCustomCentre)
    {
        // Not centred and no custom centre: the pivot is cleared, so the picture's corner sits at
        // the position and the picture turns about that corner.
        p.mCentreX = 0.0f;
        p.mCentreY = 0.0f;
        p.mFlags &= ~kDrawCentrePivot;
    }
    else
    {
        // A custom centre without centring: the position says where that centre point falls,
        // measured from the source corner.
        tx -= (p.mCentreX - p.mSrcX) * mScaleX;
        ty -= (p.mCentreY - p.mSrcY) * mScaleY;
    }
    p.mMatrix.SetTranslation(tx, ty);
    return p;
}

void StaticImage::Draw(float parentAlpha)
{
    TTexture* texture = mTextureRef.Get();
    if (!texture || texture->GetWidth() == 0 || !mVisible)
        return;
    RebuildTransform();
    // The stored alpha is the product of the two. For example, 0.5 for the image times 0.8 for the
    // parent gives 0.4; TTexture::Draw skips the call at 0 or below.
    mParams.mAlpha = mAlpha * parentAlpha;
    texture->Draw(mParams);
}

bool StaticImage::IsOpaqueAt(int32_t x, int32_t y, int32_t threshold) const
{
    const TTexture* texture = mTextureRef.Get();
    if (!texture || x < 0 || y < 0 || x > texture->GetWidth() - 1 || y > texture->GetHeight() - 1)
        return false;
    return texture->GetAlpha(x, y) >= threshold;
}

bool StaticImage::HitTest(int32_t x, int32_t y) const
{
    // A scale of 0 has no drawn area (and would divide by zero below).
    if (mScaleX == 0.0f || mScaleY == 0.0f)
        return false;
    // Without a custom centre, (x, y) are taken as offsets from the image's top-left in drawn
    // pixels and only the scale is undone. At scale 2, the point 50 reads texel 25.
    double px = x;
    double py = y;
    if (mCustomCentre)
    {
        // The point is made relative to the truncated GetX/GetY and turned back by the angle. It
        // is then shifted by half the scaled size, so that the centre maps to the texture's
        // middle.
        const float dx = float(x) - std::trunc(GetX());
        const float dy = float(y) - std::trunc(GetY());
        const float a = -mAngle;
        const float c = std::cos(a);
        const float s = std::sin(a);
        int32_t rx = 0;
        int32_t ry = 0;
        if (!TruncToInt(dx * c - dy * s, rx) || !TruncToInt(dy * c + dx * s, ry))
            return false;
        int32_t ix = 0;
        int32_t iy = 0;
        if (!TruncToInt(float(GetWidth()) * mScaleX * 0.5f + float(rx), ix) ||
            !TruncToInt(float(GetHeight()) * mScaleY * 0.5f + float(ry), iy))
            return false;
        px = ix;
        py = iy;
    }
    int32_t ux = 0;
    int32_t uy = 0;
    if (!TruncToInt(float(px) / mScaleX, ux) || !TruncToInt(float(py) / mScaleY, uy))
        return false;
    return IsOpaqueAt(ux, uy, 63);
}

bool StaticImage::HitsDrawnPixel(int32_t x, int32_t y, int32_t threshold) const
{
    const TTexture* texture = mTextureRef.Get();
    if (!mVisible || !texture || texture->GetWidth() == 0 || texture->GetHeight() == 0)
        return false;
    // The draw call's own reading of the parameters (TTexture::Draw and the
    // renderer copy): the scale is the length of each matrix column, the
    // rectangle's corner the translation, the pivot a texel point.
    const DrawParams p = TransformedParams();
    const float* m = p.mMatrix.m;
    const double scaleX = std::sqrt(double(m[0]) * m[0] + double(m[1]) * m[1] + double(m[2]) * m[2]);
    const double scaleY = std::sqrt(double(m[3]) * m[3] + double(m[4]) * m[4] + double(m[5]) * m[5]);
    double srcX = 0.0, srcY = 0.0;
    double srcW = texture->GetWidth(), srcH = texture->GetHeight();
    if (p.mFlags & kDrawSourceRect)
    {
        srcX = p.mSrcX;
        srcY = p.mSrcY;
        srcW = p.mSrcW;
        srcH = p.mSrcH;
    }
    // Written negated so that NaN scales and empty source rectangles miss, which also keeps the
    // divisions below away from zero.
    if (!(scaleX > 0.0 && scaleY > 0.0 && srcW > 0.0 && srcH > 0.0))
        return false;
    // Drawing works in render points, which the display offset shifts from
    // the design points that pointer events carry.
    const double left = double(m[6]) - double(offsetx);
    const double top = double(m[7]) - double(offsety);
    double pivotX = left;
    double pivotY = top;
    if (p.mFlags & kDrawCentrePivot)
    {
        pivotX += (double(p.mCentreX) - srcX) * scaleX;
        pivotY += (double(p.mCentreY) - srcY) * scaleY;
    }
    // The pixel's centre, turned back about the pivot (the draw turns
    // clockwise on a screen whose y points down).
    const double dx = double(x) + 0.5 - pivotX;
    const double dy = double(y) + 0.5 - pivotY;
    const double c = std::cos(double(p.mAngle));
    const double s = std::sin(double(p.mAngle));
    // u and v are fractions of the drawn rectangle. Example: a 100 x 50 texture at (10, 20), scale
    // 1, no turn and no display offset. Pixel (60, 30) gives u = 50.5 / 100 = 0.505 and v = 10.5 /
    // 50 = 0.21, which is texel (50, 10).
    double u = (dx * c + dy * s + pivotX - left) / (srcW * scaleX);
    double v = (dy * c - dx * s + pivotY - top) / (srcH * scaleY);
    if (!(u >= 0.0 && u < 1.0 && v >= 0.0 && v < 1.0))
        return false;
    // A flip mirrors inside the drawn rectangle.
    if (p.mFlags & kDrawFlipX)
        u = std::min(1.0 - u, std::nextafter(1.0, 0.0));
    // For both axes, 1 - u is 1 when u is exactly 0. The cap just below 1 keeps that texel at the
    // last column or row of the source instead of one past it. With a flip, u 0.505 becomes 0.495,
    // which is texel 49.
    if (p.mFlags & kDrawFlipY)
        v = std::min(1.0 - v, std::nextafter(1.0, 0.0));
    const double texelX = std::floor(srcX + u * srcW);
    const double texelY = std::floor(srcY + v * srcH);
    if (!(texelX > -2147483648.0 && texelX < 2147483648.0 && texelY > -2147483648.0 && texelY < 2147483648.0))
        return false;
    return IsOpaqueAt(int32_t(texelX), int32_t(texelY), threshold);
}
