/*
 * Object kinds driven by counts and timers: a counter that goes on after a set number of
 * activations, a timer that runs its next click stage after a delay, a sequence that shows its
 * children one at a time with pauses, a score frame whose countdown ticks a clock sound, and a
 * sound played after each delay in a list. Each reads its settings from the description and
 * advances in Update, Activate or a timer callback. Kinds with running state save it after the
 * base object's record and load it back in the same order.
 */
#include "kinds/CounterObjects.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "rooms/GameSoundPlayer.h"
#include "scene/ObjectSpace.h"
#include "scene/ReactionLists.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kClockTicking = "clockticking";


} // namespace

TObjectKind TActivateCounter::GetKind() const
{
    return 48;
}

void TActivateCounter::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mCount = XmlGetInt(element, "count", 1);
}

void TActivateCounter::Activate(int, int, int)
{
    // Later activations drive the count below 0 to no effect; it stops at
    // the bottom of its range.
    const bool completes = mCount == 1;
    if (mCount > INT32_MIN)
        --mCount;
    // Only the activation that took the count from 1 to 0 goes on: a count of 3 completes on the
    // third activation, and one read as 0 or less never does.
    if (!completes)
        return;
    RunAfterEventLists(0);
    GiveToolRecord(0, mToolRecords);
}

void TActivateCounter::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // Read after the base record, in the order SaveState writes it.
    mCount = buffer.ReadInt32();
}

void TActivateCounter::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mCount);
}

void TTimerObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mTime = XmlGetFloat(element, "time", 0.0f);
    mMaxActive = XmlGetInt(element, "maxactive", 1);
}

void TTimerObject::ResetKindState()
{
    // Clears the running state and the description's settings alike: time falls to 0 and maxactive
    // to 1 until the description is read again.
    mActive = false;
    mTime = 0.0f;
    mElapsed = 0.0f;
    mActivations = 0;
    mMaxActive = 1;
}

void TTimerObject::Activate(int stage, int x, int y)
{
    // The countdown goes on from the time already run.
    TObject::Activate(stage, x, y);
}

bool TTimerObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive)
        return false;
    // Time counts only while active; for example, a time of 2 with updates of 0.5 fires on the
    // fourth update.
    mElapsed += dt;
    // With no click stage left the timer stays active and does nothing more.
    if (mElapsed >= mTime && AdvanceStageIndex(mClickStage, mMaxClicks))
    {
        // Cleared before the click, so a click action that sets the timer active again leaves it
        // active.
        mElapsed = 0.0f;
        mActive = false;
        // An empty event: no tool, point (0, 0).
        ClickAction(TObjectEvent{});
        GiveToolRecord(0, mToolRecords);
    }
    return false;
}

// A timer has no pictures to load or free.
void TTimerObject::LoadTextures() {}

void TTimerObject::ReleaseTextures() {}

void TTimerObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // Active flag, elapsed time and activation count, in SaveState's order; time and maxactive
    // come from the description only.
    mActive = buffer.ReadByte() != 0;
    mElapsed = buffer.ReadFloat();
    mActivations = buffer.ReadInt32();
}

void TTimerObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteByte(mActive ? 1 : 0);
    buffer.WriteFloat(mElapsed);
    buffer.WriteInt32(mActivations);
}

void TShowSequenceObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mShowTime = XmlGetFloat(element, "showtime", 1.0f);
    mDelayTime = XmlGetFloat(element, "delaytime", 0.5f);
    mCount = XmlGetInt(element, "count", 1);
    mStartActive = XmlGetBool(element, "active", false);
    // A sequence marked active starts here, before its children exist; LinkChildren shows its
    // current child once they do.
    if (mStartActive)
        ActivateDefault();
}

void TShowSequenceObject::LinkChildren()
{
    // A sequence started by its description began before its children were
    // read: the showing it is in now applies to them as well.
    if (mPhase == kShowing)
        ShowChild(mIndex);
}

void TShowSequenceObject::ActivateDefault()
{
    // A locked sequence does not restart.
    if (mLocked)
        return;
    mPassesDone = 0;
    mIndex = 0;
    mPhase = kShowing;
    // The timer runs from 0 to 1 over the show time; a negative show time counts by its size.
    mPhaseTimer.Set(0.0f, 1.0f, std::fabs(mShowTime), true);
    ShowChild(0);
}

void TShowSequenceObject::ShowChild(int32_t index)
{
    // Sounds play only for an index naming a child; -1, or one past the last, hides every child
    // silently.
    if (index >= 0 && size_t(index) < mChildren.size())
        if (TObjectSpace* root = GetRootSpace())
            for (const std::string& name : mActivationSounds)
                root->PlaySpaceSound(name);
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->SetVisible(index >= 0 && size_t(index) == i);
}

