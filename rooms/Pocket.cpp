/*
 * A pocket is a small room opened inside an owner room. It reads its sounds, frame, start point
 * and show and hide times from its element, borrows its indexed effectors from the owner, and
 * animates in from the start point and back to it through a TShowPocketEffector. Show loads
 * textures first, so FitRectangle has set the rectangle the animation ends at. Hide starts the
 * reverse animation with the owner room as its done listener, closes what is open inside, frees
 * the shadow and records a user pair; Complete records one too.
 */
#include "rooms/Pocket.h"

#include <algorithm>

#include "app/BaseUserInfo.h"
#include "common/ClampToInt.h"
#include "graphics/Texture.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"
#include "scene/ShowPocketEffector.h"
#include "ui/FaderShadow.h"

TPocket::TPocket()
{
    // A room shows the back hint; a pocket only when its element asks.
    mCanShowBackHint = false;
    mFrameImage.SetVisible(false);
}

int TPocket::GetKind() const
{
    return 8;
}

void TPocket::ReadDescription(const TXmlElement* element)
{
    // The room fields are read first; a null element then leaves the pocket's own fields as they
    // were.
    TRoom::ReadDescription(element);
    if (!element)
        return;
    mShowSound = XmlGetString(element, "showsound", "showpocket");
    mHideSound = XmlGetString(element, "hidesound", "hidepocket");
    mLoadTexturesOnLoadOwner = XmlGetBool(element, "loadtexturesonloadowner", mLoadTexturesOnLoadOwner);
    // Cleared first, so a re-read starts from an empty list whatever the element holds.
    mToolsToClosePocket.clear();
    XmlGetStringList(element, "toolstoclosepocket", ',', mToolsToClosePocket);
    mBoxObj = XmlGetString(element, "boxobj", "");
    mBackImageX = XmlGetInt(element, "backimagex", mBackImageX);
    mBackImageY = XmlGetInt(element, "backimagey", mBackImageY);
    if (TEffectorsFactory* factory = TEffectorsFactory::Existing())
    {
        if (XmlGetBool(element, "alloweffectorshow", true))
        {
            delete mShowEffector;
            mShowEffector = factory->Create(XmlGetString(element, "effector", "showpocket"));
        }
    }
    mActivateShadow = XmlGetBool(element, "activateshadow", mActivateShadow);
    mFrame = XmlGetString(element, "frame", "");
    // Absent start coordinates read as FLT_MAX, and Show passes them on as they are.
    mStartX = XmlGetFloat(element, "startx", FLT_MAX);
    mStartY = XmlGetFloat(element, "starty", FLT_MAX);
    if (!mFrame.empty())
    {
        // The frame position is read only for a named frame; without one the frame stays hidden
        // and mFrameX and mFrameY keep their earlier values.
        mFrameY = XmlGetInt(element, "framey", 0);
        mFrameX = XmlGetInt(element, "framex", 0);
        mFrameImage.SetPosition(float(mFrameX), float(mFrameY));
        mFrameImage.SetVisible(true);
    }
    else
    {
        mFrameImage.SetVisible(false);
    }
    mAppearTime = XmlGetFloat(element, "appeartime", 0.3f);
    mDisappearTime = XmlGetFloat(element, "disappeartime", 0.3f);
}

TObjectSpace* TPocket::FindPocket(const std::string& name)
{
    return FindPocketByName(name);
}

TPocket* TPocket::FindPocketByName(const std::string& name)
{
    // Searches this pocket and then its direct child pockets only, one level deep.
    if (mName == name)
        return this;
    for (TPocket* pocket : mPockets)
        if (pocket->mName == name)
            return pocket;
    return nullptr;
}

TEffector* TPocket::GetEffector(int index) const
{
    // Effector indexes go to the owner room; without an owner the pocket has none.
    return mOwnerRoom ? mOwnerRoom->GetEffector(index) : nullptr;
}

int TPocket::GetEffectorCount() const
{
    return mOwnerRoom ? mOwnerRoom->GetEffectorCount() : 0;
}

void TPocket::Show()
{
    // Textures load before the base show, and that load runs FitRectangle, so mRectX and mRectY
    // hold the end point used below.
    LoadTextures();
    TBaseRoom::Show();
    auto* effector = dynamic_cast<TShowPocketEffector*>(mShowEffector);
    // Another effector kind, or an appear time of zero, below zero or NaN, shows the pocket in
    // place without animating.
    if (!effector || !(mAppearTime > 0.0f))
        return;
    // The animation starts at the start point as given, on every renderer.
    effector->mStartPointX = mStartX;
    effector->mStartPointY = mStartY;
    effector->mEndPointX = float(mRectX);
    effector->mEndPointY = float(mRectY);
    effector->mScaleFromX = 0.2f;
    effector->mScaleFromY = 0.2f;
    effector->mScaleToX = 1.0f;
    effector->mScaleToY = 1.0f;
    effector->mDuration = mAppearTime;
    effector->mMode = 0;
    // Nothing is told when the appearing ends, unlike Hide, which names the owner room.
    effector->mDoneListener = nullptr;
    effector->Start();
    effector->SetTarget(this);
    // The pocket starts at the effector's starting scale and point, so the first frame matches.
    SetScale(0.2f);
    SetPosition(mStartX, mStartY);
}

