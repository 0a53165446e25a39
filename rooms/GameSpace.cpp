/*
 * Implements the game space: top-level objects read from XML, effectors bound to them by name,
 * owned hint effects deleted once finished, on-demand resources, and a host that receives every
 * list action. Loading runs ReadDescription, then ReadObjects (which records each object's
 * effector key), then ReadEffectors (which clones effectors several objects share), then
 * BindEffectors. Each frame Update moves the space along its tweens, runs the show effector,
 * optionally the objects, and the hint effects. Objects draw in list order, and input walks them
 * from last to first, so the topmost drawn object answers first.
 */
#include "rooms/GameSpace.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "app/Xml.h"
#include "platform/Random.h"
#include "rooms/SpaceRegistry.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"
#include "scene/ObjectFactory.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

// The player's request to show active zones, and the option that allows it; a room shows bounds
// only when both are set.
bool gShowActiveZones = false;
bool gActiveZonesOption = false;

TGameSpace::TGameSpace() = default;

TGameSpace::~TGameSpace()
{
    // Taken out of the registry before any of its members are freed.
    TSpaceRegistry::Remove(this);
    DeleteHintEffects();
    for (TEffector* effector : mEffectors)
        delete effector;
    mEffectors.clear();
    delete mShowEffector;
    mShowEffector = nullptr;
    // The sound streams are released by mName.
    UnloadSoundGroup();
    // Subclasses delete their objects in their own destructors; a plain
    // space owns them too.
    ReleaseObjects(true);
}

void TGameSpace::PlaySound(const std::string& name)
{
    // An empty name is skipped, so an unset sound key plays nothing.
    if (!name.empty())
        SpaceSounds()->PlaySound(name);
}

void TGameSpace::PlaySoundList()
{
    for (const std::string& name : mRunSounds)
        PlaySound(name);
}

void TGameSpace::Start() {}

const std::string& TGameSpace::GetSpaceName() const
{
    return mName;
}

TObjectSpace* TGameSpace::GetParentSpace() const
{
    return mParentSpace;
}

float TGameSpace::GetDrawOffsetX() const
{
    return mX;
}

float TGameSpace::GetDrawOffsetY() const
{
    return mY;
}

void TGameSpace::PlaySpaceSound(const std::string& name)
{
    PlaySound(name);
}

int TGameSpace::GetKind() const
{
    return 0;
}

bool TGameSpace::IsKind(int mask) const
{
    // Kinds act as bit masks here: kind 1 matches mask 1 or 3, and kind 0 matches no mask.
    return (mask & GetKind()) > 0;
}

void TGameSpace::Clear(bool deleteObjects)
{
    // Run state is reset always; the objects and effectors go only when deleteObjects is set.
    mTime = 0.0f;
    mMiniGameClosed = false;
    mFlag22 = false;
    mEffectorKeys.clear();
    if (!deleteObjects)
        return;
    for (TEffector* effector : mEffectors)
        delete effector;
    mEffectors.clear();
    for (TObject* object : mObjects)
        delete object;
    mObjects.clear();
    // The saved order held pointers to the objects just deleted, so it is dropped as well.
    ForgetSavedObjectOrder();
    mPressedObject = nullptr;
}

void TGameSpace::ReleaseObjects(bool deleteObjects)
{
    // Every object is cleared, but only those marked mDeletedWithSpace are deleted; the rest are
    // just dropped from the list.
    for (TObject* object : mObjects)
        object->Clear();
    if (deleteObjects)
        for (TObject* object : mObjects)
            if (object->mDeletedWithSpace)
                delete object;
    mObjects.clear();
    ForgetSavedObjectOrder();
    mPressedObject = nullptr;
}

void TGameSpace::KeepSavedObjectOrder()
{
    // The first snapshot is kept: a second call before Restore or Forget does not overwrite it.
    if (mSavedObjectsKept)
        return;
    mSavedObjects = mObjects;
    mSavedObjectsKept = true;
}

void TGameSpace::RestoreSavedObjectOrder()
{
    if (!mSavedObjectsKept)
        return;
    // The saved list replaces the current one whole, so objects added since the snapshot leave the
    // list.
    mObjects = std::move(mSavedObjects);
    ForgetSavedObjectOrder();
}

void TGameSpace::ForgetSavedObjectOrder()
{
    mSavedObjects.clear();
    mSavedObjectsKept = false;
}

