/*
 * Implements a room that owns its pockets and routes update, drawing, input and lookups to the
 * current pocket whenever one is set. mPockets owns every pocket. mCurrentPocket is set by
 * ShowPocket, stays set through a pocket's hide animation after ClosePocket, and is cleared by
 * DropCurrentPocket, the effector-done listener, or Clear. mPocketShadow is created by ShowShadow
 * and deleted on close, hide and destruction. Texture loading pairs each load step with a release
 * step in UnloadTextures, and the file ends with the map-work query and a lazily made room factory
 * singleton.
 */
#include "rooms/Room.h"

#include "app/GameMessage.h"
#include "app/Log.h"
#include "app/BaseUserInfo.h"
#include "app/Renderer.h"
#include "graphics/RenderHelpers.h"
#include "rooms/Pocket.h"
#include "scene/Object.h"
#include "ui/FaderShadow.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <algorithm>
#include <cfloat>

TRoom::TRoom() = default;

TRoom::~TRoom()
{
    // The qualified call runs the room's own Clear with deletion, so the pockets are freed before
    // the shadow.
    TRoom::Clear(true);
    delete mPocketShadow;
    mPocketShadow = nullptr;
}

void TRoom::Clear(bool deleteObjects)
{
    TGameSpace::Clear(deleteObjects);
    ReleaseObjects(deleteObjects);
    // Pockets are cleared with the same flag even when they are kept, so their objects go the same
    // way as the room's.
    for (TPocket* pocket : mPockets)
        pocket->Clear(deleteObjects);
    if (deleteObjects)
    {
        for (TPocket* pocket : mPockets)
            delete pocket;
        mPockets.clear();
        // Without this reset, mCurrentPocket would point at a deleted pocket.
        mCurrentPocket = nullptr;
    }
}

void TRoom::ReadDescription(const TXmlElement* element)
{
    TGameSpace::ReadDescription(element);
    ReadRoomKeys(element);
}

void TRoom::ReadRoomKeys(const TXmlElement* element)
{
    if (!element)
        return;
    std::vector<std::string> sounds;
    // Run sounds are replaced only when the key lists at least one name; the other two lists are
    // cleared first, so they hold only this element's entries.
    if (XmlGetStringList(element, "runsounds", ',', sounds) > 0)
        mRunSounds = sounds;
    mHintOnShow = XmlGetString(element, "hint_on_show", mHintOnShow);
    mObjNeedLockedToClose.clear();
    XmlGetStringList(element, "objneedlockedtoclose", ',', mObjNeedLockedToClose);
    mConnectedRooms.clear();
    XmlGetStringList(element, "connectedroomsformap", ',', mConnectedRooms);
    // A missing key sets these flags back to false rather than keeping an earlier value.
    mCloseAfterAllToolsTaken = XmlGetBool(element, "closeafteralltoolstaken", false, "caatt");
    mCloseAfterAllToolsTakenUpdate = XmlGetBool(element, "closeafteralltoolstakenupdate", false);
}

void TRoom::OnFirstShow()
{
    TGameSpace::OnFirstShow();
    CollectToolsToOpenMiniGames();
    mNotEntered = false;
}

void TRoom::Hide()
{
    // Closing every pocket starts any hide animation; dropping the pocket then ends it at once,
    // since the room is going away; the shadow goes before the base hide.
    ClosePocket(true);
    DropCurrentPocket();
    delete mPocketShadow;
    mPocketShadow = nullptr;
    TBaseRoom::Hide();
}

void TRoom::DropCurrentPocket()
{
    // A closing pocket keeps its place until its hide animation ends; when
    // it is let go before that, its animation ends here, or the animation
    // would keep a target that is no longer drawn and its textures stay.
    TPocket* pocket = mCurrentPocket;
    mCurrentPocket = nullptr;
    // An open pocket, or a closed one with no running animation, is only unlinked here; settling
    // is for a pocket still mid-hide.
    if (!pocket || pocket->mOpen || !pocket->mShowEffector || !pocket->mShowEffector->mTarget)
        return;
    pocket->mShowEffector->SetTarget(nullptr);
    pocket->SettleAfterAnimation();
    pocket->UnloadTextures();
}