bool TPocket::AnimatesHide() const
{
    return dynamic_cast<const TShowPocketEffector*>(mShowEffector) && mDisappearTime > 0.0f;
}

void TPocket::Hide()
{
    if (AnimatesHide())
    {
        auto* effector = static_cast<TShowPocketEffector*>(mShowEffector);
        // Hide runs in reverse, from where the pocket is now back to the start point.
        effector->mStartPointX = mX;
        effector->mStartPointY = mY;
        effector->mEndPointX = mStartX;
        effector->mEndPointY = mStartY;
        effector->mScaleFromX = 1.0f;
        effector->mScaleFromY = 1.0f;
        effector->mScaleToX = 0.2f;
        effector->mScaleToY = 0.2f;
        effector->mDuration = mDisappearTime;
        effector->mMode = 1;
        effector->Start();
        effector->SetTarget(this);
        effector->mDoneListener = mOwnerRoom;
    }
    // A hidden pocket closes everything open inside it.
    ClosePocket(true);
    DropCurrentPocket();
    delete mPocketShadow;
    mPocketShadow = nullptr;
    TBaseRoom::Hide();
    if (TBaseUserInfo* user = CurrentUserInfo())
        user->AddPair("PH", (mOwnerRoom ? mOwnerRoom->mName : std::string()) + "." + mName);
}

void TPocket::Complete()
{
    // With a host the room's completion hands the lists over and tells the
    // host; without one the pocket hands them over itself. Either way once.
    if (mHost)
        TBaseRoom::Complete();
    else
        HandOverCompletionLists();
    // The "PD" pair is recorded on both paths.
    if (TBaseUserInfo* user = CurrentUserInfo())
        user->AddPair("PD", (mOwnerRoom ? mOwnerRoom->mName : std::string()) + "." + mName);
}

void TPocket::DrawLayer0()
{
    TRoom::DrawLayer0();
    // Drawing order: the room's layer 0, then the frame, then layer 3 on top of both.
    mFrameImage.Draw(1.0f);
    DrawLayer(3);
}

bool TPocket::OnMouseDown(const TObjectEvent& event)
{
    // Any press clears the hint text before the room handles it.
    mHintText.clear();
    return TRoom::OnMouseDown(event);
}

bool TPocket::OnMouseMove(const TObjectEvent& event)
{
    // Moves outside the pocket or while input is locked are dropped; an open inner pocket takes
    // the move instead of this one. The method always returns false.
    if (ContainsPoint(event.x, event.y) && !mInputLocked)
    {
        if (mCurrentPocket)
            mCurrentPocket->OnMouseMove(event);
        else
            TGameSpace::OnMouseMove(event);
    }
    return false;
}

bool TPocket::OnMouseUp(const TObjectEvent& event)
{
    return TRoom::OnMouseUp(event);
}

void TPocket::LoadTextures()
{
    if (mTexturesLoaded)
        return;
    TRoom::LoadTextures();
    // The frame is only drawn, never hit-tested: no pixel mask.
    const bool buildAlphaMaps = gBuildAlphaMaps;
    gBuildAlphaMaps = false;
    mFrameImage.SetImage(mFrame);
    gBuildAlphaMaps = buildAlphaMaps;
    // Runs after every texture load, so the rectangle follows the objects visible at that moment.
    FitRectangle();
}

void TPocket::UnloadTextures()
{
    if (!mTexturesLoaded)
        return;
    TRoom::UnloadTextures();
    // The frame texture is released after the room's textures.
    mFrameImage.ReleaseTexture();
}

void TPocket::FitRectangle()
{
    // The saved rectangle comes first; only its zero fields are filled from the visible objects'
    // bounds below.
    mRectX = mSavedRect[0];
    mRectY = mSavedRect[1];
    mRectW = mSavedRect[2];
    mRectH = mSavedRect[3];
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (const TObject* object : mObjects)
    {
        if (!object->IsVisible())
            continue;
        const TObjectBounds b = object->GetBounds();
        // A box of zero width counts as empty, so the next visible object replaces it rather than
        // widening it.
        if (right - left == 0.0f)
        {
            left = b.x;
            top = b.y;
            right = b.x + b.w;
            bottom = b.y + b.h;
            continue;
        }
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
    }
    // Wide and held to int: objects far apart span more than int holds.
    if (mRectX == 0)
        mRectX = ClampToInt32(left);
    if (mRectY == 0)
        mRectY = ClampToInt32(top);
    // Example: visible objects spanning x 10..50 and 30..90 give left 10 and width 80, when mRectX
    // and mRectW were both 0.
    if (mRectW == 0)
        mRectW = ClampToInt32(double(right) - double(left));
    if (mRectH == 0)
        mRectH = ClampToInt32(double(bottom) - double(top));
}

void TPocket::SettleAfterAnimation()
{
    SetScale(1.0f);
    // Once the animation ends, the pocket returns to full scale at the tweens' current position.
    SetPosition(mTweenX.mCurrent, mTweenY.mCurrent);
}

void TPocket::MoveObjectsBy(int dx, int dy)
{
    // Calls TBaseRoom's version by name, which skips any override that lies between TBaseRoom and
    // TPocket.
    TBaseRoom::MoveObjectsBy(dx, dy);
}

void TPocket::PlaceBackButton(const TXmlElement*)
{
    // The back button's window never exists in this game.
}