void TGameSpace::UnloadResources()
{
    // Timed in milliseconds for the log only.
    const uint32_t start = SDL_GetTicks();
    UnloadTextures();
    StopRunSounds();
    UnloadSoundGroup();
    LOG("unloadresource %s time  = %d", mName.c_str(), int(SDL_GetTicks() - start));
}

void TGameSpace::LoadResources()
{
    const uint32_t start = SDL_GetTicks();
    LoadTextures();
    LoadSoundGroup();
    LOG("loadresource %s time  = %d", mName.c_str(), int(SDL_GetTicks() - start));
}

void TGameSpace::Load(const std::string&) {}

void TGameSpace::ReadDescription(const TXmlElement* element)
{
    if (!element)
        return;
    mName = XmlGetString(element, "name", "");
    mFolder = XmlGetString(element, "folder", "");
    mRules = XmlGetString(element, "rules", "");
    // These keys default to the current value, so a description without them keeps the earlier
    // setting; name, folder and rules reset to empty.
    mHelpFontName = XmlGetString(element, "helpfontname", mHelpFontName);
    mResetButtonAllowed = XmlGetBool(element, "resetbtnavalible", mResetButtonAllowed);
    int clip[4] = {0, 0, 0, 0};
    // Without a readable cliprect the clip rectangle keeps its value.
    if (XmlGetIntQuad(clip, ".", element, "cliprect"))
        mClipRect = {clip[0], clip[1], clip[2], clip[3]};
    mVirtualWidth = XmlGetInt(element, "virtualwidth", 0);
    mVirtualHeight = XmlGetInt(element, "virtualheight", 0);
    mShowSound = XmlGetString(element, "showsound", "");
    mHideSound = XmlGetString(element, "hidesound", "");
    mRectX = XmlGetInt(element, "x", 0);
    mRectY = XmlGetInt(element, "y", 0);
    mRectW = XmlGetInt(element, "w", 0);
    mRectH = XmlGetInt(element, "h", 0);
    mCanBeOpened = XmlGetBool(element, "canbeopened", mCanBeOpened);
    mCanShowBackHint = XmlGetBool(element, "canshowbackhint", mCanShowBackHint);
    ReadStateLists(element);
    ReadMusic(element);
}

void TGameSpace::ReadMusic(const TXmlElement* element)
{
    // Music starts on show by default unless the file says otherwise, and the previous music stops
    // by default.
    mStartMusicNow = XmlGetBool(element, "StartMusicNow", true);
    mMusicAfterShowCount = XmlGetInt(element, "AnywayStartMusicAfterShowCount", 0);
    mStopPrevMusic = XmlGetBool(element, "StopPrevMusic", true);
    mMusic.clear();
    XmlGetStringList(element, "music", ',', mMusic);
    // An empty list also turns StartMusicNow off, so on show only the show count can start music,
    // and there is none to start.
    if (mMusic.empty())
        mStartMusicNow = false;
}

bool TGameSpace::LoadDescriptionFile(const std::string& fileName)
{
    mDescriptionFile = fileName;
    // A document of its own: the object loaders use the shared slot.
    TXmlDocument* document = nullptr;
    // XmlLoadDocument fills document; it is deleted on both paths, since only two strings are
    // kept.
    const TXmlElement* root = XmlLoadDocument(fileName, document);
    if (!root)
    {
        delete document;
        return false;
    }
    const TXmlElement* common = root->FirstChildElement("Common");
    mFolder = XmlGetString(common, "folder", "");
    const std::string name = XmlGetString(common, "name", "");
    // A nameless space is named by a random number written in decimal.
    mName = name.empty() ? std::to_string(orv::Rand() % 2147483647) : name;
    delete document;
    return true;
}

void TGameSpace::ReadObjects(const TXmlElement* element, TObject* parent)
{
    if (!element)
        return;
    for (const TXmlElement* child = element->FirstChildElement("object"); child;
         child = child->NextSiblingElement("object"))
    {
        const std::string type = XmlGetString(child, "type", "");
        TObjectFactory* factory = TObjectFactory::Existing();
        // Without a factory every element becomes a plain TObject; when a factory returns null,
        // the element and its children are skipped.
        TObject* object = factory ? factory->Create(type) : new TObject();
        if (!object)
            continue;
        object->mOwnerSpace = this;
        object->mType = type;
        object->mFullNameCache = object->GetFullName();
        object->LoadDescription(child, mFolder);
        // The address of each object's effector name is stored, nested objects included, so
        // ReadEffectors can rename it in place; the objects must outlive that call.
        mEffectorKeys.push_back(&object->mEffectorName);
        if (parent)
        {
            // A child goes to its parent, not to mObjects, so only top-level objects are walked by
            // the space's loops.
            parent->AddChild(object);
            object->mParentObject = parent;
        }
        else
        {
            mObjects.push_back(object);
        }
        // An object's children are read after it is placed, then linked.
        ReadObjects(child, object);
        object->LinkChildren();
    }
}