bool TRoom::Update(float dt)
{
    TBaseRoom::Update(dt);
    if (mPocketShadow)
        mPocketShadow->Update(dt);
    if (mCurrentPocket)
        mCurrentPocket->Update(dt);
    // The update flag is cleared before posting, so the message goes out once: "closepocket" after
    // 500 for kind 8, "goback" after 100 otherwise.
    if (mCloseAfterAllToolsTakenUpdate && AllToolsTaken())
    {
        mCloseAfterAllToolsTakenUpdate = false;
        if (GetKind() == 8)
            PostGameMessage(TGameMessage("closepocket", 500, ""), false);
        else
            PostGameMessage(TGameMessage("goback", 100, ""), false);
    }
    return false;
}

void TRoom::DrawLayer0()
{
    // While the show effector moves this space, everything of the room part
    // is drawn through the space's own position and scale.
    const bool zoom = gRenderer && mShowEffector && mShowEffector->mTarget;
    // The zoom viewport is used only while a renderer exists and the show effector still has a
    // target.
    if (zoom)
        SetZoomViewportChained(*gRenderer, mX, mY, mScaleX, mScaleY);
    TBaseRoom::DrawLayer0();
    if (zoom)
        ResetViewport(*gRenderer);
    // Drawing order: the room, then the shadow over it, then the pocket over the shadow.
    if (mPocketShadow)
        mPocketShadow->Draw();
    if (mCurrentPocket)
        mCurrentPocket->DrawLayer0();
}

void TRoom::DrawLayer1()
{
    TGameSpace::DrawLayer1();
    if (mCurrentPocket)
        mCurrentPocket->DrawLayer1();
}

void TRoom::DrawEffects()
{
    if (DrawObject* marker = HintMarker(2))
        marker->Draw(1.0f);
    // Effects are drawn for every pocket, not only the current one.
    for (TPocket* pocket : mPockets)
        pocket->DrawEffects();
}

bool TRoom::OnMouseDown(const TObjectEvent& event)
{
    if (mInputLocked)
        return false;
    // A locked room or a press outside the clip rect is not taken and leaves the old hint text in
    // place.
    if (!InsideClipRect(event.x, event.y))
        return false;
    mHintText.clear();
    if (mCurrentPocket)
    {
        // The pocket's press handler may close it, so the hint text is read only if a pocket is
        // still current afterwards.
        TPocket* pocket = mCurrentPocket;
        const bool taken = pocket->OnMouseDown(event);
        mHintText = mCurrentPocket ? mCurrentPocket->mHintText : std::string();
        if (taken)
            return true;
        // While a pocket is current, the room's own objects never see the press; an untaken press
        // posts "undoneclosepocket" instead.
        PostGameMessage(TGameMessage("undoneclosepocket", 100, ""), false);
        return false;
    }
    // The object is looked up before the base handler runs, so the hint comes from what lay under
    // the point at press time.
    TObject* object = GetObjectAt2(event.x, event.y);
    const bool taken = TGameSpace::OnMouseDown(event);
    if (object)
        object->GetHintText(mHintText, event);
    return taken;
}

bool TRoom::OnMouseMove(const TObjectEvent& event)
{
    if (mInputLocked)
        return false;
    if (mCurrentPocket)
        return mCurrentPocket->OnMouseMove(event);
    return TGameSpace::OnMouseMove(event);
}

bool TRoom::OnMouseUp(const TObjectEvent& event)
{
    if (mInputLocked)
        return false;
    // A release goes to the room only when the current pocket does not take it; the hint lookup
    // also prefers the pocket.
    bool taken = mCurrentPocket && mCurrentPocket->OnMouseUp(event);
    if (!taken)
        taken = TGameSpace::OnMouseUp(event);
    if (TObject* object = GetObjectAt2(event.x, event.y))
        object->GetHintText(mHintText, event);
    return taken;
}

