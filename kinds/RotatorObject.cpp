/*
 * Spins the rotator's picture through timed rotation effects held in mEffects. Activate adds one
 * effect named "rotator" unless one is already running. Each Update advances the effects, and a
 * finished effect calls back OnRotationDone, which runs the stage-0 after-event lists. Saved state
 * records only whether a turn was running. A load that finds one pending completes at the next
 * Update instead of resuming the spin.
 */
#include "kinds/RotatorObject.h"

#include "app/BaseBuffer.h"
#include "app/MyMessageManager.h"
#include "graphics/XmlImage.h"

#include <cmath>

namespace {
// One full turn in radians; the target angle is mTurns times this.
constexpr float kFullTurn = 6.2831855f;
constexpr const char* kRotatorEffectName = "rotator";
} // namespace

TSimpleObject::~TSimpleObject() = default;

void TSimpleObject::Update(float) {}

TRotationEffect::TRotationEffect(float targetAngle, float time, StaticImage* picture, const std::string& name,
                                 TRotationEffectListener* listener)
    : mPicture(picture), mRotationListener(listener)
{
    mName = name;
    // The spin starts from the picture's current angle. The time is taken as an absolute value, so
    // the default of -1 runs as 1.
    mAngle.Set(picture ? picture->GetAngle() : 0.0f, targetAngle, std::fabs(time), true);
}

void TRotationEffect::Update(float dt)
{
    if (mFinished)
        return;
    mAngle.Update(dt);
    if (mPicture)
        mPicture->SetAngle(mAngle.mCurrent);
    if (!mAngle.mFinished)
        return;
    mFinished = true;
    // The message and the listener call happen once, on the update where the angle reaches its
    // target; later updates return early.
    if (!mMessageName.empty())
        TMyMessageManager::Instance()->Post(mMessageName, 0.0f);
    if (mRotationListener)
        mRotationListener->OnRotationDone(mName);
}

TRotatorObject::~TRotatorObject() = default;

TObjectKind TRotatorObject::GetKind() const
{
    return 46;
}

void TRotatorObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    ClearEffects();
    mCompletionPending = false;
    mTurns = XmlGetFloat(element, "turns", 0.0f);
    mTime = XmlGetFloat(element, "time", -1.0f);
    // Without an img element the picture stays empty; the turn still runs
    // and completes.
    mPicture = StaticImage();
    // A missing element passes null to the loader, so the picture stays reset.
    XmlLoadStaticImage(mPicture, element ? element->FirstChildElement("img") : nullptr, folder);
}

void TRotatorObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // A second activation during a turn is ignored rather than queued or restarted.
    if (FindEffect(kRotatorEffectName))
        return;
    // For example, turns 1.5 from angle 0 gives a target near 9.42 radians.
    mEffects.push_back(std::make_unique<TRotationEffect>(mPicture.GetAngle() + mTurns * kFullTurn, mTime, &mPicture,
                                                         kRotatorEffectName, this));
}

TRotationEffect* TRotatorObject::FindEffect(const std::string& name) const
{
    for (const auto& effect : mEffects)
        if (effect->mName == name)
            return effect.get();
    return nullptr;
}

void TRotatorObject::UpdateEffects(float dt)
{
    // A listener may start another effect: walk a copy of the list.
    std::vector<TRotationEffect*> running;
    for (const auto& effect : mEffects)
        running.push_back(effect.get());
    for (TRotationEffect* effect : running)
        effect->Update(dt);
    // Finished effects are removed only after every effect has been updated.
    std::erase_if(mEffects, [](const std::unique_ptr<TRotationEffect>& effect) { return effect->mFinished; });
}

void TRotatorObject::ClearEffects()
{
    mEffects.clear();
}

bool TRotatorObject::Update(float dt)
{
    TObject::Update(dt);
    UpdateEffects(dt);
    if (mCompletionPending)
    {
        mCompletionPending = false;
        // Completes a turn that was running when the state was saved.
        RunAfterEventLists(0);
    }
    return false;
}

void TRotatorObject::OnRotationDone(const std::string&)
{
    RunAfterEventLists(0);
}

void TRotatorObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    mPicture.Draw(1.0f);
}

void TRotatorObject::LoadTextures()
{
    TObject::LoadTextures();
    mPicture.SetImage(mPicture.mImageName);
}

void TRotatorObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mPicture.ReleaseTexture();
}

void TRotatorObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // Only a running flag is saved, not the angle reached.
    buffer.WriteByte(FindEffect(kRotatorEffectName) ? 1 : 0);
}

void TRotatorObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mCompletionPending = buffer.ReadByte() != 0;
}