void TGameSpace::ReadEffectors(const TXmlElement* element)
{
    if (!element)
        return;
    std::vector<std::string*> keys;
    CollectEffectorKeys(keys);
    for (const TXmlElement* child = element->FirstChildElement("effector"); child;
         child = child->NextSiblingElement("effector"))
    {
        const std::string type = XmlGetString(child, "type", "");
        TEffector* effector = nullptr;
        if (TEffectorsFactory* factory = TEffectorsFactory::Existing())
            effector = factory->Create(type);
        else
            effector = TBaseEffectorsFactory().Create(type);
        if (!effector)
            continue;
        effector->LoadDescription(child);
        // k objects naming one effector: the first k - 1 get copies named
        // "_k" down to "_2", the last keeps the effector itself.
        int named = 0;
        if (!effector->mName.empty())
            for (const std::string* key : keys)
                named += *key == effector->mName ? 1 : 0;
        // Example: three objects name "door", so named is 3. Pass 3 renames the first matching key
        // to "door_3", pass 2 the next to "door_2", and the third keeps "door" with the original
        // effector.
        for (; named > 1; --named)
        {
            for (std::string* key : keys)
            {
                if (*key != effector->mName)
                    continue;
                TEffector* copy = effector->Clone();
                // When a type cannot clone, no copy is made, and the objects left keep the shared
                // name.
                if (!copy)
                    break;
                copy->mName = effector->mName + "_" + std::to_string(named);
                *key = copy->mName;
                mEffectors.push_back(copy);
                break;
            }
        }
        mEffectors.push_back(effector);
    }
}

void TGameSpace::CollectEffectorKeys(std::vector<std::string*>& keys) const
{
    keys.insert(keys.end(), mEffectorKeys.begin(), mEffectorKeys.end());
}

void TGameSpace::BindEffectors()
{
    // Through GetEffector: a pocket's objects take their room's effectors.
    // A nameless effector would match every object without an "effector"
    // key, so it binds to none.
    const int count = GetEffectorCount();
    // Every named effector is offered to every top-level object; AttachEffector decides which ones
    // it takes.
    for (TObject* object : mObjects)
        for (int i = 0; i < count; ++i)
            if (TEffector* effector = GetEffector(i); effector && !effector->mName.empty())
                object->AttachEffector(effector);
}

void TGameSpace::OnLoaded() {}

bool TGameSpace::Update(float dt)
{
    // The draw offset follows the two tweens each frame.
    mTweenX.Update(dt);
    mTweenY.Update(dt);
    mX = mTweenX.mCurrent;
    mY = mTweenY.mCurrent;
    if (mShowEffector)
        mShowEffector->Update(dt);
    if (mUpdateObjects)
        for (TObject* object : mObjects)
            object->Update(dt);
    // Finished hint effects are deleted and erased here, so anything that holds one must check it
    // is still in this list before using it.
    for (auto it = mHintEffects.begin(); it != mHintEffects.end();)
    {
        (*it)->Update(dt);
        if ((*it)->IsFinished())
        {
            delete *it;
            it = mHintEffects.erase(it);
        }
        else
        {
            ++it;
        }
    }
    return false;
}

void TGameSpace::DeleteHintEffects()
{
    for (DrawObject* effect : mHintEffects)
        delete effect;
    mHintEffects.clear();
}

void TGameSpace::Complete() {}

void TGameSpace::OnFirstShow()
{
    // Each object gets its after-show hook before the host hears of the first show.
    for (TObject* object : mObjects)
        object->OnAfterShow();
    if (mHost)
        mHost->OnSpaceFirstShown(this);
}

std::string TGameSpace::GetHintText() const
{
    return mHintText;
}

std::string TGameSpace::GetRules() const
{
    return mRules;
}

std::string TGameSpace::GetHelpFontName() const
{
    return mHelpFontName;
}

void TGameSpace::SetFlag22()
{
    mFlag22 = true;
}