bool TRoom::OnMouseDrag(const TObjectEvent& event)
{
    // Objects are tried from the end of mObjects backward, and the first one that takes the drag
    // stops the search.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->OnMouseDrag(event))
            return true;
    return false;
}

void TRoom::LoadTextures()
{
    if (mTexturesLoaded)
        return;
    TGameSpace::LoadTextures();
    // Whatever the base load left in the flag is reset, so it becomes true only after every step
    // below has run.
    mTexturesLoaded = false;
    // The room's tools before its pockets', so that the room, not a pocket
    // loaded with it, owns their pictures.
    LoadRoomToolImages();
    // Only pockets flagged to load with their owner load here; the others keep their textures
    // unloaded.
    for (TPocket* pocket : mPockets)
        if (pocket->mLoadTexturesOnLoadOwner)
            pocket->LoadTextures();
    if (mGlobalTools)
        for (auto& tool : mGlobalTools->mTools)
            tool->LoadImages();
    for (ItemsList* list : mItemLists)
        list->LoadTextures();
    // Locked-to-close objects are resolved by name on each load, searching the room and then its
    // pockets; unknown names are skipped.
    mLockedToCloseObjects.clear();
    for (const std::string& name : mObjNeedLockedToClose)
        if (TObject* object = FindObject(name))
            mLockedToCloseObjects.push_back(object);
    mTexturesLoaded = true;
}

void TRoom::UnloadTextures()
{
    if (!mTexturesLoaded)
        return;
    TGameSpace::UnloadTextures();
    // Nested pockets are unloaded before their pockets, and room tool images are released only for
    // the ids this space recorded.
    UnloadPockets();
    for (ItemsList* list : mItemLists)
        list->UnloadTextures();
    ReleaseRoomToolImages();
    if (mGlobalTools)
        for (auto& tool : mGlobalTools->mTools)
            tool->ReleaseImages();
    mTexturesLoaded = false;
}

void TRoom::LoadRoomToolImages()
{
    // A tool's pictures are on or off, not counted: a pocket shares its
    // room's tools and must not switch off what the room still shows.
    const std::string root = GetRootSpaceName();
    // With no root space name, nothing is loaded or recorded.
    if (root.empty())
        return;
    for (auto& tool : TToolList::Global().mTools)
    {
        // A tool that is already loaded is skipped and not recorded. For example, if the room
        // loads tool A and a pocket later sees A loaded, the pocket's unload leaves A's pictures
        // alone.
        if (!tool->mRoomTool || tool->mRoomName != root || tool->mImagesLoaded)
            continue;
        tool->LoadImages();
        mLoadedRoomTools.push_back(tool->mId);
    }
}

void TRoom::ReleaseRoomToolImages()
{
    // By id: the global list may have been emptied since.
    for (const std::string& id : mLoadedRoomTools)
        if (TTool* tool = TToolList::Global().FindTool(id))
            tool->ReleaseImages();
    mLoadedRoomTools.clear();
}

void TRoom::UnloadPockets()
{
    for (TPocket* pocket : mPockets)
    {
        // Each pocket's inner pockets are unloaded before the pocket itself.
        pocket->UnloadPockets();
        pocket->UnloadTextures();
    }
}

void TRoom::ResetObjects()
{
    TBaseRoom::ResetObjects();
    for (TPocket* pocket : mPockets)
        pocket->ResetObjects();
}

void TRoom::MoveObjectsBy(int dx, int dy)
{
    TBaseRoom::MoveObjectsBy(dx, dy);
    for (TPocket* pocket : mPockets)
        pocket->MoveObjectsBy(int(pocket->mX), int(pocket->mY));
}

