#include "scene/Object.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "graphics/RenderHelpers.h"
#include "graphics/StaticImage.h"
#include "graphics/Texture.h"
#include "media/SoundManager.h"
#include "scene/Effector.h"
#include "scene/Executer.h"
#include "scene/HintStore.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/RoomServices.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

TObject::TObject() = default;

TObject::~TObject()
{
    DeleteOwned();
}

void TObject::DeleteOwned()
{
    DeleteHintEffect();
    delete mImage;
    mImage = nullptr;
    for (TObject* child : mChildren)
        delete child;
    mChildren.clear();
}

int32_t TObject::PictureWidth() const
{
    return mImage ? mImage->GetWidth() : GetWidth();
}

int32_t TObject::PictureHeight() const
{
    return mImage ? mImage->GetHeight() : GetHeight();
}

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
    const float dx = x - mStartX;
    const float dy = y - mStartY;
    mStartX = x;
    mStartY = y;
    if (mImage)
        mImage->SetPosition(GetX(), GetY(), 0);
    if (moveChildren)
        for (TObject* child : mChildren)
            child->SetPosition(child->GetX() + dx, child->GetY() + dy, 0);
}

void TObject::MoveBy(int dx, int dy)
{
    // Anchor, picture and subtree each move by (dx, dy) exactly once.
    mStartX += float(dx);
    mStartY += float(dy);
    mDesignX = int32_t(GetX());
    mDesignY = int32_t(GetY());
    if (mImage)
        mImage->SetPosition(float(int32_t(GetX())), float(int32_t(GetY())), mDrawType == 1 ? 1 : 0);
    for (TObject* child : mChildren)
        child->MoveBy(dx, dy);
}

void TObject::SetVisible(bool visible)
{
    mVisible = visible;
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
    if (!mImage || mFrameIndex < 0 || size_t(mFrameIndex) >= mFrames.size())
        return;
    const TFrameRect& f = mFrames[size_t(mFrameIndex)];
    mImage->mParams.SetSourceRect(float(f.left), float(f.top), float(f.right - f.left), float(f.bottom - f.top));
    mImage->mDirty = true;
}

void TObject::SyncImage()
{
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
    if (mAnimMode != 0)
        ApplyFrameRect();
}

void TObject::LoadTextures()
{
    delete mImage;
    mImage = new StaticImage();
    // The load switches hold for this one load only.
    gBuildAlphaMaps = !mCheckOnlyBounds;
    gKeepRGBCopies = mKeepColourCopy;
    mImage->SetImage(mImageName);
    gBuildAlphaMaps = true;
    gKeepRGBCopies = false;
    if (mW == 0.0f && mImage->GetWidth() > 0)
        mW = float(mImage->GetWidth());
    if (mH == 0.0f && mImage->GetHeight() > 0)
        mH = float(mImage->GetHeight());
    if (mAnimMode != 0)
        ApplyFrameRect();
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
    left = int(mStartX);
    top = int(mStartY);
    right = left + int(mW);
    bottom = top + int(mH);
}

bool TObject::Update(float dt)
{
    if (mClickDelayLeft > 0.0f)
        mClickDelayLeft -= dt;
    if (CanRunXoEffect())
    {
        int l = 0, t = 0, r = 0, b = 0;
        XoRect(l, t, r, b);
        DeleteHintEffect();
        mHintEffect = gMakeXoHint ? gMakeXoHint(l, t, r, b, this) : nullptr;
    }
    TObjectHintStore* store = GetObjectHintStore();
    TObjectSpace* root = GetRootSpace();
    if (store && store->GetHintOption() > 0 && root && mVisible && !mLocked && mTargets[kTargetRoomXo].empty() &&
        root->GetKind() == 1 && IsHintable())
    {
        mGlintTimer += dt;
        if (mGlintTimer >= float(store->GetHintOption()) && !mHintEffect)
        {
            mGlintTimer = 0.0f;
            const float gx = mGlintX == 0 ? float(GetCenterX()) : mStartX + float(mGlintX);
            const float gy = mGlintY == 0 ? float(GetCenterY()) : mStartY + float(mGlintY);
            mHintEffect = gMakeGlint ? gMakeGlint(gx, gy, this) : nullptr;
        }
    }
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
            if (mFrameIndex >= count)
                mFrameIndex = mAnimMode == 1 ? 0 : count - 1;
        }
    }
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
    if (mHintEffect)
        mHintEffect->Draw(1.0f);
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
}

void TObject::DrawOverlay() {}

void TObject::DrawBounds()
{
    const int w = int(mW * mScaleX);
    const int h = int(mH * mScaleY);
    DrawRectFrame(int(mStartX + GetOwnerOffsetX()), int(mStartY + GetOwnerOffsetY()), w, h, 1, 0, 0, 1);
    DrawRectFrame(int(GetX()), int(GetY()), w, h, 0, 0, 1, 1);
}

TObjectKind TObject::GetKind() const
{
    return 0;
}

bool TObject::OnMouseDown(const TObjectEvent& event)
{
    mWrongTool = false;
    const bool hit = HitTest(event.x, event.y, true);
    if (!hit || (mExecuter && !mExecuter->FilterClick(this, event)))
        return false;
    if (mClickDelayLeft > 0.0f)
        return false;
    if (TTool* tool = event.tool)
    {
        if (AcceptsAnyTool() && AcceptsTool(tool))
        {
            if (tool->IsCompleted())
            {
                if (mToolsToOpenPocket.empty() && mToolsToOpenMinigame.empty())
                {
                    if (AdvanceStageIndex(mToolStage, mMaxToolClicks))
                        ApplyTool(event);
                }
                else
                {
                    // The space opens the pocket or mini-game; no stage is counted.
                    if (mListener)
                    {
                        mListener->OnObjectClicked(this);
                        mListener->OnObjectMouseDown(this, event);
                    }
                    return true;
                }
            }
        }
        else
        {
            mWrongTool = true;
        }
    }
    else
    {
        if (mClickable && (mAllowClickWithTool || mTools.empty()))
            if (AdvanceStageIndex(mClickStage, mMaxClicks))
                ClickAction(event);
        if (!mTools.empty() && !IsLastStage())
            PlayThroughRoot(mSounds[kSoundNeedTool]);
    }
    if (mListener)
        mListener->OnObjectMouseDown(this, event);
    return hit;
}