void TGameSpace::CloseMiniGame()
{
    mMiniGameClosed = true;
    // The message is posted, the user record updated and the host told, and only then are the
    // first-show lists handed over.
    PostGameMessage(TGameMessage("closeminigame", 150, ""), false);
    if (TBaseUserInfo* user = CurrentUserInfo())
        user->AddPair("GSD", mName);
    if (mHost)
        mHost->OnMiniGameClosed(this);
    // A minigame closed before any show still hands over its first-show lists.
    if (mShowCount == 0)
        HandOverFirstShowLists();
}

TGameSpace::TClipScope::TClipScope(const TGameSpace& space)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    // With no renderer, or a clip width of zero or less, nothing is clipped and mRenderer stays
    // null, so the destructor does nothing.
    if (!renderer || space.mClipRect[2] <= 0)
        return;
    // SDL scales the clip rectangle by the render scale in force when it is
    // set: the frame has set the scale by now, so design points are right.
    const SDL_Rect rect{space.mClipRect[0], space.mClipRect[1], space.mClipRect[2], space.mClipRect[3]};
    SDL_RenderSetClipRect(renderer, &rect);
    mRenderer = renderer;
}

TGameSpace::TClipScope::~TClipScope()
{
    if (mRenderer)
        SDL_RenderSetClipRect(mRenderer, nullptr);
}

bool TGameSpace::InsideClipRect(int x, int y) const
{
    // A width of zero or less means no clip, so every point is inside.
    if (mClipRect[2] <= 0)
        return true;
    // 64-bit so left plus width cannot overflow; left 100, width 50 accepts x from 100 to 149.
    const int64_t left = mClipRect[0];
    const int64_t top = mClipRect[1];
    return x >= left && x < left + mClipRect[2] && y >= top && y < top + int64_t(mClipRect[3]);
}

void TGameSpace::DrawLayer(int layer)
{
    const TClipScope clip(*this);
    // Objects draw in list order, so later ones land on top.
    for (TObject* object : mObjects)
        if (object->mDrawLayer == layer)
            object->Draw(1.0f);
}

void TGameSpace::DrawLayer0()
{
    DrawLayer(0);
}

void TGameSpace::DrawLayer1()
{
    DrawLayer(1);
}

void TGameSpace::DrawLayer2()
{
    DrawLayer(2);
}

void TGameSpace::DrawEffects()
{
    for (DrawObject* effect : mHintEffects)
        effect->Draw(1.0f);
}

void TGameSpace::AddTime(float dt)
{
    mTime += dt;
}

bool TGameSpace::OnMouseDown(const TObjectEvent& event)
{
    // The pressed object and held tool are reset on every press, so a press on nothing leaves no
    // pressed object.
    mPressedObject = nullptr;
    mHeldTool = event.tool;
    // Topmost first; the first object that takes the press ends the search.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
    {
        TObject* object = *it;
        // Compared in 64 bits there: "maxclicks" may be the bottom of int.
        if (object->IsLastStage())
            continue;
        if (object->OnMouseDown(event))
        {
            mPressedObject = object;
            return true;
        }
    }
    return false;
}

bool TGameSpace::OnMouseMove(const TObjectEvent& event)
{
    mHeldTool = event.tool;
    bool taken = false;
    bool any = false;
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        any = (*it)->OnMouseMove(event, taken) || any;
    return any;
}

bool TGameSpace::OnMouseUp(const TObjectEvent& event)
{
    // Unlike a press, a release does not skip objects at their last stage.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->OnMouseUp(event))
            return true;
    return false;
}

bool TGameSpace::OnMouseDrag(const TObjectEvent&)
{
    return false;
}

void TGameSpace::LoadTextures()
{
    // Loads only once, until UnloadTextures clears the flag.
    if (mTexturesLoaded)
        return;
    int32_t widest = 0;
    int32_t tallest = 0;
    for (TObject* object : mObjects)
    {
        object->LoadTextures();
        widest = std::max(widest, object->GetWidth());
        tallest = std::max(tallest, object->GetHeight());
    }
    // A width or height of zero from the file is filled from the largest object: objects 300 and
    // 500 wide give 500.
    if (mRectW == 0)
        mRectW = widest;
    if (mRectH == 0)
        mRectH = tallest;
    mTexturesLoaded = true;
}

void TGameSpace::UnloadTextures()
{
    for (TObject* object : mObjects)
        object->ReleaseTextures();
    mTexturesLoaded = false;
}

