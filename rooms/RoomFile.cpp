// Reading a room description file: common settings, objects (with the
// objects of the anim files), pockets, item lists, tools, sounds, effectors.
#include "app/Xml.h"
#include "common/ClampToInt.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/Object.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <memory>

namespace {

// Kind of the objects that take the objects of one anim file as children.
constexpr int kAnimFileKind = 39;

// The anim files of "Common", each parsed into a document of its own.
struct TAnimFiles
{
    TAnimFiles() = default;
    TAnimFiles(const TAnimFiles&) = delete;
    TAnimFiles& operator=(const TAnimFiles&) = delete;
    ~TAnimFiles()
    {
        for (TXmlDocument* document : mDocuments)
            delete document;
    }
    std::vector<TXmlDocument*> mDocuments;
    // Null for a file that did not load.
    std::vector<const TXmlElement*> mRoots;
};

// The object reference lists that get qualified: all but the effector lists
// after tool and click and the three deactivate lists.
bool QualifiedList(int kind, int moment)
{
    if (kind == TObject::kReactDeactivate)
        return false;
    if (kind == TObject::kReactEffectors && moment != TObject::kAfterEvent)
        return false;
    return true;
}

} // namespace

// The room counts as loaded only once its main document parses; anim documents and every section
// after "Common" are read only after that point.
void TRoom::Load(const std::string& fileName)
{
    // Reset before the parse, so a file that fails to load still leaves the list index at 0.
    mCurrentListIndex = 0;
    // A document of its own: object loaders use the shared slot meanwhile.
    TXmlDocument* document = nullptr;
    const TXmlElement* root = XmlLoadDocument(fileName, document);
    // On failure mDescriptionFile and mLoaded keep their previous values, and whatever
    // XmlLoadDocument left in document is freed.
    if (!root)
    {
        delete document;
        return;
    }
    mDescriptionFile = fileName;
    mLoaded = true;
    const TXmlElement* common = root->FirstChildElement("Common");
    // The current value is passed as the default, so a missing key leaves the setting unchanged.
    mToolsToOpenPocketAuto = XmlGetBool(common, "settoolstoopenpocketauto", mToolsToOpenPocketAuto);
    mBackHintY = XmlGetInt(common, "back_hint_y", 0);
    mBackHintX = XmlGetInt(common, "back_hint_x", 0);
    TAnimFiles anims;
    std::vector<std::string> animNames;
    // Every name in the comma-separated list is loaded, and both vectors get one entry per name
    // even when loading fails. This keeps file i at index i.
    XmlGetStringList(common, "animfiles", ',', animNames);
    for (const std::string& name : animNames)
    {
        TXmlDocument* animDocument = nullptr;
        const TXmlElement* animRoot = XmlLoadDocument(name, animDocument);
        anims.mDocuments.push_back(animDocument);
        anims.mRoots.push_back(animRoot);
    }
    ReadDescription(common);

    if (const TXmlElement* objects = root->FirstChildElement("Objects"))
    {
        ReadObjects(objects, nullptr);
        if (!anims.mRoots.empty())
        {
            std::vector<TObject*> animObjects;
            // Anim objects are gathered in mObjects order. File i goes under the i-th of them;
            // files beyond their count are read with a null parent. With three files and two such
            // objects, the third file's objects get no parent.
            for (TObject* object : mObjects)
                if (object->GetKind() == kAnimFileKind)
                    animObjects.push_back(object);
            for (size_t i = 0; i < anims.mRoots.size(); ++i)
                ReadObjects(anims.mRoots[i], i < animObjects.size() ? animObjects[i] : nullptr);
        }
        // The room becomes the objects' listener only when an "Objects" section exists.
        SetObjectsListener(this);
    }

    ReadPockets(root->FirstChildElement("pockets"));
    // Only the first top-level object gets bounds-only checking, and only after pockets are read.
    if (!mObjects.empty())
        mObjects.front()->mCheckOnlyBounds = true;

    ReadItemLists(root->FirstChildElement("lists"));
    if (!mItemLists.empty())
    {
        mCurrentListIndex = 0;
        mCurrentList = mItemLists.front();
        // Every list is resolved and given its listener before any LimitObjectClicks pass runs.
        // The second loop therefore sees all lists resolved.
        for (ItemsList* list : mItemLists)
        {
            list->ResolveObjects(*this);
            list->mListener = this;
        }
        for (ItemsList* list : mItemLists)
            list->LimitObjectClicks();
    }
    // This runs after the pockets are read, so references can be matched against pocket objects.
    QualifyReferences();

    const std::string rootName = GetRootSpaceName();
    // The root element is loaded into the global tool list. A "globaltools" element fills a
    // separate list, which is kept only when it has tools; each of its tools first gets an empty
    // part.
    TToolList::Global().Load(root, true, rootName);
    if (const TXmlElement* global = root->FirstChildElement("globaltools"))
    {
        auto tools = std::make_unique<TToolList>();
        tools->Load(global, false, rootName);
        if (!tools->mTools.empty())
        {
            for (auto& tool : tools->mTools)
                tool->AddPart("");
            mGlobalTools = std::move(tools);
        }
    }

    PlaceBackButton(root);
    ReadSounds(root);
    ReadEffectors(root);
    ReadItemsToFind(root);
    // Anim roots that failed to load are passed on as null.
    for (const TXmlElement* animRoot : anims.mRoots)
        ReadEffectors(animRoot);
    // Runs after the room's effectors and every anim file's effectors have been read.
    BindEffectors();
    if (mToolsToOpenPocketAuto)
        CollectToolsToOpenPockets();
    OnLoaded();
    // Elements of this document are used throughout Load, so it is freed only here. The anim
    // documents are freed when anims goes out of scope.
    delete document;
    mCurrentPocket = nullptr;
}