TObject* TRoom::GetTopActiveObject()
{
    // While a pocket is current, these pickers look only inside it; the room's objects are not
    // considered.
    return mCurrentPocket ? mCurrentPocket->GetTopActiveObject() : TGameSpace::GetTopActiveObject();
}

TObject* TRoom::GetObjectAt(int x, int y)
{
    return mCurrentPocket ? mCurrentPocket->GetObjectAt(x, y) : TGameSpace::GetObjectAt(x, y);
}

TObject* TRoom::GetObjectAt2(int x, int y)
{
    return mCurrentPocket ? mCurrentPocket->GetObjectAt2(x, y) : TGameSpace::GetObjectAt2(x, y);
}

bool TRoom::GetCursorName(int x, int y, std::string& name)
{
    // The name is cleared first, so a locked room returns false with an empty name; the room's
    // cursor is used when the pocket gives none.
    name.clear();
    if (mInputLocked)
        return false;
    if (mCurrentPocket && mCurrentPocket->GetCursorName(x, y, name))
        return true;
    return TGameSpace::GetCursorName(x, y, name);
}

void TRoom::SetShowActiveZones(bool on)
{
    TBaseRoom::SetShowActiveZones(on);
    for (TPocket* pocket : mPockets)
        pocket->SetShowActiveZones(on);
}

void TRoom::RemoveHintEffects()
{
    TBaseRoom::RemoveHintEffects();
    for (TPocket* pocket : mPockets)
        pocket->RemoveHintEffects();
}

TObject* TRoom::FindObject(const std::string& name)
{
    // The room's own objects come first, then the pockets in order, so on a duplicate name the
    // room's object wins.
    if (TObject* object = TGameSpace::FindObject(name))
        return object;
    for (TPocket* pocket : mPockets)
        if (TObject* object = pocket->FindObject(name))
            return object;
    return nullptr;
}

void TRoom::BindEffectors()
{
    TGameSpace::BindEffectors();
    for (TPocket* pocket : mPockets)
        pocket->BindEffectors();
}

void TRoom::CollectEffectorKeys(std::vector<std::string*>& keys) const
{
    // The pockets bind against this room's effectors (through their owner's
    // list), so their objects need copies of their own just as the room's do.
    TGameSpace::CollectEffectorKeys(keys);
    for (const TPocket* pocket : mPockets)
        pocket->CollectEffectorKeys(keys);
}

void TRoom::PlaceBackButton(const TXmlElement*) {}

void TRoom::SetHost(TGameSpaceHost* host)
{
    mHost = host;
    for (TPocket* pocket : mPockets)
        pocket->SetHost(host);
}

TPocket* TRoom::FindPocketByName(const std::string& name)
{
    // Each pocket is asked in turn through its own search; the first match is returned, or nullptr
    // when none matches.
    for (TPocket* pocket : mPockets)
        if (TPocket* found = pocket->FindPocketByName(name))
            return found;
    return nullptr;
}

TObjectSpace* TRoom::FindPocket(const std::string& name)
{
    return FindPocketByName(name);
}

bool TRoom::CompleteCurrentPocket(bool flag)
{
    // With no current pocket, the flag comes back unchanged; if the current pocket completes one
    // of its own pockets, this one is left as it is.
    if (!mCurrentPocket)
        return flag;
    if (mCurrentPocket->CompleteCurrentPocket(flag))
        return flag;
    mCurrentPocket->Complete();
    return true;
}

