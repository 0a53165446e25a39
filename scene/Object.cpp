// TObject: lifetime, the tree of children, placement, drawing, showing and activation.
#include "scene/Object.h"

#include "app/Renderer.h"
#include "graphics/RenderHelpers.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "media/SoundManager.h"
#include "scene/Effector.h"
#include "scene/Executer.h"
#include "scene/HintStore.h"
#include "scene/ObjectSpace.h"

#include <SDL.h>

#include <utility>

TObject::TObject() = default;

TObject::~TObject()
{
    // Frees the picture, the hint effect and the whole subtree of children.
    DeleteOwned();
}

void TObject::DeleteOwned()
{
    DeleteHintEffect();
    // mSavedChildren holds the same pointers as mChildren, so it is only cleared, not deleted.
    delete mImage;
    mImage = nullptr;
    for (TObject* child : mChildren)
        delete child;
    mChildren.clear();
    mSavedChildren.clear();
    // Unpinned, so a later KeepSavedOrder pins the new children.
    mSavedOrderKept = false;
}

int32_t TObject::PictureWidth() const
{
    // Without a loaded picture the object's own size stands in.
    return mImage ? mImage->GetWidth() : GetWidth();
}

int32_t TObject::PictureHeight() const
{
    return mImage ? mImage->GetHeight() : GetHeight();
}

// Draw type 5 skips scale, pivot and owner offset; e.g. type 1 with anchor 200, width 80 and scale
// 1 gives x 160; type 2 with width 100 and scale 0.5 adds 50.
float TObject::GetX() const
{
    if (mDrawType == 5)
        return mStartX;
    float x = mStartX;
    const float w = float(PictureWidth());
    if (mDrawType == 1 || mDrawType == 4)
        x -= mScaleX * w * 0.5f;
    else if (mDrawType == 2)
        x += float(GetWidth()) - float(GetWidth()) * mScaleX;
    if (mTcx != 0 || mTcy != 0)
        x += float(mTcx);
    return x + GetOwnerOffsetX();
}

// Types 2 and 4 anchor at the bottom: anchor y 300, height 60 and scale 1 give corner y 240.
float TObject::GetY() const
{
    if (mDrawType == 5)
        return mStartY;
    float y = mStartY;
    const float h = float(PictureHeight());
    if (mDrawType == 1)
        y -= mScaleY * h * 0.5f;
    else if (mDrawType == 4 || mDrawType == 2)
        y -= mScaleY * h;
    if (mTcx != 0 || mTcy != 0)
        y += float(mTcy);
    return y + GetOwnerOffsetY();
}

int32_t TObject::GetWidth() const
{
    return int32_t(mW);
}

int32_t TObject::GetHeight() const
{
    return int32_t(mH);
}

void TObject::SetPosition(float x, float y, int32_t moveChildren)
{
    // The difference is taken before the anchor changes, so children move by exactly the parent's
    // step.
    const float dx = x - mStartX;
    const float dy = y - mStartY;
    mStartX = x;
    mStartY = y;
    if (mImage)
        mImage->SetPosition(GetX(), GetY(), 0);
    // Each child's anchor moves by the parent's change: a child placed from
    // its corner would drift when centred, pivoted or offset.
    if (moveChildren)
        for (TObject* child : mChildren)
            child->SetPosition(child->mStartX + dx, child->mStartY + dy, 0);
}

void TObject::MoveBy(int dx, int dy)
{
    // Anchor, picture and subtree each move by (dx, dy) exactly once.
    mStartX += float(dx);
    mStartY += float(dy);
    // The design position records the new truncated corner.
    mDesignX = int32_t(GetX());
    mDesignY = int32_t(GetY());
    if (mImage)
        mImage->SetPosition(float(int32_t(GetX())), float(int32_t(GetY())), mDrawType == 1 ? 1 : 0);
    // Unlike SetPosition, MoveBy recurses, so the whole subtree shifts.
    for (TObject* child : mChildren)
        child->MoveBy(dx, dy);
}

void TObject::SetVisible(bool visible)
{
    mVisible = visible;
    // A hidden object keeps no hint effect.
    if (!visible)
        DeleteHintEffect();
}

void TObject::DeleteHintEffect()
{
    delete mHintEffect;
    mHintEffect = nullptr;
}