void TRoom::ReadPockets(const TXmlElement* element)
{
    // Each pocket reads its own nested "pocket" children through this same method, so pockets nest
    // to any depth.
    if (!element)
        return;
    for (const TXmlElement* child = element->FirstChildElement("pocket"); child;
         child = child->NextSiblingElement("pocket"))
    {
        TPocket* pocket = CreatePocket(XmlGetString(child, "name", ""), XmlGetString(child, "type", ""));
        // A pocket type that CreatePocket rejects is skipped silently.
        if (!pocket)
            continue;
        pocket->ReadDescription(child);
        // The element's own name wins over an empty "name" key read above.
        if (pocket->mName.empty())
            pocket->mName = XmlGetString(child, "name", "");
        pocket->mParentSpace = this;
        pocket->mDottedName = pocket->GetDottedName();
        pocket->mFolder = mFolder;
        pocket->ReadObjects(child, nullptr);
        if (pocket->mBoxObj.empty() && !pocket->mObjects.empty())
            pocket->mBoxObj = pocket->mObjects.front()->mName;
        // The box fills only the rect fields that are zero. For example, rect (0,0,200,0) with a
        // box at (10,20) sized 50x60 becomes (10,20,200,60).
        if (TObject* box = pocket->FindObject(pocket->mBoxObj))
        {
            if (pocket->mRectX == 0)
                pocket->mRectX = ClampToInt32(box->GetX());
            if (pocket->mRectY == 0)
                pocket->mRectY = ClampToInt32(box->GetY());
            if (pocket->mRectW == 0)
                pocket->mRectW = box->GetWidth();
            if (pocket->mRectH == 0)
                pocket->mRectH = box->GetHeight();
        }
        // The saved rect is taken after the defaults are filled in.
        pocket->mSavedRect = {pocket->mRectX, pocket->mRectY, pocket->mRectW, pocket->mRectH};
        pocket->PlaceBackButton(child);
        pocket->SetObjectsListener(pocket);
        pocket->ReadPockets(child);
        pocket->mOwnerRoom = this;
        pocket->OnLoaded();
        // A pocket is added to mPockets only after its nested pockets are read and OnLoaded has
        // run.
        mPockets.push_back(pocket);
    }
}

void TRoom::ReadItemLists(const TXmlElement* element)
{
    std::vector<TXmlElement*> lists;
    XmlGetChildren(element, "list", lists);
    for (const TXmlElement* child : lists)
    {
        // Lists are added in document order, so the first "list" element becomes the current list
        // in Load.
        auto* list = new ItemsList();
        list->ReadDescription(child);
        mItemLists.push_back(list);
    }
}

void TRoom::QualifyReferences()
{
    // A reference is left alone if it already has a space or a pocket. Otherwise it takes the name
    // of the first pocket in mPockets whose FindObject finds its object.
    auto qualify = [this](TObject* object) {
        for (int kind = 0; kind < TObject::kReactionKinds; ++kind)
            for (int moment = 0; moment < 3; ++moment)
            {
                if (!QualifiedList(kind, moment))
                    continue;
                for (std::vector<TObjectRef>& stage : object->mReactions[size_t(kind)][size_t(moment)])
                    for (TObjectRef& ref : stage)
                    {
                        if (!ref.mSpace.empty() || !ref.mPocket.empty())
                            continue;
                        for (TPocket* pocket : mPockets)
                            if (pocket->FindObject(ref.mObject))
                            {
                                ref.mPocket = pocket->mName;
                                break;
                            }
                        // The space is set to the room's name whether or not a pocket matched. A
                        // "key" ref found in pocket "drawer" gets both names; a ref with no match
                        // gets only the room name.
                        ref.mSpace = mName;
                    }
            }
    };
    // Covers top-level objects, their direct children only, and the top-level objects of this
    // room's own pockets, not nested pockets.
    for (TObject* object : mObjects)
    {
        qualify(object);
        for (TObject* child : object->mChildren)
            qualify(child);
    }
    for (TPocket* pocket : mPockets)
        for (TObject* object : pocket->mObjects)
            qualify(object);
}
