/*
 * Reads one stage from an XML element: the names of its pictures and pages, a sound play list that
 * is registered with the sound manager under its name, and its levels, each built as the kind its
 * "type" attribute names. The stage owns its levels through raw pointers. Load frees the previous
 * levels before reading new ones, and the destructor frees them and takes the named play list out
 * of the manager.
 */
#include "mosaic/StageInfo.h"

#include "app/Log.h"
#include "media/SoundManager.h"
#include "mosaic/LevelInfo.h"

namespace {
// An empty type or "mahjong" gives the mosaic level; "xo", "click" and "m3" give a plain level
// with mKind 1, 2 and 0; any other type gives null.
TLevelInfo* MakeLevel(const std::string& type)
{
    if (type.empty() || type == "mahjong")
        return new TLevelInfoMosaic();
    TLevelInfo* level = nullptr;
    if (type == "xo")
        (level = new TLevelInfo())->mKind = 1;
    else if (type == "click")
        (level = new TLevelInfo())->mKind = 2;
    else if (type == "m3")
        (level = new TLevelInfo())->mKind = 0;
    return level;
}
} // namespace

TStageInfo::~TStageInfo()
{
    for (TLevelInfo* level : mLevels)
        delete level;
    mLevels.clear();
    TSoundManager* sounds = TSoundManager::Existing();
    if (!sounds)
        return;
    auto it = sounds->mSoundLists.find(mSoundList);
    if (it == sounds->mSoundLists.end())
        return;
    if (it->second)
        it->second->ReleaseStreams();
    // For an unnamed stage, only the streams of the list found under the empty name are released;
    // a list is stopped and erased only for a named stage.
    if (mSoundList.empty())
        return;
    if (it->second)
    {
        it->second->Stop();
        it->second->ReleaseStreams();
    }
    sounds->mSoundLists.erase(it);
}

void TStageInfo::Load(const TXmlElement* element, const std::string& folder)
{
    mMapImage = XmlGetString(element, "mapimage", "");
    mSlideShow = XmlGetString(element, "slideshow", "");
    mTempleInfo = XmlGetString(element, "templeinfo", "");
    mSoundList = XmlGetString(element, "soundlist", "");
    mFrame = XmlGetString(element, "frame", "");
    // The manager keeps no list without a name, so a stage without one
    // needs no manager.
    if (!mSoundList.empty())
        if (TSoundManager* sounds = TSoundManager::Instance())
            sounds->AddSoundList(mSoundList, element, "sound", false, 0);
    // Load can run again on the same stage, so the old levels are freed first rather than appended
    // to.
    for (TLevelInfo* level : mLevels)
        delete level;
    mLevels.clear();
    std::vector<TXmlElement*> elements;
    XmlGetChildren(element, "level", elements);
    for (const TXmlElement* child : elements)
    {
        const std::string type = XmlGetString(child, "type", "");
        TLevelInfo* level = MakeLevel(type);
        // A skipped level leaves mLevels shorter than the element's "level" children, and later
        // levels move up one index.
        if (!level)
        {
            LOG("Unknown level type '%s' (%s), level skipped", type.c_str(),
                XmlGetString(child, "filename", "").c_str());
            continue;
        }
        level->Load(child, folder);
        mLevels.push_back(level);
    }
}
