/*
 * Reads a tool from XML, giving image names their folder prefixes, keeping one hot spot and hand
 * point for the tool plus one per child part, and building sub-parts from "subtools". Collection
 * is counted in mPartsCollected, or read from per-sub-part flags once sub-parts exist. Take and
 * Apply play sounds and start registry effects, which Update advances and drops when they finish;
 * the power decays through mPower, and its end drops the take effect. LoadImages and ReleaseImages
 * pair up through mImagesLoaded and keep a count shared by all tools, and SaveState and LoadState
 * write and read the same fields in the same order.
 */
#include "scene/Tool.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "media/SoundManager.h"
#include "scene/ToolList.h"

#include <cmath>
#include <cstdint>

namespace {

// Puts the value at rest: from, current and target equal, finished and not running.
void ResetPower(IncValue& power, float value)
{
    power.mFrom = power.mCurrent = power.mTo = value;
    power.mElapsed = 0.0f;
    power.mFinished = true;
    power.mRunning = false;
}

void PlayNamed(const std::string& name)
{
    // An empty name or no sound manager plays nothing.
    if (!name.empty())
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PlaySound(name);
}

// The entry at index, the last one past the end, the first below 0.
template <typename T> const T* Clamped(const std::vector<T>& list, int32_t index)
{
    // Null only for an empty list; with 3 entries, index 5 gives the third and -1 the first.
    if (list.empty())
        return nullptr;
    if (index < 0)
        return &list.front();
    if (static_cast<size_t>(index) >= list.size())
        return &list.back();
    return &list[static_cast<size_t>(index)];
}

} // namespace

int32_t& LoadedToolCount()
{
    // One count for all tools, raised by LoadImages and lowered by ReleaseImages.
    static int32_t count = 0;
    return count;
}

TTool::TTool()
{
    ResetPower(mPower, 1.0f);
}

TTool::~TTool()
{
    ReleaseImages();
    ReleaseWindowImage();
}

int32_t TTool::GetKind() const
{
    return 0;
}

bool TTool::IsCompleted() const
{
    // A room tool counts as complete; with sub-parts, every flag must be set and the counter is
    // ignored.
    if (mRoomTool)
        return true;
    if (mSubParts.empty())
        return mPartsCollected >= mPartsNeeded;
    for (const auto& sub : mSubParts)
        if (!sub->mCollected)
            return false;
    return true;
}

bool TTool::IsCompletedByNextPart() const
{
    if (mRoomTool)
        return true;
    // Widened so that a count of INT32_MAX plus one cannot overflow; with 2 of 3 collected this is
    // true.
    if (mSubParts.empty())
        return int64_t(mPartsCollected) + 1 >= mPartsNeeded;
    return IsCompleted();
}

void TTool::Complete()
{
    // The sub-part flags are left as they are, so a tool with sub-parts still answers from its
    // flags.
    mPartsCollected = mPartsNeeded;
}

void TTool::Release()
{
    StopEffects();
    ResetPower(mPower, 0.0f);
}

void TTool::RestartTakeEffect()
{
    // The old effect goes first, so with no name, or when Make returns null, the tool is left
    // without one.
    mTakeEffect.reset();
    if (mTakeEffectName.empty())
        return;
    mTakeEffect = TEffectRegistry::Make(mTakeEffectName);
    if (mTakeEffect)
        mTakeEffect->Start();
}

void TTool::Take()
{
    PlayNamed(mTakeSound);
    mUseState = 2;
    RestartTakeEffect();
}

void TTool::Apply(int, int, int)
{
    mApplyEffect.reset();
    if (!mApplyEffectName.empty())
    {
        mApplyEffect = TEffectRegistry::Make(mApplyEffectName);
        if (mApplyEffect)
            mApplyEffect->Start();
    }
    // Sets the use state back to idle after a Take.
    PlayNamed(mApplySound);
    mUseState = 0;
    LogDebug(TLogger::Instance(), "tool %s apply none", mId.c_str());
}

void TTool::AddPart(const std::string& name)
{
    // Only the first sub-part with that name is marked, but the count rises even when none
    // matches, and it stops at INT32_MAX.
    if (!name.empty())
        for (auto& sub : mSubParts)
            if (sub->mName == name)
            {
                sub->mCollected = true;
                break;
            }
    if (mPartsCollected < INT32_MAX)
        ++mPartsCollected;
}

void TTool::RemovePart(const std::string& name)
{
    // Clears only the flag; mPartsCollected is not lowered.
    if (name.empty())
        return;
    for (auto& sub : mSubParts)
        if (sub->mName == name)
        {
            sub->mCollected = false;
            break;
        }
}