bool TShowSequenceObject::Update(float dt)
{
    if (mPhase == kShowing && mPhaseTimer.mRunning && mPhaseTimer.Update(dt))
    {
        // End of a showing: all children hide for the delay.
        ShowChild(-1);
        mPhaseTimer.Set(0.0f, 1.0f, std::fabs(mDelayTime), true);
        mPhase = kPausing;
    }
    if (mPhase == kPausing && mPhaseTimer.mRunning && mPhaseTimer.Update(dt))
    {
        ++mIndex;
        ShowChild(mIndex);
        // Past the last child a pass is done: with count 2 and three children the sequence stops
        // after the third child's pause in the second pass, with all children hidden; count -1
        // repeats for ever.
        if (size_t(mIndex) >= mChildren.size())
        {
            ++mPassesDone;
            mIndex = 0;
            if (mCount != -1 && mPassesDone >= mCount)
                mPhase = kStopped;
            else
                ShowChild(0);
        }
        if (mPhase != kStopped)
        {
            mPhase = kShowing;
            mPhaseTimer.StartUnit(mShowTime);
        }
    }
    TObject::Update(dt);
    return false;
}

TDoubleHOCadrObject::TDoubleHOCadrObject()
{
    mActive = true;
    mLoops = 1;
}

TObjectKind TDoubleHOCadrObject::GetKind() const
{
    return 69;
}

void TDoubleHOCadrObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TCadrObject::LoadDescription(element, folder);
    mTime = XmlGetFloat(element, "time", 0.0f);
    if (mTime < 0.0f)
    {
        LOG("doublescorecounter %s: time %g is below 0; the countdown does not run", mName.c_str(), double(mTime));
        mTime = 0.0f;
    }
}

void TDoubleHOCadrObject::Activate(int stage, int x, int y)
{
    TCadrObject::Activate(stage, x, y);
    // Each activation restarts the countdown from the full time; a time of 0 leaves it stopped.
    mRemaining = mTime;
}

void TDoubleHOCadrObject::Deactivate(int stage, int x, int y)
{
    TCadrObject::Deactivate(stage, x, y);
    mRemaining = 0.0f;
    // Stopping the tick here keeps the clock sound from outliving an ended countdown.
    SpaceSounds()->StopSound(kClockTicking);
}

bool TDoubleHOCadrObject::IsActive() const
{
    // Active means time remains, whatever the base object's flag says.
    return mRemaining > 0.0f;
}

bool TDoubleHOCadrObject::Update(float dt)
{
    // A stopped countdown skips the base update as well.
    if (mRemaining == 0.0f)
        return false;
    TCadrObject::Update(dt);
    // A countdown below 0 (a damaged save) ends here instead of ticking for ever.
    mRemaining = std::max(0.0f, mRemaining - dt);
    TSpaceSoundSystem* sounds = SpaceSounds();
    // The clock ticks while the countdown runs and falls silent with it.
    if (mRemaining == 0.0f)
        sounds->StopSound(kClockTicking);
    else if (!sounds->IsSoundPlaying(kClockTicking))
        sounds->PlaySound(kClockTicking);
    return false;
}

void TDoubleHOCadrObject::Draw(float)
{
    // Drawn only while the countdown runs and the object is visible.
    if (mRemaining == 0.0f || !mVisible)
        return;
    TObject::Draw(1.0f);
    if (mCadr)
        mCadr->Draw(mAlpha);
}

void TDoubleHOCadrObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // The record always holds an image's state: without an image a throwaway one reads it, so the
    // countdown after it is read from the right place.
    if (mCadr)
        mCadr->LoadState(buffer);
    else
    {
        TCadrImage unused;
        unused.LoadState(buffer);
    }
    mRemaining = buffer.ReadFloat();
}

void TDoubleHOCadrObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    if (mCadr)
        mCadr->SaveState(buffer);
    else
        TCadrImage().SaveState(buffer);
    buffer.WriteFloat(mRemaining);
}

TDelayLoopsSoundObject::TDelayLoopsSoundObject()
{
    // The timer reports its end to OnTimerEnd.
    mTimer.mListener = this;
}

TObjectKind TDelayLoopsSoundObject::GetKind() const
{
    return 62;
}

void TDelayLoopsSoundObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mLoop = XmlGetInt(element, "loop", 1);
    mSound = XmlGetString(element, "sound", "");
    std::vector<std::string> items;
    XmlGetStringList(element, "delays", ',', items);
    mDelays.clear();
    for (const std::string& item : items)
        mDelays.push_back(float(std::atof(item.c_str())));
}

void TDelayLoopsSoundObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    Reset();
}

void TDelayLoopsSoundObject::StartNextDelay()
{
    // Callers keep mNextDelay below the list's size; the index moves on even for a delay that
    // starts nothing.
    const float delay = mDelays[mNextDelay++];
    // A delay of 0 or less starts nothing: the list stands still there.
    if (delay > 0.0f)
        mTimer.Start(delay);
}

void TDelayLoopsSoundObject::Reset()
{
    // Without delays there is nothing to start.
    if (mDelays.empty())
        return;
    mNextDelay = 0;
    StartNextDelay();
}

bool TDelayLoopsSoundObject::Update(float dt)
{
    TObject::Update(dt);
    mTimer.Update(dt);
    return false;
}

void TDelayLoopsSoundObject::OnTimerEnd()
{
    if (!mSound.empty())
        SpaceSounds()->PlaySound(mSound);
    // After the last delay a loop of -1 starts the list again, and the after-event lists run at
    // the end of every pass; with delays 1,2 the sound plays at 1 s, again 2 s later, then the
    // lists run.
    if (mNextDelay >= mDelays.size())
    {
        if (mLoop == -1)
            Reset();
        RunAfterEventLists(0);
        return;
    }
    StartNextDelay();
}