void TRoom::ShowPocket(TPocket* pocket, float startX, float startY)
{
    if (!pocket)
        return;
    // While a pocket is open the room under it takes no press, and only the
    // pocket's own closing lets it go: a second pocket waits until then.
    if (mCurrentPocket && mCurrentPocket != pocket && mCurrentPocket->mOpen)
        return;
    // Reopening the same pocket during its hide animation keeps it current as it is; another
    // closed pocket has its animation ended first.
    if (mCurrentPocket != pocket)
        DropCurrentPocket();
    mCurrentPocket = pocket;
    // FLT_MAX marks an unset start point, so only the first opening sets it. For example, a first
    // click opening at (120, 80) stays in place when a later tool opening passes (0, 0).
    if (pocket->mStartX == FLT_MAX)
        pocket->mStartX = startX;
    if (pocket->mStartY == FLT_MAX)
        pocket->mStartY = startY;
    pocket->mOpen = true;
    pocket->Show();
    if (TBaseUserInfo* user = CurrentUserInfo())
        user->AddPair("IHelpShown", "WAS_SHOW_POCKET");
    // Only pockets with mActivateShadow get the darkening shadow.
    if (pocket->mActivateShadow)
        ShowShadow();
}

bool TRoom::ClosePocket(bool closeAll)
{
    // A pocket whose hide animation still runs is no longer open.
    TPocket* pocket = mCurrentPocket;
    // Returns false when there is no pocket or the current one is already closing.
    if (!pocket || !pocket->mOpen)
        return false;
    // When the current pocket closes one of its own pockets, it stays open here.
    if (pocket->ClosePocket(closeAll))
        return !closeAll;
    pocket->mOpen = false;
    pocket->Hide();
    delete mPocketShadow;
    mPocketShadow = nullptr;
    // An animated pocket stays current until the effector-done listener or DropCurrentPocket lets
    // it go.
    if (!pocket->AnimatesHide())
        mCurrentPocket = nullptr;
    if (GetKind() == 8 && mCloseAfterAllToolsTaken && AllToolsTaken())
        PostCloseMessage(true, 800, true);
    // Returns true after a single close and false with closeAll, even when a pocket was closed.
    return !closeAll;
}

void TRoom::ShowShadow()
{
    // A nested space adds no shadow when a room up its chain already has one; a top room keeps an
    // existing shadow; otherwise a new fade from 0 to 0.7 replaces any old one.
    if (mParentSpace)
    {
        auto* parent = dynamic_cast<TRoom*>(mParentSpace);
        if (parent && parent->RootHasShadow())
            return;
    }
    else if (mPocketShadow)
    {
        return;
    }
    delete mPocketShadow;
    mPocketShadow = new TFaderShadow();
    mPocketShadow->mStopWhenCovered = true;
    mPocketShadow->StartFade(0.0f, 0.7f, 0.2f);
}

bool TRoom::RootHasShadow() const
{
    // Walks the parent chain to the topmost TRoom and reports whether that room holds a shadow.
    if (auto* parent = dynamic_cast<const TRoom*>(mParentSpace))
        return parent->RootHasShadow();
    return mPocketShadow != nullptr;
}

bool TRoom::AllToolsTaken() const
{
    // A room with no objects, no locked-to-close objects and no pockets counts as having all tools
    // taken.
    for (const TObject* object : mObjects)
        if (!object->AllToolRecordsUsed())
            return false;
    for (const TObject* object : mLockedToCloseObjects)
        if (!object->IsLocked())
            return false;
    for (const TPocket* pocket : mPockets)
        if (!pocket->AllToolsTaken())
            return false;
    return true;
}

bool TRoom::AnyObjectGivesTool(const std::string& toolName) const
{
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->HasToolRecord(toolName))
            return true;
    return false;
}

void TRoom::OnShowPocketEffectorListenerDone(TShowPocketEffector* effector)
{
    if (!effector)
        return;
    // The target is always cleared; an effector in mode 0 does nothing more.
    effector->SetTarget(nullptr);
    if (effector->mMode == 0)
        return;
    // Only the pocket this animation belongs to is let go: another pocket may
    // be current by now.
    for (TPocket* pocket : mPockets)
    {
        if (pocket->mShowEffector != effector)
            continue;
        // A pocket reopened before its animation ended is left current and untouched.
        if (pocket->mOpen)
            return;
        pocket->SettleAfterAnimation();
        pocket->UnloadTextures();
        // The room may have opened this pocket over the pocket that holds it
        // (it finds its pockets' pockets): whichever space opened it lets go.
        for (TRoom* room = this; room; room = dynamic_cast<TRoom*>(room->mParentSpace))
            if (room->mCurrentPocket == pocket)
                room->mCurrentPocket = nullptr;
        return;
    }
}

