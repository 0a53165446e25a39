/*
 * Implements press handling, drawing and texture lifetime for the three button kinds. The light
 * check button flips mPushed when its shown picture is hit; if an unpush time is set, a timer
 * started on the push later calls Start and runs the stage-0 after-event lists. The click button
 * shows its pressed picture only between an accepted press and the release. The sequence control
 * offers each press to its children, locks the child that takes it and records its name, then
 * judges the list once it is right or once every child is locked.
 */
#include "kinds/PushButtonObjects.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "graphics/XmlImage.h"
#include "mosaic/UserInfo.h"
#include "rooms/EffectBackHint.h"
#include "scene/ObjectSpace.h"
#include "kinds/ImageChangerObjects.h"
#include "kinds/KindHelpers.h"

namespace {

// A picture with no name loads nothing, so a button may leave either picture out of its
// description.
void LoadButtonTexture(StaticImage& image)
{
    if (!image.mImageName.empty())
        image.SetImage(image.mImageName);
}

} // namespace

TObjectKind TLightCheckButtonObject::GetKind() const
{
    return 27;
}

void TLightCheckButtonObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    if (!element)
        return;
    XmlLoadStaticImage(mNormalImage, element->FirstChildElement("normal_image"), folder);
    XmlLoadStaticImage(mPushedImage, element->FirstChildElement("pushed_image"), folder);
    mPushed = XmlGetBool(element, "pushed", false);
    mUnpushTime = XmlGetFloat(element, "unpushtime", 0.0f);
}

void TLightCheckButtonObject::Start()
{
    mPushed = false;
}

bool TLightCheckButtonObject::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked)
        return false;
    // The hit is tested against the picture shown before the toggle, and only its drawn pixels
    // count, so a click on a transparent part is refused.
    if (!ShownImage().HitsDrawnPixel(event.x, event.y))
        return false;
    mPushed = !mPushed;
    // Only a push counts as a click; popping out uses no click stage.
    if (mPushed)
        TObject::OnMouseDown(event);
    // The click sound plays on both the push and the pop-out.
    if (!mSounds[kSoundClick].empty())
        if (TObjectSpace* root = GetRootSpace())
            root->PlaySpaceSound(mSounds[kSoundClick]);
    // The timer starts only on a push with a positive time; with the default time of 0 the button
    // stays pushed until clicked again or popped out by Start.
    if (mPushed && mUnpushTime > 0.0f)
        mUnpushTimer.StartUnit(mUnpushTime);
    return true;
}

bool TLightCheckButtonObject::Update(float dt)
{
    // When the timer runs out, the button pops out and runs the stage-0 after-event lists, as if
    // the player had released it.
    if (mUnpushTimer.mRunning && mUnpushTimer.Update(dt))
    {
        Start();
        RunAfterEventLists(0);
    }
    TObject::Update(dt);
    return false;
}

void TLightCheckButtonObject::Draw(float)
{
    DrawButton();
}

void TLightCheckButtonObject::DrawButton()
{
    // The parent alpha is ignored: the button always draws fully opaque.
    TObject::Draw(1.0f);
    ShownImage().Draw(1.0f);
}

void TLightCheckButtonObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadButtonTexture(mNormalImage);
    LoadButtonTexture(mPushedImage);
}

void TLightCheckButtonObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mNormalImage.ReleaseTexture();
    mPushedImage.ReleaseTexture();
}

bool TLightCheckButtonObject::ContainsPoint(int x, int y)
{
    // The whole drawn rectangle of the shown picture, transparent or not.
    return ShownImage().HitsDrawnPixel(x, y, 0);
}

TObjectKind TLCBResetOnUnlockObject::GetKind() const
{
    return 28;
}

void TLCBResetOnUnlockObject::Unlock()
{
    // The base Unlock is not called; the button is unlocked here and popped out.
    mLocked = false;
    Start();
}

TObjectKind TClickButtonObject::GetKind() const
{
    return 75;
}

void TClickButtonObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    if (!element)
        return;
    const TXmlElement* first = element->FirstChildElement("img");
    const TXmlElement* second = first ? first->NextSiblingElement("img") : nullptr;
    // Short of two pictures, the missing ones stay empty.
    if (!second)
        LOG("object %s: a click button needs two \"img\" pictures; the missing ones are empty", mName.c_str());
    XmlLoadStaticImage(mNormalImage, first, folder);
    XmlLoadStaticImage(mPressedImage, second, folder);
}

bool TClickButtonObject::OnMouseDown(const TObjectEvent& event)
{
    // Cleared first, so a press the base refuses leaves the normal picture shown.
    mPressed = false;
    if (!TObject::OnMouseDown(event))
        return false;
    mPressed = true;
    return true;
}

bool TClickButtonObject::OnMouseUp(const TObjectEvent& event)
{
    mPressed = false;
    return TObject::OnMouseUp(event);
}