void TTool::Update(float dt)
{
    // Power advances only when a power time is set; on the update where it returns true, the take
    // effect is dropped.
    if (mPowerTime != 0.0f && mPower.Update(dt))
        mTakeEffect.reset();
    for (auto* effect : {&mTakeEffect, &mApplyEffect})
        if (*effect)
        {
            (*effect)->Update(dt);
            // Each effect is destroyed on the update that reports it finished.
            if ((*effect)->IsFinished())
                effect->reset();
        }
}

void TTool::StopEffects()
{
    mTakeEffect.reset();
    mApplyEffect.reset();
}

void TTool::DrawEffectsFront(float, float, float, float alpha)
{
    if (mTakeEffect)
        mTakeEffect->Draw(alpha);
    if (mApplyEffect)
        mApplyEffect->Draw(alpha);
}

void TTool::DrawEffectsBack(float, float, float, float) {}

void TTool::DrawExtra(float, float, float, float) {}

void TTool::SaveState(TBaseBuffer& buffer)
{
    buffer.WriteSection("tool" + mId);
    buffer.WriteByte(mReserved ? 1 : 0);
    buffer.WriteInt32(mCurrentPart);
    buffer.WriteInt32(mPartsCollected);
    buffer.WriteInt32(mMaxUses);
    buffer.WriteInt32(mCounter1);
    buffer.WriteInt32(mCounter2);
    // One byte per sub-part, so loading needs the same number of sub-parts from the description.
    for (const auto& sub : mSubParts)
        buffer.WriteByte(sub->mCollected ? 1 : 0);
}

void TTool::LoadState(TBaseBuffer& buffer)
{
    buffer.ReadSection("tool" + mId);
    mReserved = buffer.ReadByte() != 0;
    mCurrentPart = buffer.ReadInt32();
    mPartsCollected = buffer.ReadInt32();
    // A saved count below zero is replaced with 0 so that the part-image index stays valid.
    if (mPartsCollected < 0)
    {
        LOG("tool %s: saved parts count %d is below zero, read as none", mId.c_str(), mPartsCollected);
        mPartsCollected = 0;
    }
    mMaxUses = buffer.ReadInt32();
    mCounter1 = buffer.ReadInt32();
    mCounter2 = buffer.ReadInt32();
    for (auto& sub : mSubParts)
        sub->mCollected = buffer.ReadByte() != 0;
}

