/*
 * Builds a window from a ui description and runs its opacity fade. LoadFromFile gives the window a
 * fresh info holder and parses the file into it. It then takes the object named "window" as the
 * descriptor, applies the background and fade, creates a control for each object flagged for
 * creation, and sizes and centres the window. The one-argument constructor takes its descriptor
 * from the global holder instead and creates no controls. mFade carries the window's opacity:
 * OnShow and OnHide start fades, Update advances the fade and copies it into mAlpha, and DrawSelf
 * draws the background at that opacity.
 */
#include "ui/ClassicWindow.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/Xml.h"
#include "graphics/Texture.h"
#include "ui/BaseSlider.h"
#include "ui/GameCursors.h"
#include "ui/MyEditWindow.h"
#include "ui/MyImage.h"
#include "ui/MyButton.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIBaseBox.h"
#include "ui/UIBoxInfo.h"
#include "ui/UIButtonInfo.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

#include <cmath>

TClassicWindow::TClassicWindow(const std::string& fileName, bool load)
{
    mFade.SetValue(1.0f);
    mAutoDelete = true;
    if (load)
        TClassicWindow::LoadFromFile(fileName);
}

TClassicWindow::TClassicWindow(const std::string& descriptorName)
{
    mFade.SetValue(1.0f);
    mId = 4;
    // A missing name, or an object of another kind, leaves mWindowInfo null. ApplyInfo then does
    // nothing and SizeFromInfo falls back to the background or display size at (0, 0).
    mWindowInfo = AsWindowInfo(TUIInfoHolder::Global().FindInfo(descriptorName));
    TClassicWindow::ApplyInfo(mWindowInfo);
    mResult = -1;
    SizeFromInfo();
}

TClassicWindow::~TClassicWindow()
{
    // The holder is owned by the window. mWindowInfo only points into a holder, so it is cleared,
    // not freed.
    delete mHolder;
    mHolder = nullptr;
    mWindowInfo = nullptr;
    mBackground.ReleaseTexture();
}

TUIClassicWindow* TClassicWindow::AsWindowInfo(TUIBaseBox* info)
{
    if (!info)
        return nullptr;
    if (info->mType == kUIClassicWindow || info->mType == kUIFlyWindow)
        return static_cast<TUIClassicWindow*>(info);
    LOG("Window object '%s' is not a window; it is ignored", info->mName.c_str());
    return nullptr;
}

void TClassicWindow::CreateInfoHolder()
{
    // Any earlier holder is freed, so a second load replaces the descriptors rather than adding to
    // them; mWindowInfo is reassigned from the new holder below.
    delete mHolder;
    mHolder = new TUIInfoHolder();
}

void TClassicWindow::LoadFromFile(const std::string& fileName)
{
    CreateInfoHolder();
    mHolder->mFile = fileName;
    if (const TXmlElement* root = XmlLoadShared(fileName))
        mHolder->Load(root);
    // The shared document is freed on both paths, whether or not it was read.
    XmlFreeShared();
    mFade.SetValue(1.0f);
    mAlpha = mFade.mCurrent;
    mWindowInfo = AsWindowInfo(mHolder->FindInfo("window"));
    ApplyInfo(mWindowInfo);
    // Copied first: a control's creation never changes the holder, but the
    // loop must not depend on that.
    const std::vector<TUIBaseBox*> infos = mHolder->mInfos;
    for (TUIBaseBox* info : infos)
        CreateControl(info);
    SizeFromInfo();
}

void TClassicWindow::SizeFromInfo()
{
    const TUIClassicWindow* info = mWindowInfo;
    if (info && info->mW > 0)
        mW = info->mW;
    else if (mBackground.GetWidth() > 0)
        mW = mBackground.GetWidth();
    else
        mW = GetCurrentModeWidth();
    if (info && info->mH > 0)
        mH = info->mH;
    else if (mBackground.GetHeight() > 0)
        mH = mBackground.GetHeight();
    else
        mH = GetCurrentModeHeight();
    // The descriptor's point is the centre: with x 400 and width 300, the left edge is 400 - 150 =
    // 250.
    mX = info ? info->mX - mW / 2 : 0;
    mY = info ? info->mY - mH / 2 : 0;
}