bool TObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    const bool hit = HitTest(event.x, event.y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseMove(this, event);
    if (!mPointerInside && hit && mListener)
    {
        mListener->OnObjectMouseEnter(this, event);
        PlayMouseEnterSound(event.x, event.y);
    }
    if (mPointerInside && !hit && mListener)
    {
        mListener->OnObjectMouseLeave(this, event);
        PlayMouseLeaveSound(event.x, event.y);
    }
    // Only the first object hit keeps the pointer; the others report the
    // enter again on the next move.
    mPointerInside = false;
    if (!hoverTaken && hit)
    {
        if (mListener)
            mListener->OnObjectMouseOver(this, event);
        mPointerInside = true;
        hoverTaken = true;
    }
    return hit;
}

bool TObject::OnMouseUp(const TObjectEvent& event)
{
    const bool hit = HitTest(event.x, event.y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseUp(this, event);
    if (mListener)
        mListener->OnObjectMouseUp(this, event);
    return hit;
}

bool TObject::OnMouseDrag(const TObjectEvent&)
{
    return false;
}

void TObject::OnResetObjects() {}

void TObject::PropagateSignal32(int value)
{
    for (TObject* child : mChildren)
        child->PropagateSignal32(value);
}

namespace {

constexpr int32_t kNoStageLimit = 99999999;
constexpr int32_t kSavedNoStageLimit = 9999;

void WriteStage(TBaseBuffer& buffer, int32_t index, int32_t limit)
{
    const bool atDefaultLimit = index == limit && limit == kNoStageLimit;
    buffer.WriteInt16(atDefaultLimit ? kSavedNoStageLimit : index);
}

int32_t ReadStage(TBaseBuffer& buffer)
{
    const uint16_t raw = buffer.ReadUInt16();
    if (raw == kSavedNoStageLimit)
        return kNoStageLimit;
    return static_cast<int16_t>(raw);
}

} // namespace

void TObject::LoadState(TBaseBuffer& buffer)
{
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.ReadSection(mFullNameCache);
    if (IsMoveable())
    {
        // Straight into the anchor: the next update or show places the picture.
        mStartX = buffer.ReadFloat();
        mStartY = buffer.ReadFloat();
        mPositionLoaded = true;
    }
    mVisible = buffer.ReadBool();
    mAlpha = buffer.ReadFloat();
    mLocked = buffer.ReadBool();
    mSolved = buffer.ReadBool();
    mToolApplied = buffer.ReadBool();
    mDrawType = buffer.ReadInt32();
    mClickStage = ReadStage(buffer);
    mToolStage = ReadStage(buffer);
    mActive = buffer.ReadBool();
    mHintIndex = buffer.ReadInt16();
    if (mHintIndex < 0)
    {
        // The rotation counts up from 0: below it would read before the hints.
        LOG("object %s: saved hint index %d starts the hints over", mName.c_str(), mHintIndex);
        mHintIndex = 0;
    }
    mHintCounter2 = buffer.ReadInt16();
    for (auto& record : mToolRecords)
        record->mUsed = buffer.ReadBool();
    for (auto& record : mToolRecordsAe)
        record->mUsed = buffer.ReadBool();
    for (TObject* child : mChildren)
        child->LoadState(buffer);
}

void TObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    Clear();
    const TXmlElement* e = element;
    const bool useFolder = XmlGetBool(e, "udf", true);
    const std::string image = XmlGetString(e, "name", "");
    if (image.empty())
        mImageName.clear();
    else if (useFolder && !folder.empty())
        mImageName = folder + image;
    else
        mImageName = "textures/" + image;
    mName = XmlGetString(e, "id", "");
    static const char* const kTargetKeys[] = {"room", "roomxo", "pocket", "minigame", "dialog", "dialog2"};
    static const char* const kAfterToolKeys[] = {"roomaftertool",     "roomxoaftertool", "pocketaftertool",
                                                 "minigameaftertool", "dialogaftertool", "dialogaftertool2"};
    for (size_t i = 0; i < mTargets.size(); ++i)
        mTargets[i] = XmlGetString(e, kTargetKeys[i], "");
    for (size_t i = 0; i < mAfterToolTargets.size(); ++i)
        mAfterToolTargets[i] = XmlGetString(e, kAfterToolKeys[i], "");
    mSounds[kSoundClick] = XmlGetString(e, "sound", "");
    mSounds[kSoundTool] = XmlGetString(e, "soundtool", "drop_tool");
    mSounds[kSoundNeedTool] = XmlGetString(e, "soundneedtool", "need_tool");
    mSounds[kSoundMouseEnter] = XmlGetString(e, "soundmouseenter", "");
    mSounds[kSoundMouseLeave] = XmlGetString(e, "soundmouseleave", "");
    XmlGetStringList(e, "sounda", ',', mActivationSounds);
    mEffectorName = XmlGetString(e, "effector", "");
    mParentHint = XmlGetBool(e, "phint", mParentHint);
    mClickable = XmlGetBool(e, "onclick", true);
    mActive = XmlGetBool(e, "active", mActive);
    SetHintMode(XmlGetString(e, "hint_mod", "default"));
    mMoveable = XmlGetBool(e, "moveable", mMoveable);
    XmlGetStringList(e, "tooltoopenpocket", ',', mToolsToOpenPocket);
    XmlGetStringList(e, "tooltoopenminigame", ',', mToolsToOpenMinigame);
    XmlGetStringList(e, "tool", ',', mTools);
    mCursorName = XmlGetString(e, "c", "");
    if (mCursorName.empty())
        mCursorName = XmlGetString(e, "cursor", "");
    mHideAfterTakeTool = XmlGetBool(e, "hideaftertaketool", mHideAfterTakeTool);
    XmlGetStringList(e, "hint", ',', mHintTexts[kHintPlain]);
    XmlGetStringList(e, "hintlocked", ',', mHintTexts[kHintLocked]);
    XmlGetStringList(e, "hinttool", ',', mHintTexts[kHintTool]);
    std::vector<TXmlElement*> wrongToolHints;
    XmlGetChildren(e, "wrongtoolhint", wrongToolHints);
    mWrongToolHints.clear();
    for (const TXmlElement* child : wrongToolHints)
    {
        TWrongToolHint hint;
        hint.mTool = XmlGetString(child, "tool", "");
        XmlGetStringList(child, "hints", ',', hint.mHints);
        mWrongToolHints.push_back(std::move(hint));
    }
    std::string hintExecuter = XmlGetString(e, "hintexe", "");
    if (hintExecuter.empty())
        hintExecuter = "hint";
    mHintExecuter = TExecuterRegistry::Find(hintExecuter);
    mDrawType = XmlGetInt(e, "drawtype", mDrawType);
    mMaxClicks = XmlGetInt(e, "maxclicks", kNoStageLimit);
    mMaxToolClicks = XmlGetInt(e, "maxclickstool", kNoStageLimit);
    mFreezeClicks = XmlGetInt(e, "freezeclicks", kNoStageLimit, "fc");
    mFreezeToolClicks = XmlGetInt(e, "freezetoolclicks", 1, "ftc");
    mClickDelay = XmlGetFloat(e, "delayclick", 0.0f);
    mCheckOnlyBounds = XmlGetBool(e, "cob", false, "checkonlybounds");
    mKeepColourCopy = XmlGetBool(e, "cachergb", mKeepColourCopy);
    if (!mTools.empty() && mMaxToolClicks == kNoStageLimit)
        mMaxToolClicks = 1;
    mAlphaThreshold = int32_t(int64_t(XmlGetInt(e, "testalpha", 25)) * 255 / 100);
    mVisible = XmlGetBool(e, "v", true, "visible");
    mDummy = XmlGetBool(e, "d", false, "dummy");
    mHideOnClick = XmlGetBool(e, "hideonclick", false);
    mHoldToolAfterUse = XmlGetInt(e, "holdtoolafteruse", 0);
    mLocked = XmlGetBool(e, "locked", false, "l");
    mAlpha = XmlGetFloat(e, "a", mAlpha, "alpha");
    mAngle = XmlGetFloat(e, "angle", 0.0f) * 0.017453292f;
    const float scale = XmlGetFloat(e, "scale", 1.0f);
    mScaleX = scale;
    mScaleY = scale;
    const float scaleX = XmlGetFloat(e, "scalex", 1.0f);
    if (scaleX != 1.0f)
        mScaleX = scaleX;
    const float scaleY = XmlGetFloat(e, "scaley", 1.0f);
    if (scaleY != 1.0f)
        mScaleY = scaleY;
    mHandY = XmlGetInt(e, "hpy", 0);
    mHandX = XmlGetInt(e, "hpx", 0);
    const std::string blend = XmlGetString(e, "blendmode", "");
    mBlendMode = blend == "additive" ? 2 : blend == "multiplicative" ? 3 : 1;
    mGlintX = XmlGetInt(e, "bx", 0);
    mGlintY = XmlGetInt(e, "by", 0);
    mStartX = XmlGetFloat(e, "x", 0.0f);
    mStartY = XmlGetFloat(e, "y", 0.0f);
    mW = XmlGetFloat(e, "w", 0.0f);
    mH = XmlGetFloat(e, "h", 0.0f);
    mDesignX = int32_t(GetX());
    mDesignY = int32_t(GetY());
    mTag = XmlGetFloat(e, "tag", 0.0f);
    ReadToolRecordLists(e);
    ReadReactionLists(e);
    std::string executer = XmlGetString(e, "exe", "");
    if (executer.empty() && !mToolRecords.empty())
        executer = mTools.empty() ? "tool" : "toolaftertool";
    mExecuter = executer.empty() ? nullptr : TExecuterRegistry::Find(executer);
    mToolPower = XmlGetFloat(e, "toolpower", -1.0f);
    mTcx = XmlGetInt(e, "tcx", 0);
    mTcy = XmlGetInt(e, "tcy", 0);
    int quad[4] = {0, 0, 0, 0};
    if (XmlGetIntQuad(quad, ".", e, "texrects"))
        ReadFrameStrip(e, quad[2], quad[3]);
    mIgnoreSubObjects = XmlGetBool(e, "ignoresubobjects", false);
    mSkipOwnerOffset = XmlGetBool(e, "skipowneroffset", false);
    int clip[4] = {0, 0, 0, 0};
    XmlGetIntQuad(clip, ".", e, "cliprect");
    mClipRect = {clip[0], clip[1], clip[2], clip[3]};
    mCanRunXoEffect = XmlGetBool(e, "canrunxoeffect", mCanRunXoEffect);
    mDrawChildrenFirst = XmlGetBool(e, "drawchildsfirst", mDrawChildrenFirst);
    mDrawLayer = XmlGetInt(e, "drawz", mDrawLayer);
    mAllowClickWithTool = XmlGetBool(e, "allowclickwithtool", mAllowClickWithTool);
    mSolved = false;
}