void TTool::LoadDescription(const TXmlElement* element)
{
    mId = XmlGetString(element, "id", "");
    mMaxUses = XmlGetInt(element, "maxclicks", 1);
    mAlwaysVisibleConnected = XmlGetBool(element, "alwaysvisibleconnected", false);
    mHideConnected = XmlGetBool(element, "hideconnected", true);
    mPartsNeeded = XmlGetInt(element, "parts", 1);
    mScaling = XmlGetBool(element, "scaling", true);
    ResetPower(mPower, XmlGetFloat(element, "power", 1.0f));
    mPower.mDuration = std::fabs(mPower.mDuration);
    mPowerTime = XmlGetFloat(element, "powertime", 0.0f);
    mTakeEffectName = XmlGetString(element, "effect", "");
    mApplyEffectName = XmlGetString(element, "effectapply", "");
    mReleaseTime = XmlGetFloat(element, "releasetime", 0.0f);
    mSpecial = XmlGetBool(element, "special", false);
    mParams[0] = XmlGetString(element, "param1", "");
    mParams[1] = XmlGetString(element, "param2", "");
    mParams[2] = XmlGetString(element, "param3", "");
    mWeight = XmlGetInt(element, "weight", 0);
    mLowestY = XmlGetInt(element, "miny", -10000);
    mLoadOnStart = XmlGetBool(element, "loadonstart", false);
    mApplySound = XmlGetString(element, "sound", "");
    mTakeSound = XmlGetString(element, "soundtake", "");
    // The six keys match the six room lists by index.
    static const char* const kRoomKeys[] = {"rtaa", "rtar", "roaa", "roar", "aoaa", "aoar"};
    for (size_t i = 0; i < mRoomLists.size(); ++i)
        XmlGetStringList(element, kRoomKeys[i], ',', mRoomLists[i]);

    std::string folder = XmlGetString(element, "folder", "");
    // For example, folder "axe" becomes "textures/tools/axe".
    if (!folder.empty())
        folder = "textures/tools/" + folder;
    const std::string img = XmlGetString(element, "img", "");
    // The img value is appended with no separator added, so folder "axe" and img "/big" give
    // "textures/tools/axe/big".
    mWindowImageName = img.empty() ? folder + "/wnd" : folder + img;

    XmlGetStringList(element, "imginv", ',', mInventoryImageNames);
    // Without "imginv" there is one default "/inv" name under the folder, or one empty name when
    // there is no folder.
    if (mInventoryImageNames.empty())
        mInventoryImageNames.push_back(folder.empty() ? std::string() : folder + "/inv");
    else
        for (std::string& name : mInventoryImageNames)
            name = folder + name;
    // Fly images fall back to "textures/" when no folder is given.
    const std::string flyPrefix = folder.empty() ? std::string("textures/") : folder;
    XmlGetStringList(element, "imgfly", ',', mFlyImageNames);
    for (std::string& name : mFlyImageNames)
        name = flyPrefix + name;
    // Entry 0 belongs to the tool itself; each child appends one, so part i sits at i + 1.
    mHotSpots.assign(1, TIntPoint{XmlGetInt(element, "hx", 0), XmlGetInt(element, "hy", 0)});
    mHandPoints.assign(1, TIntPoint{XmlGetInt(element, "handx", 0), XmlGetInt(element, "handy", 0)});

    std::vector<TXmlElement*> children;
    XmlGetChildren(element, "tool", children);
    mParts.clear();
    for (const TXmlElement* child : children)
    {
        auto part = std::make_unique<TToolPart>();
        part->mId = XmlGetString(child, "id", "");
        for (size_t i = 0; i < part->mParams.size(); ++i)
            part->mParams[i] = XmlGetString(child, ("param" + std::to_string(i + 1)).c_str(), "");
        part->mImageName = XmlGetString(child, "img", "");
        if (!part->mImageName.empty())
            part->mImageName = "textures/" + part->mImageName;
        const std::string inv = XmlGetString(child, "imginv", "");
        // A child's images are appended after the tool's own, under "textures/" and not the
        // folder.
        if (!inv.empty())
            mInventoryImageNames.push_back("textures/" + inv);
        const std::string fly = XmlGetString(child, "imgfly", "");
        if (!fly.empty())
            mFlyImageNames.push_back("textures/" + fly);
        mHotSpots.push_back(TIntPoint{XmlGetInt(child, "hx", 0), XmlGetInt(child, "hy", 0)});
        mHandPoints.push_back(TIntPoint{XmlGetInt(child, "handx", 0), XmlGetInt(child, "handy", 0)});
        mParts.push_back(std::move(part));
    }
    // Image slots match the name lists here, because LoadImages indexes the names by the slots.
    mFlyImages.resize(mFlyImageNames.size());
    mInventoryImages.resize(mInventoryImageNames.size());
    mAppearanceIndex = 0;

    mRoomAttribute = XmlGetString(element, "room", "");
    XmlGetStringList(element, "tool", ',', mConnectedTools);
    // One flag per connected tool, all starting false.
    mConnectedFlags.assign(mConnectedTools.size(), false);
    mSubPartDrawing = XmlGetInt(element, "subpurtsdraw", 0);

    mSubParts.clear();
    std::vector<std::string> entries;
    SplitString(XmlGetString(element, "subtools", "").c_str(), ';', entries);
    std::vector<std::string> items;
    for (const std::string& entry : entries)
    {
        SplitString(entry.c_str(), ',', items);
        // Each entry must be "name,first,second", e.g. "key,a,b"; entries with any other count are
        // skipped.
        if (items.size() != 3)
            continue;
        auto sub = std::make_unique<TToolSubPart>();
        sub->mName = items[0];
        sub->mFirstImage.mImageName = flyPrefix + items[1];
        sub->mSecondImage.mImageName = flyPrefix + items[2];
        mSubParts.push_back(std::move(sub));
    }
}

int32_t TTool::ClampY(int32_t y) const
{
    // A y above mLowestY passes through; a lower one is raised to it (default -10000).
    return y < mLowestY ? mLowestY : y;
}

void TTool::LoadImages()
{
    // The guard keeps repeated loads from counting the tool twice.
    if (mImagesLoaded)
        return;
    for (size_t i = 0; i < mFlyImages.size(); ++i)
        mFlyImages[i].SetImage(mFlyImageNames[i]);
    for (size_t i = 0; i < mInventoryImages.size(); ++i)
        mInventoryImages[i].SetImage(mInventoryImageNames[i]);
    for (auto& part : mParts)
        part->mImage.SetImage(part->mImageName);
    for (auto& sub : mSubParts)
    {
        sub->mFirstImage.SetImage(sub->mFirstImage.mImageName);
        sub->mSecondImage.SetImage(sub->mSecondImage.mImageName);
    }
    ++LoadedToolCount();
    mImagesLoaded = true;
}

void TTool::ReleaseImages()
{
    if (!mImagesLoaded)
        return;
    for (StaticImage& image : mFlyImages)
        image.ReleaseTexture();
    for (StaticImage& image : mInventoryImages)
        image.ReleaseTexture();
    for (auto& part : mParts)
        part->mImage.ReleaseTexture();
    for (auto& sub : mSubParts)
    {
        sub->mFirstImage.ReleaseTexture();
        sub->mSecondImage.ReleaseTexture();
    }
    --LoadedToolCount();
    mImagesLoaded = false;
}

