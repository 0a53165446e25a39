/*
 * Builds a picture widget from a descriptor and draws up to three pictures for it: a main one, a
 * checked one and a second one. CreateFromInfo makes the widget and ApplyInfo copies the
 * descriptor's fields, loads the pictures and sizes the bounds. Each frame DrawSelf works out a
 * scale and a centring offset when fit mode is on. It then places the main picture, and draws the
 * other two over it when they have a texture and their flags are set. Mouse enter and leave switch
 * the shared cursor when the hand-cursor flag is set.
 */
#include "ui/MyImage.h"

#include "graphics/Texture.h"
#include "ui/GameCursors.h"
#include "ui/UIButtonInfo.h"

namespace {

// A picture counts only when it has a texture of nonzero width, so the optional pictures are
// scaled and drawn only when something was loaded.
bool HasPicture(const StaticImage& image)
{
    const TTexture* texture = image.GetTexture();
    return texture && texture->GetWidth() > 0;
}

} // namespace

TMyImage::TMyImage(TMyWindowContainer* parent) : TMyWindow(parent) {}

TMyImage* TMyImage::CreateFromInfo(const TUIMyImage* info, TMyWindowContainer* parent)
{
    if (!info)
        return nullptr;
    auto* image = new TMyImage(parent);
    image->ApplyInfo(info);
    return image;
}

// A null descriptor leaves every field as it was.
void TMyImage::ApplyInfo(const TUIMyImage* info)
{
    if (!info)
        return;
    mId = info->mId;
    mName = info->mName;
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    mMainImage.SetImage(info->mImage);
    mCheckedImage.SetImage(info->mImageChecked);
    mSecondImage.SetImage(info->mImage2);
    mChecked = info->mChecked;
    mSecondDrawn = info->mDraw2;
    const TTexture* texture = mMainImage.GetTexture();
    // A zero size in the descriptor falls back to the main texture's own size, and to 0 without a
    // texture; for example, mW 0 with a 64-wide texture gives w 64.
    const int32_t w = info->mW != 0 ? info->mW : (texture ? texture->GetWidth() : 0);
    const int32_t h = info->mH != 0 ? info->mH : (texture ? texture->GetHeight() : 0);
    mVisibleRect = {info->mVisibleRect[0], info->mVisibleRect[1], info->mVisibleRect[2], info->mVisibleRect[3]};
    // The visible-rect width and height are added to the size. SetBounds applies the alignment, so
    // the alignment fields must be set before this call, and the widget's position may end up left
    // of or above info->mX and info->mY.
    SetBounds(info->mX, info->mY, w + mVisibleRect.w, h + mVisibleRect.h);
    mHandCursor = info->mHandCursor;
    mDrawMode = info->mDrawMode;
    mHoverCursor = info->mCursorOver;
    mAlpha = info->mImageAlpha;
    mKeepAlphaMap = info->mNeedCache;
    // The main picture starts at the aligned position. DrawSelf moves it again on every frame.
    mMainImage.SetPosition(float(GetX()), float(GetY()));
    mCheckedX = info->mCheckedX;
    mCheckedY = info->mCheckedY;
    mFirstX = info->mDraw1X;
    mFirstY = info->mDraw1Y;
    mSecondX = info->mDraw2X;
    mSecondY = info->mDraw2Y;
    mMouseAllowed = info->mMouseReaction;
}

void TMyImage::SetImage(const std::string& fileName)
{
    // The global flag covers only this load and is set back to true afterwards, whatever it held
    // before.
    gBuildAlphaMaps = mKeepAlphaMap;
    mMainImage.SetImage(fileName);
    gBuildAlphaMaps = true;
}

void TMyImage::DrawSelf()
{
    if (!mVisible)
        return;
    const float alpha = GetEffectiveAlpha() * mAlpha;
    float scale = 1.0f;
    mFitOffsetX = 0;
    mFitOffsetY = 0;
    const int32_t iw = mMainImage.GetWidth();
    const int32_t ih = mMainImage.GetHeight();
    // Without a picture there is nothing to fit (and no size to divide by).
    if (mDrawMode == 1 && iw > 0 && ih > 0)
    {
        // The smaller ratio keeps the proportions and the leftover space is split evenly. A
        // 200x100 widget with a 100x100 picture gives sx 2 and sy 1, so scale 1 and offsets (50,
        // 0).
        const float sx = float(GetWidth()) / float(iw);
        const float sy = float(GetHeight()) / float(ih);
        scale = sx <= sy ? sx : sy;
        mFitOffsetX = (GetWidth() - int32_t(float(iw) * scale)) / 2;
        mFitOffsetY = (GetHeight() - int32_t(float(ih) * scale)) / 2;
    }
    mMainImage.SetScale(scale);
    if (HasPicture(mCheckedImage))
        mCheckedImage.SetScale(scale);
    if (HasPicture(mSecondImage))
        mSecondImage.SetScale(scale);
    // The draw offsets are set by the parent's Draw and are zero outside it.
    const int32_t x = GetX() + mDrawOffsetX + mFitOffsetX;
    const int32_t y = GetY() + mDrawOffsetY + mFitOffsetY;
    mMainImage.SetPosition(float(x + mFirstX), float(y + mFirstY));
    // Each tint channel is truncated to a 1/255 step; for example, 0.5 becomes 127/255.
    auto byte = [](float c) { return float(int32_t(c * 255.0f)) / 255.0f; };
    mMainImage.mParams.SetColour(byte(mTint.r), byte(mTint.g), byte(mTint.b));
    mMainImage.Draw(alpha);
    // The checked and second pictures use their own offsets from x and y, not mFirstX and mFirstY.
    if (HasPicture(mCheckedImage) && mChecked)
    {
        mCheckedImage.SetPosition(float(x + mCheckedX), float(y + mCheckedY));
        mCheckedImage.Draw(alpha);
    }
    if (HasPicture(mSecondImage) && mSecondDrawn)
    {
        mSecondImage.SetPosition(float(x + mSecondX), float(y + mSecondY));
        mSecondImage.Draw(alpha);
    }
}

void TMyImage::OnMouseEnter()
{
    // The base handler runs first on enter and last on leave, so hover state and the listener
    // surround the cursor change.
    TMyWindow::OnMouseEnter();
    if (mHandCursor)
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SelectCursor(mHoverCursor);
}

void TMyImage::OnMouseLeave()
{
    if (mHandCursor)
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SetDefaultCursor();
    TMyWindow::OnMouseLeave();
}