TPocket* TRoom::CreatePocket(const std::string& name, const std::string&)
{
    // No pocket factory is installed in this game: every type is a plain pocket.
    auto* pocket = new TPocket();
    pocket->mName = name;
    return pocket;
}

void TRoom::CollectToolsToOpenPockets()
{
    for (TObject* object : mObjects)
    {
        // Each object's list is rebuilt from scratch; objects with no pocket target, or an unknown
        // one, end with an empty list.
        object->mToolsToOpenPocket.clear();
        const std::string& target = object->mTargets[TObject::kTargetPocket];
        TPocket* pocket = target.empty() ? nullptr : FindPocketByName(target);
        if (!pocket)
            continue;
        for (TObject* inner : pocket->mObjects)
        {
            // Tools of locked inner objects are left out, while children always add their needed
            // tools; then the pocket fills its own objects' lists.
            if (!inner->IsLocked())
                object->mToolsToOpenPocket.insert(object->mToolsToOpenPocket.end(), inner->mTools.begin(),
                                                  inner->mTools.end());
            for (TObject* child : inner->mChildren)
                child->CollectNeededTools(object->mToolsToOpenPocket, true);
        }
        pocket->CollectToolsToOpenPockets();
    }
}

void TRoom::CollectToolsToOpenMiniGames()
{
    // No mini-game kind exists in this game, so no list is filled.
}

bool TRoom::HasWorkLeftForMap(std::vector<const TGameSpace*>& asked)
{
    // Rooms may list each other as connected: each is asked once per query.
    if (std::find(asked.begin(), asked.end(), this) != asked.end())
        return false;
    asked.push_back(this);
    std::vector<TGameSpace*> connected;
    for (const std::string& name : mConnectedRooms)
        if (auto* space = dynamic_cast<TGameSpace*>(TGameSpaceRegistry::Find(name)))
            connected.push_back(space);
    std::vector<TObject*> hintable;
    for (TObject* object : mObjects)
        object->CollectHintable(hintable);
    for (TObject* object : hintable)
    {
        const std::string& target = object->mTargets[TObject::kTargetRoom];
        // A hintable object with no room target, or whose target is not a registered room with
        // hint targets, counts as work left here.
        if (target.empty())
            return true;
        auto* room = dynamic_cast<TRoom*>(TGameSpaceRegistry::Find(target));
        if (!room || !room->HasHintTargets())
            return true;
    }
    for (TGameSpace* space : connected)
        if (space->HasWorkLeftForMap(asked))
            return true;
    return false;
}

TBaseRoomFactory::~TBaseRoomFactory() = default;

TRoom* TBaseRoomFactory::Create(const std::string&, const std::string&)
{
    return new TRoom();
}

namespace {
TRoomFactory* gRoomFactory = nullptr;
} // namespace

TRoom* TRoomFactory::Create(const std::string& name, const std::string& type)
{
    // Instance only makes sure the singleton exists; the room itself always comes from the base
    // factory as a plain TRoom.
    Instance();
    return TBaseRoomFactory::Create(name, type);
}

TRoomFactory* TRoomFactory::Instance()
{
    // The singleton is made on first use; Existing never makes it and may return nullptr, and
    // after Destroy the next Instance makes a new one.
    if (!gRoomFactory)
        gRoomFactory = new TRoomFactory();
    return gRoomFactory;
}

TRoomFactory* TRoomFactory::Existing()
{
    return gRoomFactory;
}

void TRoomFactory::Destroy()
{
    delete gRoomFactory;
    gRoomFactory = nullptr;
}
