/*
 * Keeps one cursor set, created on demand by Instance; Existing only looks, and Destroy frees it.
 * Loading appends the document's cursor elements in order, making system cursors for those flagged
 * system. It loads images only for the new cursors and selects "default". Lookups skip cursors of
 * the kind not in use. Update animates the current cursor and hides the platform pointer while
 * drawn cursors are on.
 */
#include "ui/GameCursors.h"

#include "ui/GameCursor.h"

#include <SDL.h>

namespace {
TGameCursors* gCursors = nullptr;
} // namespace

TGameCursors* TGameCursors::Instance()
{
    if (!gCursors)
        gCursors = new TGameCursors();
    return gCursors;
}

TGameCursors* TGameCursors::Existing()
{
    return gCursors;
}

void TGameCursors::Destroy()
{
    delete gCursors;
    gCursors = nullptr;
}

TGameCursors::~TGameCursors()
{
    // The set owns every cursor it has read.
    for (TGameCursor* cursor : mCursors)
        delete cursor;
}

void TGameCursors::Load(const std::string& fileName)
{
    LoadFromRoot(XmlLoadShared(fileName));
    XmlFreeShared();
}

void TGameCursors::LoadFromRoot(const TXmlElement* root)
{
    if (!root)
        return;
    // Only cursors added by this load get their images, so cursors from earlier files are not
    // reloaded.
    const size_t first = mCursors.size();
    LoadList(root->FirstChildElement("cursors"));
    for (size_t i = first; i < mCursors.size(); ++i)
        mCursors[i]->LoadImage();
    SetDefaultCursor();
}

bool TGameCursors::LoadBytes(const char* data, size_t size)
{
    TXmlDocument document;
    // Bad or empty input returns false and leaves the set unchanged.
    if (!data || document.Parse(data, size) != tinyxml2::XML_SUCCESS || !document.FirstChildElement())
        return false;
    LoadFromRoot(document.FirstChildElement());
    return true;
}

void TGameCursors::LoadList(const TXmlElement* cursorsElement)
{
    if (!cursorsElement)
        return;
    for (const TXmlElement* e = cursorsElement->FirstChildElement("cursor"); e; e = e->NextSiblingElement("cursor"))
    {
        TGameCursor* cursor = XmlGetBool(e, "system", false) ? new TSystemGameCursor() : new TGameCursor();
        cursor->ReadElement(e);
        mCursors.push_back(cursor);
    }
}

void TGameCursors::Update(float dt)
{
    if (!mPointerInside)
        return;
    if (mCurrent)
        mCurrent->Update(dt);
    // The platform pointer's visibility is reapplied on every update while the pointer is inside.
    SDL_ShowCursor(mCustomCursors ? SDL_DISABLE : SDL_ENABLE);
}

void TGameCursors::Draw()
{
    if (mPointerInside && mCurrent)
        mCurrent->Draw(mPointerX, mPointerY);
}

TGameCursor* TGameCursors::FindCursor(const std::string& name) const
{
    for (TGameCursor* cursor : mCursors)
        if (cursor->IsSystem() != mCustomCursors && cursor->mName == name)
            return cursor;
    return nullptr;
}

void TGameCursors::SetDefaultCursor()
{
    if (mCursors.empty())
        return;
    // Without a "default" of the active kind, the current cursor stays.
    if (TGameCursor* cursor = FindCursor("default"))
    {
        mCurrent = cursor;
        cursor->Activate();
    }
}

void TGameCursors::SelectCursor(const std::string& name)
{
    TGameCursor* cursor = FindCursor(name);
    if (!cursor || cursor == mCurrent)
        return;
    mCurrent = cursor;
    cursor->Activate();
}

void TGameCursors::SetCustomCursor(bool on)
{
    mCustomCursors = on;
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    if (!mCurrent)
        return;
    // Switching kinds moves to the same-named cursor of the new kind; if there is none, the old
    // cursor stays current.
    TGameCursor* same = FindCursor(mCurrent->mName);
    if (same && same != mCurrent)
    {
        mCurrent = same;
        same->Activate();
    }
}
