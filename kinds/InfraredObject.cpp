/*
 * Gives the object a blank streaming window texture the size of its picture. While the catcher
 * covers it and it is not caught, every Update clears that window and writes the picture's colours
 * into it, with the picture's alpha multiplied by the catcher shape's alpha. Draw adds the window
 * on top of the normal drawing only when at least one pixel came out visible. A hover with the
 * hunt tool starts a flight from the home point, and a press with it marks the object caught,
 * which is the one byte it saves beyond the base state.
 */
#include "kinds/InfraredObject.h"

#include "common/ClampToInt.h"
#include "app/BaseBuffer.h"
#include "graphics/DrawParams.h"
#include "graphics/StaticImage.h"
#include "kinds/GhostHunt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

TInfraredObject::TInfraredObject()
{
    // The window is composed from the picture's colour copy.
    mKeepColourCopy = true;
}

TInfraredObject::~TInfraredObject() = default;

TObjectKind TInfraredObject::GetKind() const
{
    return 23;
}

void TInfraredObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // A missing "canbecatched" keeps the current value, which is true by default, while a missing
    // "speed" gives 0, so the object never flees.
    mCanBeCaught = XmlGetBool(element, "canbecatched", mCanBeCaught);
    mSpeed = XmlGetFloat(element, "speed", 0.0f);
    AddHuntStage(*this, element, "findinfrared");
    // The home point is read after the base load, so it is the described position; flights start
    // from it and flee targets are picked around it.
    mHomeX = ClampToInt32(GetX());
    mHomeY = ClampToInt32(GetY());
}

bool TInfraredObject::OnMouseDown(const TObjectEvent& event)
{
    // The tool test comes first, so a press without the hunt tool, or on an object that cannot be
    // caught, never reaches the base handling.
    if (!HoldsHuntTool(*this, event) || !mCanBeCaught)
        return false;
    if (!TObject::OnMouseDown(event))
        return false;
    mCaught = true;
    return true;
}

bool TInfraredObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (!HoldsHuntTool(*this, event))
        return false;
    if (!TObject::OnMouseMove(event, hoverTaken))
        return false;
    // A speed of 0 or below never flees (below 0 would fly for a negative time).
    if (!mFleeMover.mRunning && mSpeed > 0.0f && std::isfinite(mSpeed))
        StartHuntFlight(*this, mFleeMover, mHomeX, mHomeY, mSpeed);
    return true;
}

bool TInfraredObject::PickFleeTarget(int32_t& x, int32_t& y) const
{
    return PickHuntFleeTarget(*this, mHomeX, mHomeY, x, y);
}

bool TInfraredObject::Update(float dt)
{
    // A caught object's window is no longer refreshed, and neither is one away from the catcher;
    // the flight is still followed below in every case.
    if (mUnderCatcher && !mCaught)
        RenderThroughMask();
    FollowHuntFlight(*this, mFleeMover, dt);
    return TObject::Update(dt);
}

void TInfraredObject::SetCatcherMask(int x, int y, StaticImage* shape)
{
    mMaskOffsetX = x;
    mMaskOffsetY = y;
    // A null shape leaves an empty reference, so RenderThroughMask sees a 0 by 0 mask and gives
    // every pixel alpha 0.
    mMaskTexture = shape ? shape->GetTextureHandle() : TCountedRef<TTexture>();
}

void TInfraredObject::ClearCatcherMask()
{
    mMaskOffsetX = 0;
    mMaskOffsetY = 0;
    mMaskTexture.Reset();
}

void TInfraredObject::ClearWindowTexture()
{
    mVisibleThrough = false;
    if (!mWindowTexture)
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (!mWindowTexture->Lock(&pixels, &pitch))
        return;
    const int height = mWindowTexture->GetHeight();
    // The row step is pitch counted in 32-bit pixels, so the cleared width is capped at pitch to
    // keep each row's memset inside its own row.
    const int width = std::min(mWindowTexture->GetWidth(), pitch);
    for (int row = 0; row < height; ++row)
        std::memset(static_cast<uint32_t*>(pixels) + ptrdiff_t(row) * pitch, 0, size_t(width) * 4);
    mWindowTexture->Unlock();
}