void TObject::ApplyFrameRect()
{
    // Frames are stored as edges and passed as x, y, width, height: {64,0,128,32} becomes
    // 64,0,64,32; an index outside the list leaves the source as it was.
    if (!mImage || mFrameIndex < 0 || size_t(mFrameIndex) >= mFrames.size())
        return;
    const TFrameRect& f = mFrames[size_t(mFrameIndex)];
    mImage->mParams.SetSourceRect(float(f.left), float(f.top), float(f.right - f.left), float(f.bottom - f.top));
    mImage->mDirty = true;
}

void TObject::SyncImage()
{
    // A dummy's picture is left as loaded.
    if (mDummy || !mImage)
        return;
    if (mTcx != 0 || mTcy != 0)
    {
        mImage->mParams.SetCentre(float(mTcx), float(mTcy));
        mImage->mCustomCentre = true;
    }
    mImage->mParams.mBlend = mBlendMode;
    mImage->SetScaleXY(mScaleX, mScaleY);
    mImage->mAlpha = mAlpha;
    mImage->mAngle = mAngle;
    mImage->SetPosition(GetX(), GetY(), 0);
    // The current frame is reapplied on every sync so an animated picture shows the index Update
    // just advanced.
    if (mAnimMode != 0)
        ApplyFrameRect();
}

void TObject::LoadPicture(StaticImage& image, const std::string& name, bool colourCopy) const
{
    image.SetImageWithCopies(name, !mCheckOnlyBounds, colourCopy);
}

void TObject::LoadTextures()
{
    // Each load replaces the previous picture.
    delete mImage;
    mImage = new StaticImage();
    LoadPicture(*mImage, mImageName, mKeepColourCopy);
    // A frame strip's object is one frame's size: the frame is applied first.
    if (mAnimMode != 0)
        ApplyFrameRect();
    if (mW == 0.0f && mImage->GetWidth() > 0)
        mW = float(mImage->GetWidth());
    if (mH == 0.0f && mImage->GetHeight() > 0)
        mH = float(mImage->GetHeight());
    // All children load before any sync, then this object and each child are synced once more.
    for (TObject* child : mChildren)
        child->LoadTextures();
    SyncImage();
    for (TObject* child : mChildren)
        child->SyncImage();
}

void TObject::ReleaseTextures()
{
    delete mImage;
    mImage = nullptr;
    for (TObject* child : mChildren)
        child->ReleaseTextures();
}

void TObject::XoRect(int& left, int& top, int& right, int& bottom) const
{
    // Raw anchor and unscaled size: draw type, pivot and owner offset are not applied.
    left = int(mStartX);
    top = int(mStartY);
    right = left + int(mW);
    bottom = top + int(mH);
}

bool TObject::Update(float dt)
{
    if (mClickDelayLeft > 0.0f)
        mClickDelayLeft -= dt;
    // CanRunXoEffect demands no current effect, so the hint is made once and remade only after it
    // ends.
    if (CanRunXoEffect())
    {
        int l = 0, t = 0, r = 0, b = 0;
        XoRect(l, t, r, b);
        DeleteHintEffect();
        mHintEffect = gMakeXoHint ? gMakeXoHint(l, t, r, b, this) : nullptr;
    }
    TObjectHintStore* store = GetObjectHintStore();
    TObjectSpace* root = GetRootSpace();
    // Glints need hint mode on, a root space of kind 1, a visible unlocked hintable object and no
    // "roomxo" target.
    if (store && store->GetHintOption() > 0 && root && mVisible && !mLocked && mTargets[kTargetRoomXo].empty() &&
        root->GetKind() == 1 && IsHintable())
    {
        mGlintTimer += dt;
        // The hint option is the interval in seconds: with 5, a glint starts once 5 s have passed
        // and no other effect is shown.
        if (mGlintTimer >= float(store->GetHintOption()) && !mHintEffect)
        {
            mGlintTimer = 0.0f;
            // Each axis separately: the centre unless a glint offset is set, then that offset from
            // the anchor.
            const float gx = mGlintX == 0 ? float(GetCenterX()) : mStartX + float(mGlintX);
            const float gy = mGlintY == 0 ? float(GetCenterY()) : mStartY + float(mGlintY);
            mHintEffect = gMakeGlint ? gMakeGlint(gx, gy, this) : nullptr;
        }
    }
    // An effect reporting true from its update is finished and deleted.
    if (mHintEffect && mHintEffect->Update(dt))
        DeleteHintEffect();
    if (mExecuter)
        mExecuter->OnUpdate(this, dt);
    // An effector named by several objects is bound to the last of them;
    // only that one advances it, once per frame.
    if (mEffector && mEffector->mTarget == this)
        mEffector->Update(dt);
    if (mAnimMode != 0 && !mFrames.empty())
    {
        mFrameTimer += dt;
        if (mFrameTimer >= mFrameDelay)
        {
            ++mFrameIndex;
            mFrameTimer = 0.0f;
            const int32_t count = int32_t(mFrames.size());
            // One frame step per update; with 4 frames, index 4 wraps to 0 for "loop" and stays at
            // 3 for "noloop".
            if (mFrameIndex >= count)
                mFrameIndex = mAnimMode == 1 ? 0 : count - 1;
        }
    }
    // Syncing after the frame step shows the new frame this same frame.
    SyncImage();
    for (TObject* child : mChildren)
        child->Update(dt);
    return false;
}