void TGameSpace::ResetObjects() {}

bool TGameSpace::ShowHint()
{
    // Marks the hint as used but finds nothing.
    mHintUsed = true;
    return false;
}

bool TGameSpace::LastHintFoundObject() const
{
    return mLastHintFoundObject;
}

void TGameSpace::NotifyHost37(int) {}

void TGameSpace::LoadSoundGroup()
{
    // Sound groups are keyed by the space name, as are ReadSounds and UnloadSoundGroup.
    SpaceSounds()->LoadStreams(mName);
}

void TGameSpace::ReadSounds(const TXmlElement* element)
{
    if (element)
        SpaceSounds()->AddSoundList(mName, element);
}

void TGameSpace::UnloadSoundGroup()
{
    SpaceSounds()->ReleaseStreams(mName);
}

bool TGameSpace::CanBeOpened() const
{
    return mCanBeOpened;
}

void TGameSpace::MoveObjectsBy(int, int) {}

// Broadcast to every top-level object.
void TGameSpace::PropagateSignal52(int value)
{
    for (TObject* object : mObjects)
        object->PropagateSignal52(value);
}

void TGameSpace::PropagateSignal53(int value)
{
    for (TObject* object : mObjects)
        object->PropagateSignal53(value);
}

void TGameSpace::LockInput()
{
    mInputLocked = true;
}

void TGameSpace::UnlockInput()
{
    mInputLocked = false;
}

TObject* TGameSpace::GetTopActiveObject()
{
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->mPointerInside)
            return *it;
    return nullptr;
}

TObject* TGameSpace::GetObjectAt(int x, int y)
{
    return ObjectAtPoint(true, x, y);
}

TObject* TGameSpace::GetObjectAt2(int x, int y)
{
    return ObjectAtPoint(true, x, y);
}

TObject* TGameSpace::ObjectAtPoint(bool respectLocks, int x, int y)
{
    // A held tool's own point fields replace the pointer; nothing in this
    // game sets them, so a held tool tests at (0, 0).
    if (mHeldTool)
    {
        x = 0;
        y = 0;
    }
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
    {
        TObject* object = *it;
        if (!object->HitTest(x, y, respectLocks))
            continue;
        // A hit on a child is reported as that child, unless the object ignores sub-objects.
        if (object->mLastHitChild && !object->mIgnoreSubObjects)
            return object->mLastHitChild;
        return object;
    }
    return nullptr;
}

TObject* TGameSpace::FindByAcceptedTool(const std::string& toolName)
{
    // Each top-level object is searched in list order, and the first match wins.
    for (TObject* object : mObjects)
        if (TObject* found = object->FindByAcceptedTool(toolName))
            return found;
    return nullptr;
}

TEffector* TGameSpace::GetEffector(int index) const
{
    return index >= 0 && size_t(index) < mEffectors.size() ? mEffectors[size_t(index)] : nullptr;
}

int TGameSpace::GetEffectorCount() const
{
    return int(mEffectors.size());
}

bool TGameSpace::GetCursorName(int x, int y, std::string& name)
{
    // name is cleared first, so it is empty on false; true with an empty name means the object has
    // no cursor of its own.
    name.clear();
    TObject* object = GetObjectAt(x, y);
    if (!object || !object->IsVisible() || object->IsLocked())
        return false;
    const bool lastStage = object->IsLastStage();
    // The priority is an explicit cursor name, then "active" for tool records, then "tool", then
    // "glass" for links; the last stage rules out the first two.
    if (!object->mCursorName.empty())
        name = object->mCursorName;
    else if (!lastStage && !object->mToolRecords.empty())
        name = "active";
    else if (!lastStage && !object->mTools.empty())
        name = "tool";
    else if (!object->mTargets[TObject::kTargetPocket].empty() ||
             !object->mTargets[TObject::kTargetMinigame].empty() ||
             !object->mTargets[TObject::kTargetRoomXo].empty() || !object->mTargets[TObject::kTargetDialog].empty())
        name = "glass";
    return true;
}

void TGameSpace::StopRunSounds()
{
    for (const std::string& name : mRunSounds)
        SpaceSounds()->StopSound(name);
}

void TGameSpace::SetShowActiveZones(bool) {}

void TGameSpace::RemoveHintEffects() {}

TObject* TGameSpace::FindObject(const std::string& name)
{
    // Each top-level object is checked before its children, and an earlier object's children
    // before later objects.
    for (TObject* object : mObjects)
    {
        if (object->mName == name)
            return object;
        if (TObject* child = object->FindChildByName(name))
            return child;
    }
    return nullptr;
}