void TObject::ReadFrameStrip(const TXmlElement* element, int frameWidth, int frameHeight)
{
    const int frames = XmlGetInt(element, "frames", 0);
    const int textureWidth = XmlGetInt(element, "texw", 0);
    // A strip needs at least one frame per row; a frame count beyond any
    // picture would only allocate.
    constexpr int kMaxFrames = 4096;
    if (frameWidth < 1 || textureWidth < frameWidth || frames > kMaxFrames)
    {
        LOG("object %s: no frame strip (frame width %d, texw %d, frames %d)", mName.c_str(), frameWidth,
            textureWidth, frames);
        mFrames.clear();
        mAnimMode = 0;
        return;
    }
    if (frames > 0)
        mFrames.resize(size_t(frames));
    const int perRow = textureWidth / frameWidth;
    for (size_t i = 0; i < mFrames.size(); ++i)
    {
        TFrameRect& f = mFrames[i];
        const int64_t index = int64_t(i);
        const int64_t left = int64_t(frameWidth) * (index % perRow);
        const int64_t top = int64_t(frameHeight) * (index / perRow);
        f.left = int32_t(left);
        f.top = int32_t(top);
        f.right = int32_t(left + frameWidth);
        f.bottom = int32_t(top + frameHeight);
    }
    mFrameIndex = XmlGetInt(element, "startframe", 0);
    mFrameDelay = XmlGetFloat(element, "framedelay", 0.0f);
    const std::string mode = XmlGetString(element, "animmode", "");
    if (mode == "loop")
        mAnimMode = 1;
    else if (mode == "noloop")
        mAnimMode = 2;
}