void TInfraredObject::RenderThroughMask()
{
    if (!mWindowTexture)
        return;
    void* locked = nullptr;
    int pitch = 0;
    if (!mWindowTexture->Lock(&locked, &pitch))
        return;
    auto* pixels = static_cast<uint32_t*>(locked);
    const int windowWidth = std::min(mWindowTexture->GetWidth(), pitch);
    const int windowHeight = mWindowTexture->GetHeight();
    for (int row = 0; row < windowHeight; ++row)
        std::memset(pixels + ptrdiff_t(row) * pitch, 0, size_t(windowWidth) * 4);
    // The flag is set again below as soon as any written pixel has alpha above 0.
    mVisibleThrough = false;
    const TTexture* picture = mImage ? mImage->GetTexture() : nullptr;
    if (picture)
    {
        // The block under the catcher, kept inside both the picture and the
        // window: the overlap's corner may truncate to -1, and the object
        // may be larger than its picture.
        const int64_t firstColumn = int64_t(ClampToInt32(mCatcherRect.x - float(ClampToInt32(GetX()))));
        const int64_t firstRow = int64_t(ClampToInt32(mCatcherRect.y - float(ClampToInt32(GetY()))));
        // For example, with firstColumn 10, an object 200 wide, a catcher 64 wide and a picture
        // and window 60 wide, columns is 64 and right is min(74, 60, 60) = 60, so columns 10 to 59
        // are written.
        const int64_t columns = std::min<int64_t>(GetWidth(), ClampToInt32(mCatcherRect.w));
        const int64_t rows = std::min<int64_t>(GetHeight(), ClampToInt32(mCatcherRect.h));
        const int64_t right = std::min<int64_t>({firstColumn + columns, picture->GetWidth(), windowWidth});
        const int64_t bottom = std::min<int64_t>({firstRow + rows, picture->GetHeight(), windowHeight});
        const TTexture* mask = mMaskTexture.Get();
        const int64_t maskWidth = mask ? mask->GetWidth() : 0;
        const int64_t maskHeight = mask ? mask->GetHeight() : 0;
        for (int64_t r = std::max<int64_t>(firstRow, 0); r < bottom; ++r)
        {
            uint32_t* line = pixels + ptrdiff_t(r) * pitch;
            const int64_t maskRow = r + mMaskOffsetY;
            const bool rowInMask = maskRow >= 0 && maskRow < maskHeight;
            for (int64_t c = std::max<int64_t>(firstColumn, 0); c < right; ++c)
            {
                const int64_t maskColumn = c + mMaskOffsetX;
                int alpha = 0;
                if (rowInMask && maskColumn >= 0 && maskColumn < maskWidth)
                    alpha = picture->GetAlpha(int32_t(c), int32_t(r)) *
                            mask->GetAlpha(int32_t(maskColumn), int32_t(maskRow)) / 255;
                TTexture::RGB colour;
                picture->GetRGB(int32_t(c), int32_t(r), colour);
                if (alpha > 0)
                    mVisibleThrough = true;
                // Packed with alpha in the top byte, then red, green and blue.
                line[c] = uint32_t(alpha) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
            }
        }
    }
    mWindowTexture->Unlock();
}

void TInfraredObject::Draw(float parentAlpha)
{
    TObject::Draw(parentAlpha);
    DrawFrame();
}

void TInfraredObject::DrawFrame()
{
    if (!mUnderCatcher || !mVisibleThrough || !mVisible || !mWindowTexture)
        return;
    const DrawParams params(GetX(), GetY(), mAlpha, 1.0f, 0);
    mWindowTexture->Draw(params);
}

void TInfraredObject::LoadTextures()
{
    // Bounds testing is off while the base loads, then switched on, even when the object is caught
    // and loads nothing. If the window cannot be made, the method returns with bounds testing left
    // off.
    mCheckOnlyBounds = false;
    if (!mCaught)
    {
        TObject::LoadTextures();
        const int32_t width = mImage ? mImage->GetWidth() : 0;
        const int32_t height = mImage ? mImage->GetHeight() : 0;
        mWindowTexture = TTexture::CreateBlank(width, height, TTexture::kAccessStreaming);
        if (!mWindowTexture)
            return;
        ClearWindowTexture();
    }
    // Hit by its rectangle, also while it is not drawn.
    mCheckOnlyBounds = true;
}

void TInfraredObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mWindowTexture.Reset();
}

void TInfraredObject::PropagateSignal53(int)
{
    // Only empties the window and drops the visible flag; the base is not called.
    ClearWindowTexture();
}

void TInfraredObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // A single byte, read back in the same place by LoadState.
    buffer.WriteByte(mCaught ? 1 : 0);
}

void TInfraredObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mCaught = buffer.ReadByte() != 0;
}