void TObject::Draw(float parentAlpha)
{
    if (!mVisible)
        return;
    if (mShowBounds)
        DrawBounds();
    if (mDrawChildrenFirst)
    {
        for (TObject* child : mChildren)
            child->Draw(parentAlpha);
        DrawImage(parentAlpha);
    }
    else
    {
        DrawImage(parentAlpha);
        for (TObject* child : mChildren)
            child->Draw(parentAlpha);
    }
}

void TObject::DrawImage(float parentAlpha)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    // Clips only when a renderer exists and the clip width is positive.
    const bool clip = mClipRect[2] > 0 && renderer;
    if (clip)
    {
        // In design points: SDL scales the rectangle by the render scale.
        const SDL_Rect rect{mClipRect[0], mClipRect[1], mClipRect[2], mClipRect[3]};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    if (!mDummy && mImage)
        mImage->Draw(parentAlpha);
    if (mShowBounds)
        DrawBounds();
    // The hint effect draws at full alpha whatever parentAlpha is, inside the clip.
    if (mHintEffect)
        mHintEffect->Draw(1.0f);
    // Clearing leaves no clip rectangle for what draws next.
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
}

void TObject::DrawOverlay() {}

void TObject::DrawBounds()
{
    const int w = int(mW * mScaleX);
    const int h = int(mH * mScaleY);
    // One frame at the raw anchor plus owner offset, one at the computed corner, both with the
    // scaled size.
    DrawRectFrame(int(mStartX + GetOwnerOffsetX()), int(mStartY + GetOwnerOffsetY()), w, h, 1, 0, 0, 1);
    DrawRectFrame(int(GetX()), int(GetY()), w, h, 0, 0, 1, 1);
}

TObjectKind TObject::GetKind() const
{
    return 0;
}

void TObject::OnResetObjects() {}

void TObject::PropagateSignal32(int value)
{
    // The base object only forwards the signal to its subtree.
    for (TObject* child : mChildren)
        child->PropagateSignal32(value);
}

void TObject::LinkChildren() {}

void TObject::PropagateSignal36(int value)
{
    for (TObject* child : mChildren)
        child->PropagateSignal36(value);
}

void TObject::OnAfterShow()
{
    // Children first, so the whole subtree is placed before this object activates.
    for (TObject* child : mChildren)
        child->OnAfterShow();
    // From now on the pivot texel stands on the point read as the anchor.
    if ((mTcx != 0 || mTcy != 0) && !mPivotSubtracted)
    {
        // Done once through the flag: pivot (10,20) moves anchor (100,50) to (90,30), and GetX
        // adds the 10 back.
        mStartX -= float(mTcx);
        mStartY -= float(mTcy);
        mPivotSubtracted = true;
    }
    if (mActive)
        Activate(0, 0, 0);
}

void TObject::OnShow()
{
    SyncImage();
    if (CanRunXoEffect())
        CreateXoHint();
    for (TObject* child : mChildren)
        child->OnShow();
}

void TObject::OnHide()
{
    for (TObject* child : mChildren)
        child->OnHide();
}