void TTool::LoadWindowImage()
{
    if (!mWindowImageName.empty())
        mWindowImage.SetImage(mWindowImageName);
}

void TTool::ReleaseWindowImage()
{
    if (!mWindowImageName.empty())
        mWindowImage.ReleaseTexture();
}

std::string TTool::GetCurrentPartName() const
{
    // A reserved tool, or one without parts, answers its own id; mCurrentPart is clamped into the
    // parts.
    if (!mParts.empty() && !mReserved)
    {
        const auto* part = Clamped(mParts, mCurrentPart);
        return (*part)->mId;
    }
    return mId;
}

TIntPoint TTool::GetCurrentHandPoint() const
{
    // Each list holds the tool's own entry and one per part, which need not
    // match the fly images: the index is kept within the list itself.
    if (!mFlyImageNames.empty() && !mReserved)
    {
        // For 3 fly names and index 7 the index becomes 2; a negative index turns huge when cast,
        // so it also becomes the last one.
        int32_t index = mAppearanceIndex;
        if (static_cast<size_t>(index) >= mFlyImageNames.size())
            index = static_cast<int32_t>(mFlyImageNames.size()) - 1;
        if (const TIntPoint* point = Clamped(mHandPoints, index))
            return *point;
    }
    // Reserved, without fly images, or with no points: the first point, or the origin.
    return mHandPoints.empty() ? TIntPoint{} : mHandPoints.front();
}

TIntPoint TTool::GetCurrentHotSpot() const
{
    if (!mFlyImageNames.empty() && !mReserved)
    {
        int32_t index = mAppearanceIndex;
        if (static_cast<size_t>(index) >= mFlyImageNames.size())
            index = static_cast<int32_t>(mFlyImageNames.size()) - 1;
        if (const TIntPoint* point = Clamped(mHotSpots, index))
            return *point;
    }
    return mHotSpots.empty() ? TIntPoint{} : mHotSpots.front();
}

StaticImage* TTool::GetShapeImage()
{
    return GetCurrentImage();
}

StaticImage* TTool::GetCurrentImage()
{
    // Falls back to the part or inventory image when the appearance index lies outside the fly
    // images.
    if (!mFlyImageNames.empty() && mAppearanceIndex >= 0 &&
        static_cast<size_t>(mAppearanceIndex) < mFlyImages.size())
        return &mFlyImages[static_cast<size_t>(mAppearanceIndex)];
    return GetPartImage("");
}

StaticImage* TTool::GetPartImage(const std::string& name)
{
    // The sub-part path is tried only when a name is given or sub-parts exist.
    if (!name.empty() || !mSubParts.empty())
    {
        if (mSubPartDrawing != 0)
        {
            // Before the first part and past the last sub-part there is no
            // sub-part image: fall through to the inventory image.
            const int64_t index = int64_t(mPartsCollected) - 1;
            // With 2 parts collected this is sub-part 1's second image.
            if (index >= 0 && static_cast<uint64_t>(index) < mSubParts.size())
                return &mSubParts[static_cast<size_t>(index)]->mSecondImage;
        }
        else
        {
            for (auto& sub : mSubParts)
                if (sub->mName == name)
                    return &sub->mSecondImage;
        }
    }
    if (mInventoryImages.empty())
        return nullptr;
    // With 0 collected, or more than there are images, the first inventory image is used.
    const int64_t index = int64_t(mPartsCollected) - 1;
    if (index >= 0 && static_cast<uint64_t>(index) < mInventoryImages.size())
        return &mInventoryImages[static_cast<size_t>(index)];
    return &mInventoryImages.front();
}

void TTool::StartPower(float power)
{
    mPower.mElapsed = 0.0f;
    mPower.mDuration = std::fabs(mPowerTime);
    // A positive power runs down from it to 0 over |powertime|; zero or less runs from 0 to it,
    // and zero is finished at once when mFinishIfEqual is set.
    if (power > 0.0f)
    {
        mPower.mFrom = mPower.mCurrent = power;
        mPower.mTo = 0.0f;
        mPower.mFinished = false;
        mPower.mRunning = true;
    }
    else
    {
        mPower.mFrom = mPower.mCurrent = 0.0f;
        mPower.mTo = power;
        const bool done = power == 0.0f && mPower.mFinishIfEqual;
        mPower.mFinished = done;
        mPower.mRunning = !done;
    }
    // Each new power start restarts the take effect.
    if (!mTakeEffectName.empty())
        RestartTakeEffect();
}