// Half-open: x 10 with width 20 accepts 10 to 29.
bool TGameSpace::ContainsPoint(int x, int y) const
{
    // Wide: the rectangle comes from the file.
    return x >= mRectX && x < int64_t(mRectX) + mRectW && y >= mRectY && y < int64_t(mRectY) + mRectH;
}

bool TGameSpace::HasWorkLeftForMap()
{
    std::vector<const TGameSpace*> asked;
    // Starts with an empty list of spaces already asked.
    return HasWorkLeftForMap(asked);
}

bool TGameSpace::HasWorkLeftForMap(std::vector<const TGameSpace*>&)
{
    return false;
}

std::string TGameSpace::GetRootSpaceName() const
{
    std::string name = mName;
    // Walks to the root, and the outermost named ancestor wins: a room "hall" under "house" gives
    // "house".
    for (const TGameSpace* space = mParentSpace; space; space = space->mParentSpace)
        if (!space->mName.empty())
            name = space->mName;
    return name;
}

std::string TGameSpace::GetDottedName() const
{
    std::string name = mName;
    // Every ancestor is prefixed, even a nameless one: a under b under c gives "c.b.a".
    for (const TGameSpace* space = mParentSpace; space; space = space->mParentSpace)
        name = space->mName + "." + name;
    return name;
}

TObject* TGameSpace::FindParentObject(const TObject* object)
{
    for (TObject* top : mObjects)
        if (TObject* parent = top->FindParentOf(object))
            return parent;
    return nullptr;
}

void TGameSpace::SetObjectsListener(TObjectListener* listener)
{
    for (TObject* object : mObjects)
        object->SetListener(listener);
}

void TGameSpace::ReadItemsToFind(const TXmlElement* element)
{
    std::vector<TXmlElement*> children;
    XmlGetChildren(element, "itemtofind", children);
    // Earlier items are replaced; there is one entry per itemtofind child, in file order.
    mFindItems.assign(children.size(), TFindItem{});
    for (size_t i = 0; i < children.size(); ++i)
    {
        mFindItems[i].mId = XmlGetString(children[i], "id", "");
        const std::string image = XmlGetString(children[i], "name", "");
        // The image path is the folder plus the name; an empty name stays empty instead of
        // becoming the folder.
        mFindItems[i].mImage = image.empty() ? image : mFolder + image;
    }
}

void TGameSpace::OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay)
{
    // This and the forwarders below pass straight to the host and do nothing without one.
    if (mHost)
        mHost->OnGiveTools(records, object, delay);
}

void TGameSpace::OnUnlockObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnUnlockObjects(entries);
}

void TGameSpace::OnLockObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnLockObjects(entries);
}

void TGameSpace::OnActivateObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnActivateObjects(entries);
}

void TGameSpace::OnDeactivateObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnDeactivateObjects(entries);
}

void TGameSpace::OnShowObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnShowObjects(entries);
}

void TGameSpace::OnHideObjects(const std::vector<TObjectRef>& entries)
{
    if (mHost)
        mHost->OnHideObjects(entries);
}

void TGameSpace::OnRunEffector(const std::vector<TObjectRef>& entries, TObject* object)
{
    if (mHost)
        mHost->OnRunEffector(entries, object);
}

void TGameSpace::OnRunEffectors(const std::vector<TObjectRef>& entries, TObject* object)
{
    if (mHost)
        mHost->OnRunEffectors(entries, object);
}

void TGameSpace::OnAddTasks(const std::vector<std::string>& names, TObject* object)
{
    if (mHost)
        mHost->OnAddTasks(names, object);
}

void TGameSpace::OnRemoveTasks(const std::vector<std::string>& names, TObject* object)
{
    if (mHost)
        mHost->OnRemoveTasks(names, object);
}

void TGameSpace::OnAddObjects(const std::vector<std::string>& names, TObject* object)
{
    if (mHost)
        mHost->OnAddObjects(names, object);
}

void TGameSpace::OnRemoveObjects(const std::vector<std::string>& names, TObject* object)
{
    if (mHost)
        mHost->OnRemoveObjects(names, object);
}

void TGameSpace::OnChangeObjects(const std::vector<std::string>& names, TObject* object)
{
    if (mHost)
        mHost->OnChangeObjects(names, object);
}