void TObject::LinkChildren() {}

void TObject::PropagateSignal36(int value)
{
    for (TObject* child : mChildren)
        child->PropagateSignal36(value);
}

void TObject::SaveState(TBaseBuffer& buffer)
{
    if (mFullNameCache.empty())
        mFullNameCache = GetFullName();
    buffer.WriteSection(mFullNameCache);
    if (IsMoveable())
    {
        buffer.WriteFloat(mStartX);
        buffer.WriteFloat(mStartY);
    }
    const bool hiddenByEffector = mEffector && mEffector->HidesTarget();
    buffer.WriteBool(mVisible && !hiddenByEffector);
    buffer.WriteFloat(mAlpha);
    buffer.WriteBool(mLocked);
    buffer.WriteBool(mSolved);
    buffer.WriteBool(mToolApplied);
    buffer.WriteInt32(mDrawType);
    WriteStage(buffer, mClickStage, mMaxClicks);
    WriteStage(buffer, mToolStage, mMaxToolClicks);
    buffer.WriteBool(mActive);
    buffer.WriteInt16(mHintIndex);
    buffer.WriteInt16(mHintCounter2);
    for (const auto& record : mToolRecords)
        buffer.WriteBool(record->mUsed);
    for (const auto& record : mToolRecordsAe)
        buffer.WriteBool(record->mUsed);
    for (TObject* child : mChildren)
        child->SaveState(buffer);
}

void TObject::OnAfterShow()
{
    for (TObject* child : mChildren)
        child->OnAfterShow();
    // From now on the pivot texel stands on the point read as the anchor. A
    // loaded position was saved after this step and already has it.
    if ((mTcx != 0 || mTcy != 0) && !mPositionLoaded)
    {
        mStartX -= float(mTcx);
        mStartY -= float(mTcy);
    }
    mPositionLoaded = false;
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

void TObject::OnClicked(int, int, int) {}

void TObject::Unlock()
{
    mLocked = false;
}

void TObject::Lock()
{
    DeleteHintEffect();
    mLocked = true;
}

bool TObject::IsLocked() const
{
    return mLocked;
}

void TObject::PlayMouseEnterSound(int, int)
{
    if (!mSounds[kSoundMouseEnter].empty())
        PlayThroughRoot(mSounds[kSoundMouseEnter]);
}

void TObject::PlayMouseLeaveSound(int, int)
{
    if (!mSounds[kSoundMouseLeave].empty())
        PlayThroughRoot(mSounds[kSoundMouseLeave]);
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

void TObject::HandOverStagedLists(int moment, int stage)
{
    const size_t s = static_cast<size_t>(stage);
    auto objects = [&](int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&)) {
        const TObjectStages& list = mReactions[kind][moment];
        if (s < list.size())
            (mListener->*op)(list[s]);
    };
    auto owned = [&](int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&, TObject*)) {
        const TObjectStages& list = mReactions[kind][moment];
        if (s < list.size())
            (mListener->*op)(list[s], this);
    };
    auto tasks = [&](const TTaskStages& list, void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) {
        if (s < list.size())
            (mListener->*op)(list[s], this);
    };
    // A plain list of n names goes whole after each of the stages 0 to n - 1.
    auto plain = [&](int first, void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) {
        const std::vector<std::string>& list = mObjectLists[first + moment];
        if (s < list.size())
            (mListener->*op)(list, this);
    };
    objects(kReactLock, &TObjectListener::OnLockObjects);
    objects(kReactUnlock, &TObjectListener::OnUnlockObjects);
    objects(kReactShow, &TObjectListener::OnShowObjects);
    objects(kReactHide, &TObjectListener::OnHideObjects);
    objects(kReactShowCf, &TObjectListener::OnShowObjects);
    objects(kReactHideCf, &TObjectListener::OnHideObjects);
    objects(kReactActivate, &TObjectListener::OnActivateObjects);
    objects(kReactDeactivate, &TObjectListener::OnDeactivateObjects);
    tasks(mAddTasks[moment], &TObjectListener::OnAddTasks);
    tasks(mRemoveTasks[moment], &TObjectListener::OnRemoveTasks);
    owned(kReactEffectors, &TObjectListener::OnRunEffectors);
    owned(kReactEffector, &TObjectListener::OnRunEffector);
    plain(3, &TObjectListener::OnRemoveObjects);
    plain(6, &TObjectListener::OnChangeObjects);
    plain(0, &TObjectListener::OnAddObjects);
}