void TObject::PlayThroughRoot(const std::string& name)
{
    if (TObjectSpace* root = GetRootSpace())
        root->PlaySpaceSound(name);
}

void TObject::Activate(int, int, int)
{
    mActive = true;
    for (const std::string& name : mActivationSounds)
        PlayThroughRoot(name);
}

void TObject::ActivateDefault()
{
    Activate(0, 0, 0);
}

void TObject::Deactivate(int, int, int)
{
    mActive = false;
    // Only a manager that exists can be playing them.
    if (TSoundManager* sounds = TSoundManager::Existing())
        for (const std::string& name : mActivationSounds)
            sounds->StopSound(name);
}

void TObject::DeactivateDefault()
{
    Deactivate(0, 0, 0);
}

bool TObject::IsActive() const
{
    return mActive;
}

void TObject::Unlock()
{
    mLocked = false;
}

void TObject::Lock()
{
    // A locked object shows no hint.
    DeleteHintEffect();
    mLocked = true;
}

bool TObject::IsLocked() const
{
    return mLocked;
}

void TObject::PropagateSignal52(int value)
{
    for (TObject* child : mChildren)
        child->PropagateSignal52(value);
}

void TObject::PropagateSignal53(int value)
{
    for (TObject* child : mChildren)
        child->PropagateSignal53(value);
}

void TObject::ResetKindState() {}

void TObject::Reset()
{
    mVisible = true;
    mClickStage = -1;
    mToolStage = -1;
}

void TObject::Clear()
{
    // Same teardown as the destructor, but the nulled pointers leave the object reusable.
    DeleteOwned();
}

int TObject::GetCenterX() const
{
    // Centred objects report their anchor; others anchor plus half the unscaled size, e.g. anchor
    // 100, width 50 give 125; no owner offset.
    return mDrawType == 1 ? int(mStartX) : int(mStartX + mW / 2.0f);
}

int TObject::GetCenterY() const
{
    return mDrawType == 1 ? int(mStartY) : int(mStartY + mH / 2.0f);
}

bool TObject::CanRunXoEffect() const
{
    const TObjectHintStore* store = GetObjectHintStore();
    // The xo hint needs an existing store with the effect on, a visible unlocked object, a
    // "roomxo" target or the flag, and no current effect.
    return store && store->IsXoEffectOn() && mVisible && !mLocked &&
           (!mTargets[kTargetRoomXo].empty() || mCanRunXoEffect) && !mHintEffect;
}

bool TObject::IsXoHintModeOn() const
{
    const TObjectHintStore* store = GetObjectHintStore();
    return store && store->GetHintOption() > 0;
}

void TObject::CreateXoHint()
{
    DeleteHintEffect();
    int l = 0, t = 0, r = 0, b = 0;
    XoRect(l, t, r, b);
    // With no factory set the object ends up with no effect.
    mHintEffect = gMakeXoHint ? gMakeXoHint(l, t, r, b, this) : nullptr;
}

bool TObject::IsMoveable() const
{
    // Naming an effector is enough to count as moveable.
    return !mEffectorName.empty() || mMoveable;
}

void TObject::AddChild(TObject* child)
{
    // Refuses null, itself, and any object already in its subtree, so no child is listed twice.
    if (!child || child == this || HasDescendant(child))
        return;
    mChildren.push_back(child);
}

void TObject::KeepSavedOrder()
{
    // Only the first call pins; later calls keep that first order.
    if (mSavedOrderKept)
        return;
    mSavedChildren = mChildren;
    mSavedOrderKept = true;
}

void TObject::RestoreSavedOrder()
{
    if (!mSavedOrderKept)
        return;
    mChildren = std::move(mSavedChildren);
    // Leaves the moved-from vector in a known empty state.
    mSavedChildren.clear();
    mSavedOrderKept = false;
}

bool TObject::RemoveChild(TObject* child)
{
    // Depth-first: removes the first match at any depth without deleting it; the caller takes the
    // object.
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it)
    {
        if (*it == child)
        {
            mChildren.erase(it);
            return true;
        }
        if ((*it)->RemoveChild(child))
            return true;
    }
    return false;
}

void TObject::SetAlpha(float alpha)
{
    // Values outside 0..1 are ignored, e.g. 1.2 leaves the alpha unchanged.
    if (alpha < 0.0f || alpha > 1.0f)
        return;
    mAlpha = alpha;
    if (mImage)
        mImage->mAlpha = alpha;
}

