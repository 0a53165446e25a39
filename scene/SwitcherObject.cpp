/*
 * Reads a switcher's settings from XML and keeps its frame counters, delay timer and crossfade
 * value running, while Update places the object at the point listed for its current frame.
 * Activate, a click and showing each reach StartSwitch, which either starts a crossfade or steps
 * the next frame at once. The frame pictures in mFrameImages are owned here and deleted on Clear
 * and on destruction.
 */
#include "scene/SwitcherObject.h"

#include "app/StringUtils.h"
#include "graphics/StaticImage.h"

#include <cmath>
#include <cstdio>

TSwitcherObject::TSwitcherObject() = default;

TSwitcherObject::~TSwitcherObject()
{
    DeleteFrameImages();
}

void TSwitcherObject::DeleteFrameImages()
{
    for (StaticImage* image : mFrameImages)
        delete image;
    mFrameImages.clear();
}

TObjectKind TSwitcherObject::GetKind() const
{
    return 2;
}

void TSwitcherObject::Clear()
{
    DeleteFrameImages();
    TObject::Clear();
}

void TSwitcherObject::ReleaseTextures()
{
    Clear();
}

void TSwitcherObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    mFrameNames.clear();
    XmlGetStringList(e, "names", ';', mFrameNames);
    // Current and next frame start equal, so nothing is pending right after loading.
    mCurrentFrame = mNextFrame = XmlGetInt(e, "startcadr", 0);
    mClickable = XmlGetBool(e, "onclick", false);
    mPositions.clear();
    std::vector<std::string> items;
    SplitString(XmlGetString(e, "poss", "").c_str(), ';', items);
    for (const std::string& item : items)
    {
        TIntPoint p;
        // Each item reads as "x,y", e.g. "10,20" gives (10,20); an item that does not give two
        // integers is skipped, which shifts every later point down one frame index.
        if (std::sscanf(item.c_str(), "%d,%d", &p.x, &p.y) == 2)
            mPositions.push_back(p);
    }
    mCrossfadeTime = XmlGetFloat(e, "speed", 0.0f);
    mDelay = XmlGetFloat(e, "delay", 0.0f);
    const std::string looped = XmlGetString(e, "animtype", "");
    // A missing animtype or "looped" gives 1; any other text gives 0.
    mLooped = looped.empty() || looped == "looped" ? 1 : 0;
    const std::string run = XmlGetString(e, "runtype", "");
    mRunMode = run.empty() || run == "run" ? 1 : 0;
    mSwitchOnShow = XmlGetBool(e, "activate", false);
}

void TSwitcherObject::StartSwitch()
{
    // The delay runs only in run mode 1, and its sign is dropped, so -0.5 and 0.5 both wait 0.5
    // seconds.
    if (mDelay != 0.0f && mRunMode == 1)
        mDelayTimer.StartUnit(std::fabs(mDelay));
    if (mCrossfadeTime != 0.0f)
    {
        // While a crossfade runs from 1 to 0, NextFrame is not called here.
        mCrossfade.Set(1.0f, 0.0f, std::fabs(mCrossfadeTime), true);
        mCrossfading = 1;
    }
    else
        NextFrame();
}

void TSwitcherObject::NextFrame()
{
    // Without frames there is no next one to step to.
    if (mFrameCount <= 0)
        return;
    ++mNextFrame;
    // With 3 frames and next frame 2: it becomes 3, then wraps to 0 when looped or stays at 2 when
    // not.
    if (mNextFrame >= mFrameCount)
        mNextFrame = mLooped ? 0 : mFrameCount - 1;
}

void TSwitcherObject::Activate(int, int, int)
{
    // Only Activate sets mSwitched, so a non-looped switcher answers one activation, and clicks
    // stop once it has switched.
    if (!mLooped && mSwitched)
        return;
    mSwitched = true;
    mClickDelayLeft = mClickDelay;
    StartSwitch();
}

void TSwitcherObject::OnClicked(int, int, int)
{
    if (mClickable && (mLooped || !mSwitched))
        StartSwitch();
}

void TSwitcherObject::OnShow()
{
    TObject::OnShow();
    if (mSwitchOnShow)
        StartSwitch();
}

bool TSwitcherObject::Update(float dt)
{
    mDelayTimer.Update(dt);
    if (mCrossfading && mCrossfade.Update(dt))
        mCrossfading = 0;
    // A frame with no listed point leaves the object where it is.
    if (mCurrentFrame >= 0 && size_t(mCurrentFrame) < mPositions.size())
    {
        const TIntPoint& p = mPositions[size_t(mCurrentFrame)];
        TObject::SetPosition(float(p.x), float(p.y), 1);
    }
    return false;
}

void TSwitcherObject::ResetKindState()
{
    // Restores the same values the field initialisers give.
    mCurrentFrame = 0;
    mNextFrame = 0;
    mFrameCount = 0;
    mLooped = 1;
    mRunMode = 1;
    mCrossfadeTime = 0.0f;
    mCrossfading = 0;
    mSwitched = false;
    mClickable = false;
    mDelay = 0.0f;
    mDelayTimer = IncValue();
    mSwitchOnShow = false;
}