bool TClickButtonObject::ContainsPoint(int x, int y)
{
    // The object's own area counts as a hit, and so does any drawn pixel of the shown picture
    // outside it.
    if (TObject::ContainsPoint(x, y))
        return true;
    return ShownImage().HitsDrawnPixel(x, y);
}

void TClickButtonObject::Draw(float)
{
    DrawButton();
}

void TClickButtonObject::DrawButton()
{
    TObject::Draw(1.0f);
    ShownImage().Draw(1.0f);
}

void TClickButtonObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadButtonTexture(mNormalImage);
    LoadButtonTexture(mPressedImage);
}

void TClickButtonObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mNormalImage.ReleaseTexture();
    mPressedImage.ReleaseTexture();
}

TObjectKind TButtonSequenceControlObject::GetKind() const
{
    return 17;
}

void TButtonSequenceControlObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mRightSequence.clear();
    SplitString(XmlGetString(element, "right_seq", "").c_str(), ',', mRightSequence);
    mUnlockTime = XmlGetFloat(element, "unlock_time", 0.5f);
    mHintKey = XmlGetString(element, "ehint", "");
    mWrongSound = XmlGetString(element, "wrongsound", "");
    mGameStateKey = XmlGetString(element, "hasgamestate", "");
}

bool TButtonSequenceControlObject::IsSequenceRight() const
{
    // Without a game-state key, the names must match exactly in count and order. For example,
    // right_seq "a,b,c" accepts only presses of a, then b, then c. With a key, order is ignored:
    // every child must be pressed and the user info must hold the key paired with "true".
    if (mGameStateKey.empty())
        return mPressedNames == mRightSequence;
    return mPressedNames.size() == mChildren.size() && TUserInfo::Instance()->HasPair(mGameStateKey, "true");
}

bool TButtonSequenceControlObject::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked || !mVisible)
        return false;
    // The base press handling runs before the children are tried, even when no child takes the
    // press.
    TObject::OnMouseDown(event);
    TObject* pressed = nullptr;
    for (TObject* child : mChildren)
        if (child->OnMouseDown(event))
        {
            pressed = child;
            break;
        }
    if (!pressed)
        return false;
    mPressedNames.push_back(pressed->mName);
    // Locking the pressed child keeps it from being pressed twice; the lock also marks the end of
    // a round.
    pressed->Lock();
    if (IsSequenceRight())
    {
        // On success the children stay locked and no reset timer runs.
        RunAfterEventLists(0);
        return true;
    }
    for (const TObject* child : mChildren)
        if (!child->IsLocked())
            return true;
    // Every button was pressed, in a wrong order.
    ShowTip(mHintKey, 0.0f);
    PlayKindSound(mWrongSound);
    // With an unlock time of 0 or less, a wrong round leaves every child locked until Unlock is
    // called.
    if (mUnlockTime > 0.0f)
    {
        mWrongTimer.mDuration = mUnlockTime;
        mWrongTimer.mElapsed = 0.0f;
        mWrongTimer.mActive = true;
    }
    return true;
}

bool TButtonSequenceControlObject::Update(float dt)
{
    TObject::Update(dt);
    if (mWrongTimer.mActive)
    {
        mWrongTimer.mElapsed += dt;
        // Elapsed time is compared with mUnlockTime, the same value copied into mDuration when the
        // timer started.
        if (mWrongTimer.mElapsed >= mUnlockTime)
        {
            mWrongTimer.mActive = false;
            // The children are unlocked and the presses forgotten. The click stage then returns to
            // 0, and ClickAction runs with an empty event.
            ResetSequence();
            mClickStage = 0;
            ClickAction(TObjectEvent{});
        }
    }
    return false;
}

void TButtonSequenceControlObject::ResetSequence()
{
    for (TObject* child : mChildren)
        child->Unlock();
    mPressedNames.clear();
}

void TButtonSequenceControlObject::Unlock()
{
    mLocked = false;
    ResetSequence();
}

bool TButtonSequenceControlObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    TObject* taker = nullptr;
    // Children are offered the move first, and only the first child that takes it is recorded.
    for (TObject* child : mChildren)
        if (child->OnMouseMove(event, hoverTaken))
        {
            taker = child;
            break;
        }
    const bool own = TObject::OnMouseMove(event, hoverTaken);
    // Set after the control's own hit test, which clears it.
    mLastHitChild = taker;
    return own || taker;
}

bool TButtonSequenceControlObject::ContainsPoint(int x, int y)
{
    for (TObject* child : mChildren)
        if (child->ContainsPoint(x, y))
            return true;
    return TObject::ContainsPoint(x, y);
}

void TButtonSequenceControlObject::Draw(float)
{
    DrawControl();
}

void TButtonSequenceControlObject::DrawControl()
{
    // The base draw, children included, runs only while the control is visible.
    if (mVisible)
        TObject::Draw(1.0f);
}