void TObject::AnchorAtCenter()
{
    // Repeat calls do nothing; otherwise the anchor shifts by half the scaled size: anchor 100,
    // width 40, scale 2 give 140.
    if (mDrawType == 1)
        return;
    mDrawType = 1;
    mStartX += mW * 0.5f * mScaleX;
    mStartY += mH * 0.5f * mScaleY;
}

void TObject::SetOffset(int x, int y)
{
    // Only stored; GetX, GetY and the next SyncImage apply it.
    mTcx = x;
    mTcy = y;
}

void TObject::StartEffector()
{
    if (mEffector)
        mEffector->Start();
}

void TObject::FinishEffector()
{
    if (mEffector)
        mEffector->Finish();
}

void TObject::OnEffectorChannelEnd(int) {}

TObjectBounds TObject::GetBounds() const
{
    // The computed corner with the unscaled size.
    return TObjectBounds{GetX(), GetY(), mW, mH};
}

bool TObject::IsDecoration() const
{
    // A "room" target alone still leaves the object a decoration.
    return GetKind() == 0 && !mDummy && mTargets[kTargetMinigame].empty() && mTargets[kTargetPocket].empty() &&
           mTargets[kTargetDialog].empty() && mTargets[kTargetDialog2].empty() && mTargets[kTargetRoomXo].empty() &&
           mToolRecords.empty();
}

bool TObject::IsSolved() const
{
    return mSolved;
}

void TObject::DropHints()
{
    DeleteHintEffect();
    // Drops hint effects across the whole subtree.
    for (TObject* child : mChildren)
        child->DropHints();
}

TObjectSpace* TObject::GetRootSpace() const
{
    TObjectSpace* space = mOwnerSpace;
    // Climbs to the outermost space.
    while (space && space->GetParentSpace())
        space = space->GetParentSpace();
    return space;
}

std::string TObject::GetFullName() const
{
    std::string full = mName;
    // Outermost space first: object "key" in space "hall" inside "house" gives "house.hall.key".
    for (const TObjectSpace* space = mOwnerSpace; space; space = space->GetParentSpace())
        full = space->GetSpaceName() + "." + full;
    return full;
}

TObject* TObject::FindChildByName(const std::string& name) const
{
    // Pre-order: a child is matched before its own children and later siblings.
    for (TObject* child : mChildren)
    {
        if (child->mName == name)
            return child;
        if (TObject* found = child->FindChildByName(name))
            return found;
    }
    return nullptr;
}

void TObject::AttachEffector(TEffector* effector)
{
    if (!effector)
        return;
    // The first object in pre-order whose effector name matches takes it; its children are not
    // searched.
    if (effector->mName == mEffectorName)
    {
        mEffector = effector;
        effector->SetTarget(this);
        return;
    }
    for (TObject* child : mChildren)
        child->AttachEffector(effector);
}

bool TObject::HasDescendant(const TObject* object) const
{
    // All direct children are checked before any recursion.
    for (const TObject* child : mChildren)
        if (child == object)
            return true;
    for (const TObject* child : mChildren)
        if (child->HasDescendant(object))
            return true;
    return false;
}

TObject* TObject::FindParentOf(const TObject* object)
{
    // Returns the direct parent in this subtree; this object itself is never matched, so it yields
    // null.
    for (const TObject* child : mChildren)
        if (child == object)
            return this;
    for (TObject* child : mChildren)
        if (TObject* parent = child->FindParentOf(object))
            return parent;
    return nullptr;
}

void TObject::SetListener(TObjectListener* listener)
{
    // The listener is borrowed and given to the whole subtree.
    mListener = listener;
    for (TObject* child : mChildren)
        child->SetListener(listener);
}

float TObject::GetOwnerOffsetX() const
{
    // Zero without an owner space or when the object skips its offset.
    return mOwnerSpace && !mSkipOwnerOffset ? mOwnerSpace->GetDrawOffsetX() : 0.0f;
}

float TObject::GetOwnerOffsetY() const
{
    return mOwnerSpace && !mSkipOwnerOffset ? mOwnerSpace->GetDrawOffsetY() : 0.0f;
}