void TClassicWindow::ApplyInfo(TUIClassicWindow*)
{
    // The argument is not read; the member mWindowInfo is applied, so it must be set before the
    // call.
    if (!mWindowInfo)
        return;
    // A background is never hit-tested by its pixels.
    const bool alphaMaps = gBuildAlphaMaps;
    // The global flag is saved and restored so that only this image skips its alpha map.
    gBuildAlphaMaps = false;
    mBackground.SetImage(mWindowInfo->mImage);
    gBuildAlphaMaps = alphaMaps;
    mBackground.SetPosition(0.0f, 0.0f);
    // A zero alpha time means no fade, so the window is made opaque at once.
    if (mWindowInfo->mAlphaTime == 0.0f)
        mFade.SetValue(1.0f);
    mAlpha = mFade.mCurrent;
}

void TClassicWindow::CreateControl(TUIBaseBox* info)
{
    if (!info || !info->mCreate)
        return;
    // Each control is made with this window as its parent. The window becomes the listener of
    // buttons, sliders and edit boxes, while text and image controls get none.
    switch (info->mType)
    {
    case kUIButton:
        TMyButton::CreateFromInfo(static_cast<TUIMyButton*>(info), this)->mButtonListener = this;
        break;
    case kUIImageText:
        TSimpleTextImage::CreateFromInfo(static_cast<TUIText*>(info), this);
        break;
    case kUISlider:
        TBaseSlider::CreateFromInfo(static_cast<TUIBaseSlider*>(info), this)->mSliderListener = this;
        break;
    case kUIEdit:
        TMyEditWindow::CreateFromInfo(static_cast<TUIEdit*>(info), this)->SetEditListener(this);
        break;
    case kUIImage:
        TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), this);
        break;
    default:
        // Screens read the other kinds by name and build what they need.
        break;
    }
}

void TClassicWindow::SetButtonsListener(TMyButtonListener* listener)
{
    // Only direct children of button type change; buttons nested inside other containers keep
    // their listener.
    for (TMyWindow* child : mChildren)
        if (child->GetType() == kWidgetButton)
            static_cast<TMyButton*>(child)->mButtonListener = listener;
}

void TClassicWindow::CloseWithResult(int32_t result)
{
    mResult = result;
    mCloseRequest = true;
}

bool TClassicWindow::Update(float dt)
{
    TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    // The close flag is raised by CloseWithResult and read by the caller of Update.
    return mCloseRequest;
}

void TClassicWindow::DrawSelf()
{
    mBackground.Draw(mFade.mCurrent);
}

void TClassicWindow::OnShow()
{
    TMyWindow::OnShow();
    const float time = mWindowInfo ? mWindowInfo->mAlphaTime : 0.0f;
    if (time > 0.0f)
        mFade.Set(0.0f, 1.0f, time, true);
    else
        mFade.SetValue(1.0f);
    mAlpha = mFade.mCurrent;
    // The cursor set is not created here; the default cursor is restored only if the set already
    // exists.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SetDefaultCursor();
}

void TClassicWindow::OnHide()
{
    TMyWindow::OnHide();
    const float time = mWindowInfo ? mWindowInfo->mAlphaTime : 0.0f;
    if (time > 0.0f)
        mFade.Set(mFade.mCurrent, 0.0f, std::fabs(mFade.mCurrent * time), true);
    else
        mFade.SetValue(0.0f);
    mAlpha = mFade.mCurrent;
}

void TClassicWindow::Place(int32_t x, int32_t y)
{
    // The bounds start half the size up and left of the point, while the background is placed on
    // the point itself.
    SetBounds(x - mW / 2, y - mH / 2, mW, mH);
    mBackground.SetPosition(float(x), float(y), 1);
}