void TObject::RunAfterToolLists(int, int)
{
    if (mListener && mToolStage >= 0)
        HandOverStagedLists(kAfterTool, mToolStage);
}

void TObject::RunAfterClickLists(int, int)
{
    if (mListener && mClickStage >= 0)
        HandOverStagedLists(kAfterClick, mClickStage);
}

void TObject::RunAfterEventLists(int stage)
{
    if (stage < 0)
        return;
    const size_t s = static_cast<size_t>(stage);
    // The listener is asked for again before each list: a handler may detach it.
    auto objects = [&](int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&)) {
        const TObjectStages& list = mReactions[kind][kAfterEvent];
        if (mListener && s < list.size())
            (mListener->*op)(list[s]);
    };
    auto owned = [&](int kind, void (TObjectListener::*op)(const std::vector<TObjectRef>&, TObject*)) {
        const TObjectStages& list = mReactions[kind][kAfterEvent];
        if (mListener && s < list.size())
            (mListener->*op)(list[s], this);
    };
    auto tasks = [&](const TTaskStages& list, void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) {
        if (mListener && s < list.size())
            (mListener->*op)(list[s], this);
    };
    auto plain = [&](int first, void (TObjectListener::*op)(const std::vector<std::string>&, TObject*)) {
        const std::vector<std::string>& list = mObjectLists[first + kAfterEvent];
        if (mListener && s < list.size())
            (mListener->*op)(list, this);
    };
    objects(kReactActivate, &TObjectListener::OnActivateObjects);
    objects(kReactDeactivate, &TObjectListener::OnDeactivateObjects);
    objects(kReactLock, &TObjectListener::OnLockObjects);
    objects(kReactUnlock, &TObjectListener::OnUnlockObjects);
    objects(kReactShow, &TObjectListener::OnShowObjects);
    objects(kReactHide, &TObjectListener::OnHideObjects);
    owned(kReactEffector, &TObjectListener::OnRunEffector);
    owned(kReactEffectors, &TObjectListener::OnRunEffectors);
    tasks(mAddTasks[kAfterEvent], &TObjectListener::OnAddTasks);
    tasks(mRemoveTasks[kAfterEvent], &TObjectListener::OnRemoveTasks);
    plain(3, &TObjectListener::OnRemoveObjects);
    plain(6, &TObjectListener::OnChangeObjects);
    plain(0, &TObjectListener::OnAddObjects);
    ApplyStageFlags(stage, mFlags[kAfterEvent]);
    ApplyStageStates(stage, mStates[kAfterEvent]);
}

void TObject::ApplyStageFlags(int stage, const TFlagStages& lists)
{
    if (stage < 0 || static_cast<size_t>(stage) >= lists.size() || !mListener)
        return;
    const std::vector<TFlagRecord>& flags = lists[static_cast<size_t>(stage)];
    for (const TFlagRecord& flag : flags)
        mListener->OnSetFlag(flag, this);
    if (!flags.empty())
        mListener->OnFlagsChanged();
}

void TObject::ApplyStageStates(int stage, const TStateStages& lists)
{
    if (stage < 0 || static_cast<size_t>(stage) >= lists.size())
        return;
    // Only a store of adventure states keeps them; without one they are dropped.
    TObjectHintStore* store = GetObjectHintStore();
    if (!store)
        return;
    for (const TStateRecord& state : lists[static_cast<size_t>(stage)])
        store->SetValue(state.mName, state.mValue);
}

void TObject::ReadReactionLists(const TXmlElement* element)
{
    struct Keys
    {
        int kind;
        int moment;
        const char* key;
        const char* alt;
    };
    static const Keys kObjectKeys[] = {
        {kReactUnlock, kAfterEvent, "unlockafterevent", "uae"},
        {kReactUnlock, kAfterTool, "unlockaftertool", "uat"},
        {kReactUnlock, kAfterClick, "unlockafterclick", "uac"},
        {kReactDeactivate, kAfterEvent, "deactivateafterevent", "dae"},
        {kReactDeactivate, kAfterTool, "deactivateaftertool", "dat"},
        {kReactDeactivate, kAfterClick, "deactivateafterclick", "dac"},
        {kReactActivate, kAfterEvent, "activateafterevent", "aae"},
        {kReactActivate, kAfterTool, "activateaftertool", "aat"},
        {kReactActivate, kAfterClick, "activateafterclick", "aac"},
        {kReactShow, kAfterEvent, "visibleafterevent", "vae"},
        {kReactShow, kAfterTool, "visibleaftertool", "vat"},
        {kReactShow, kAfterClick, "visibleafterclick", "vac"},
        {kReactHide, kAfterEvent, "hideafterevent", "hae"},
        {kReactHide, kAfterTool, "hideaftertool", "hat"},
        {kReactHide, kAfterClick, "hideafterclick", "hac"},
        {kReactShowCf, kAfterTool, "visibleaftertoolcf", "vatcf"},
        {kReactShowCf, kAfterClick, "visibleafterclickcf", "vaccf"},
        {kReactHideCf, kAfterTool, "hideaftertoolcf", "hatcf"},
        {kReactHideCf, kAfterClick, "hideafterclickcf", "haccf"},
        {kReactLock, kAfterEvent, "lockafterevent", "lae"},
        {kReactLock, kAfterTool, "lockaftertool", "lat"},
        {kReactLock, kAfterClick, "lockafterclick", "lac"},
        {kReactEffector, kAfterTool, "effaftertool", "eat"},
        {kReactEffector, kAfterClick, "effafterclick", "eac"},
        {kReactEffector, kAfterEvent, "effafterevent", "eae"},
        {kReactEffectors, kAfterEvent, "effsafterevent", "esae"},
        {kReactEffectors, kAfterTool, "effsaftertool", "esat"},
        {kReactEffectors, kAfterClick, "effsafterclick", "esac"},
    };
    for (const Keys& keys : kObjectKeys)
        ReadStageObjectLists(XmlGetString(element, keys.key, ""), XmlGetString(element, keys.alt, ""),
                             mReactions[keys.kind][keys.moment]);
    ReadStageTaskLists(XmlGetString(element, "tasks", ""), mAddTasks[kAfterClick]);
    ReadStageTaskLists(XmlGetString(element, "ttasks", ""), mAddTasks[kAfterTool]);
    ReadStageTaskLists(XmlGetString(element, "tasksr", ""), mRemoveTasks[kAfterClick]);
    ReadStageTaskLists(XmlGetString(element, "ttasksr", ""), mRemoveTasks[kAfterTool]);
    ReadStageTaskLists(XmlGetString(element, "etasks", ""), mAddTasks[kAfterEvent]);
    ReadStageTaskLists(XmlGetString(element, "etasksr", ""), mRemoveTasks[kAfterEvent]);
    static const char* const kPlainKeys[] = {
        "aobjafterclick", "aobjaftertool", "aobjafterevent", "robjafterclick", "robjaftertool",
        "robjafterevent", "cobjafterclick", "cobjaftertool", "cobjafterevent",
    };
    for (size_t i = 0; i < mObjectLists.size(); ++i)
        XmlGetStringList(element, kPlainKeys[i], ',', mObjectLists[i]);
    ReadStageFlagLists(XmlGetString(element, "flags", ""), mFlags[kAfterClick]);
    ReadStageFlagLists(XmlGetString(element, "tflags", ""), mFlags[kAfterTool]);
    ReadStageFlagLists(XmlGetString(element, "eflags", ""), mFlags[kAfterEvent]);
    ReadStageStateLists(XmlGetString(element, "states", ""), mStates[kAfterClick]);
    ReadStageStateLists(XmlGetString(element, "tstates", ""), mStates[kAfterTool]);
    ReadStageStateLists(XmlGetString(element, "estates", ""), mStates[kAfterEvent]);
}

void TObject::ReadToolRecordLists(const TXmlElement* element)
{
    ReadToolRecords(XmlGetString(element, "tools", ""), this, mToolRecords);
    // One click stage per record unless the description set its own limit.
    if (!mToolRecords.empty() && mMaxClicks == 99999999)
        mMaxClicks = static_cast<int32_t>(mToolRecords.size());
    ReadToolRecordsAe(XmlGetString(element, "toolsae", ""), mToolRecordsAe);
}

bool TObject::IsLastStage() const
{
    if (!mTools.empty())
        return mToolStage >= mMaxToolClicks - 1;
    return mClickStage >= mMaxClicks - 1;
}

void TObject::FinishStages()
{
    if (!mTools.empty())
        mToolStage = mMaxToolClicks;
    else
        mClickStage = mMaxClicks;
}

void TObject::ResetKindState() {}

void TObject::Reset()
{
    mVisible = true;
    mClickStage = -1;
    mToolStage = -1;
}

bool TObject::ContainsPoint(int x, int y)
{
    if (!mVisible || mAlpha <= 0.0f)
        return false;
    if (mAngle != 0.0f)
    {
        if (!mImage)
            return false;
        if (!mCheckOnlyBounds)
            return mImage->HitTest(x, y);
        // Loaded without an alpha map: the rotated rectangle itself counts.
        if (mScaleX == 0.0f || mScaleY == 0.0f)
            return false;
        const float dx = float(x) - std::trunc(mImage->GetX());
        const float dy = float(y) - std::trunc(mImage->GetY());
        const float c = std::cos(-mAngle);
        const float s = std::sin(-mAngle);
        float u = dx * c - dy * s;
        float v = dy * c + dx * s;
        if (mImage->mCustomCentre)
        {
            u += float(mImage->GetWidth()) * mScaleX * 0.5f;
            v += float(mImage->GetHeight()) * mScaleY * 0.5f;
        }
        u /= mScaleX;
        v /= mScaleY;
        return u >= 0.0f && v >= 0.0f && u < float(mImage->GetWidth()) && v < float(mImage->GetHeight());
    }
    const float left = GetX();
    const float top = GetY();
    const bool inside = left <= float(x) && float(x) < left + mScaleX * mW && top <= float(y) &&
                        float(y) < top + mScaleY * mH;
    if (mCheckOnlyBounds || mAlphaThreshold == 0 || !inside)
        return inside;
    if (!mImage || mScaleX == 0.0f || mScaleY == 0.0f)
        return false;
    const auto u = static_cast<int32_t>(float(x - static_cast<int32_t>(left)) * (1.0f / mScaleX));
    const auto v = static_cast<int32_t>(float(y - static_cast<int32_t>(top)) * (1.0f / mScaleY));
    return mImage->IsOpaqueAt(u, v, mAlphaThreshold);
}

TObject* TObject::FindChildAt(int x, int y, bool respectLocks)
{
    for (TObject* child : mChildren)
    {
        if (TObject* found = child->FindChildAt(x, y, respectLocks))
            return found;
        if (child->HitTest(x, y, respectLocks))
            return child;
    }
    return nullptr;
}

bool TObject::HitTest(int x, int y, bool respectLocks)
{
    mLastHitChild = nullptr;
    mOwnHit = false;
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLocks && mLocked)
        return false;
    mOwnHit = ContainsPoint(x, y);
    if (mOwnHit)
        return true;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->HitTest(x, y, respectLocks))
        {
            mLastHitChild = (*it)->GetDeepestHit();
            return true;
        }
    return false;
}

bool TObject::GetLastHit(int, int, bool respectLocks)
{
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLocks && mLocked)
        return false;
    return mOwnHit;
}

bool TObject::AcceptsAnyTool() const
{
    return !mTools.empty() || !mToolsToOpenPocket.empty() || !mToolsToOpenMinigame.empty();
}

bool TObject::AcceptsTool(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    if (mExecuter && !mExecuter->CanApplyTool(this, part))
        return false;
    if (std::find(mTools.begin(), mTools.end(), part) != mTools.end())
        return true;
    return ToolOpensPocket(tool) || ToolOpensMinigame(tool);
}

TObject* TObject::FindToolTarget(TTool* tool)
{
    for (TObject* child : mChildren)
    {
        if (child->AcceptsTool(tool))
            return child;
        if (TObject* found = child->FindToolTarget(tool))
            return found;
    }
    return nullptr;
}

bool TObject::ToolOpensPocket(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    return std::find(mToolsToOpenPocket.begin(), mToolsToOpenPocket.end(), part) != mToolsToOpenPocket.end();
}

bool TObject::ToolOpensMinigame(TTool* tool)
{
    if (!tool)
        return false;
    const std::string part = tool->GetCurrentPartName();
    return std::find(mToolsToOpenMinigame.begin(), mToolsToOpenMinigame.end(), part) !=
           mToolsToOpenMinigame.end();
}

TObject* TObject::FindByAcceptedTool(const std::string& name)
{
    if (std::find(mTools.begin(), mTools.end(), name) != mTools.end())
        return this;
    // The child itself answers, not the deeper object that named the tool.
    for (TObject* child : mChildren)
        if (child->FindByAcceptedTool(name))
            return child;
    return nullptr;
}

TObjectSpace* TObject::GetPocketTarget() const
{
    if (mTargets[kTargetPocket].empty())
        return nullptr;
    TObjectSpace* root = GetRootSpace();
    TRoomServices* room = root ? root->AsRoom() : nullptr;
    return room ? room->FindPocket(mTargets[kTargetPocket]) : nullptr;
}

TObjectSpace* TObject::GetMinigameTarget() const
{
    if (mTargets[kTargetMinigame].empty())
        return nullptr;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetMinigame]);
    return space && space->IsMiniGame() ? space : nullptr;
}

TObjectSpace* TObject::GetMinigameRoomTarget() const
{
    if (mTargets[kTargetMinigame].empty())
        return nullptr;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetMinigame]);
    return space && space->AsRoom() ? space : nullptr;
}

bool TObject::RoomTargetWantsHint(bool anyRoom) const
{
    if (mTargets[kTargetRoom].empty())
        return false;
    TObjectSpace* space = TGameSpaceRegistry::Find(mTargets[kTargetRoom]);
    TRoomServices* room = space ? space->AsRoom() : nullptr;
    if (!room || (!anyRoom && space == TGameSpaceRegistry::Current()))
        return false;
    return room->HasHintTargets();
}

void TObject::CollectHintable(std::vector<TObject*>& out)
{
    if (IsHintable())
        out.push_back(this);
    for (TObject* child : mChildren)
        child->CollectHintable(out);
}

void TObject::Clear()
{
    DeleteOwned();
}

int TObject::GetCenterX() const
{
    return mDrawType == 1 ? int(mStartX) : int(mStartX + mW / 2.0f);
}

int TObject::GetCenterY() const
{
    return mDrawType == 1 ? int(mStartY) : int(mStartY + mH / 2.0f);
}

bool TObject::HasToolRecord(const std::string& toolName) const
{
    for (const auto* list : {&mToolRecords, &mToolRecordsAe})
        for (const auto& record : *list)
            if (record->mUsed && record->mName == toolName)
                return true;
    for (const TObject* child : mChildren)
        if (child->HasToolRecord(toolName))
            return true;
    return false;
}

bool TObject::AllToolRecordsUsed() const
{
    for (const auto* list : {&mToolRecords, &mToolRecordsAe})
        for (const auto& record : *list)
            if (!record->mUsed)
                return false;
    for (const TObject* child : mChildren)
        if (!child->AllToolRecordsUsed())
            return false;
    return true;
}

bool TObject::GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records)
{
    if (records.empty() || index < 0 || index > static_cast<int>(records.size()) - 1)
        return false;
    TToolRecord* record = records[static_cast<size_t>(index)].get();
    record->mUsed = true;
    std::vector<TToolRecord*> toGive;
    if (record->mGiveMode == 0)
        toGive.push_back(record);
    GivenToolRecords().push_back(*record);
    if (!toGive.empty() && mListener)
        mListener->OnGiveTools(toGive, this, 0.1f);
    if (mListener)
        mListener->OnObjectClicked(this);
    return true;
}

bool TObject::CanRunXoEffect() const
{
    const TObjectHintStore* store = GetObjectHintStore();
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
    mHintEffect = gMakeXoHint ? gMakeXoHint(l, t, r, b, this) : nullptr;
}

bool TObject::IsMoveable() const
{
    return !mEffectorName.empty() || mMoveable;
}

std::string TObject::GetWrongToolReaction(TTool* tool)
{
    // The ghost catcher has no wrong-tool text.
    if (tool && tool->GetKind() == 3)
        return std::string();
    mWrongTool = false;
    return "WrongTool1";
}

void TObject::AddChild(TObject* child)
{
    if (!child || child == this || HasDescendant(child))
        return;
    mChildren.push_back(child);
}

bool TObject::RemoveChild(TObject* child)
{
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
    if (alpha < 0.0f || alpha > 1.0f)
        return;
    mAlpha = alpha;
    if (mImage)
        mImage->mAlpha = alpha;
}

void TObject::AnchorAtCenter()
{
    if (mDrawType == 1)
        return;
    mDrawType = 1;
    mStartX += mW * 0.5f * mScaleX;
    mStartY += mH * 0.5f * mScaleY;
}

void TObject::SetOffset(int x, int y)
{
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
    return TObjectBounds{GetX(), GetY(), mW, mH};
}

bool TObject::IsDecoration() const
{
    return GetKind() == 0 && !mDummy && mTargets[kTargetMinigame].empty() && mTargets[kTargetPocket].empty() &&
           mTargets[kTargetDialog].empty() && mTargets[kTargetDialog2].empty() && mTargets[kTargetRoomXo].empty();
}

bool TObject::IsSolved() const
{
    return mSolved;
}

void TObject::ApplyTool(const TObjectEvent& event)
{
    TTool* tool = event.tool;
    if (mToolPower >= 0.0f && tool)
        tool->StartPower(mToolPower);
    if (tool)
        tool->Apply(event.x, event.y, mToolStage);
    if (!mSounds[kSoundTool].empty())
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PlaySound(mSounds[kSoundTool]);
    mToolApplied = true;
    Activate(mToolStage + 1, event.x, event.y);
    RunAfterToolLists(event.x, event.y);
    if (mExecuter)
        mExecuter->AfterTool(this, event);
    if (mListener)
        mListener->OnObjectToolApplied(this, tool, true);
    if (mToolStage >= 0)
    {
        ApplyStageFlags(mToolStage, mFlags[kAfterTool]);
        ApplyStageStates(mToolStage, mStates[kAfterTool]);
    }
}

void TObject::ClickAction(const TObjectEvent& event)
{
    // In 64 bits: "freezeclicks" may be any 32-bit number.
    const int64_t frozen = int64_t(mFreezeClicks) - 1;
    if (int64_t(mClickStage) > frozen)
        mClickStage = int32_t(std::max<int64_t>(frozen, INT32_MIN));
    OnClicked(mClickStage + 1, event.x, event.y);
    RunAfterClickLists(event.x, event.y);
    if (mExecuter)
        mExecuter->AfterClick(this, event);
    if (mListener)
        mListener->OnObjectClicked(this);
    if (mHideOnClick)
        SetVisible(false);
    if (!mSounds[kSoundClick].empty())
        PlayThroughRoot(mSounds[kSoundClick]);
    if (mClickStage >= 0)
    {
        ApplyStageFlags(mClickStage, mFlags[kAfterClick]);
        ApplyStageStates(mClickStage, mStates[kAfterClick]);
    }
}

void TObject::GetHintText(std::string& out, const TObjectEvent& event)
{
    out.clear();
    if (mHintExecuter)
        mHintExecuter->GetHintText(this, out, event);
}

void TObject::DropHints()
{
    DeleteHintEffect();
    for (TObject* child : mChildren)
        child->DropHints();
}

TObject* TObject::GetDeepestHit()
{
    return mLastHitChild ? mLastHitChild->GetDeepestHit() : this;
}

TObjectSpace* TObject::GetRootSpace() const
{
    TObjectSpace* space = mOwnerSpace;
    while (space && space->GetParentSpace())
        space = space->GetParentSpace();
    return space;
}

std::string TObject::GetFullName() const
{
    std::string full = mName;
    for (const TObjectSpace* space = mOwnerSpace; space; space = space->GetParentSpace())
        full = space->GetSpaceName() + "." + full;
    return full;
}

TObject* TObject::FindChildByName(const std::string& name) const
{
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
    mListener = listener;
    for (TObject* child : mChildren)
        child->SetListener(listener);
}

void TObject::CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const
{
    if (!(mLocked && skipLocked))
        out.insert(out.end(), mTools.begin(), mTools.end());
    for (const TObject* child : mChildren)
        child->CollectNeededTools(out, skipLocked);
}

float TObject::GetOwnerOffsetX() const
{
    return mOwnerSpace && !mSkipOwnerOffset ? mOwnerSpace->GetDrawOffsetX() : 0.0f;
}

float TObject::GetOwnerOffsetY() const
{
    return mOwnerSpace && !mSkipOwnerOffset ? mOwnerSpace->GetDrawOffsetY() : 0.0f;
}

void TObject::SetHintMode(const std::string& text)
{
    if (text == "show_hint")
        mHintMode = 2;
    else if (text == "no_hint")
        mHintMode = 1;
    else if (text == "default")
        mHintMode = 0;
}

bool TObject::IsHintable() const
{
    if (!mVisible || mLocked)
        return false;
    constexpr TObjectKind kGhostKind = 22;
    if (GetKind() == kGhostKind)
    {
        const TObjectHintStore* store = GetHopaUserInfo();
        return store && store->HasPair("ShowGhostsHint", "true");
    }
    if (mHintMode == 1)
        return false;
    if (mHintMode == 2)
        return true;
    if (mTools.empty())
    {
        if (!mToolRecords.empty())
            return true;
        TObjectSpace* pocket = GetPocketTarget();
        if (pocket && pocket->AsRoom() && pocket->AsRoom()->HasHintTargets())
            return true;
        // A mini-game has no behaviour here and never asks for a hint.
        TObjectSpace* room = GetMinigameRoomTarget();
        if (room && room->AsRoom()->HasHintTargets())
            return true;
        if (!mTargets[kTargetRoomXo].empty() || !mTargets[kTargetDialog].empty() || !mTargets[kTargetDialog2].empty())
            return true;
        return RoomTargetWantsHint(false);
    }
    for (const std::string& name : mTools)
    {
        const TTool* tool = TToolList::Global().FindTool(name);
        if (tool && tool->IsCompleted())
            return true;
    }
    return false;
}
