#pragma once
// One stage of a campaign: its levels, its pictures and pages, and the play
// list of its sounds in the sound manager.
#include "app/Xml.h"

#include <string>
#include <vector>

class TLevelInfo;

class TStageInfo
{
public:
    TStageInfo() = default;
    TStageInfo(const TStageInfo&) = delete;
    TStageInfo& operator=(const TStageInfo&) = delete;
    // Deletes the levels and takes the stage's play list out of the sound
    // manager (only one that exists: the release never makes it).
    ~TStageInfo();

    // Replaces the play list named soundlist and the levels; a level of an
    // unknown "type" is skipped with a log line.
    void Load(const TXmlElement* element, const std::string& folder);

    std::vector<TLevelInfo*> mLevels;
    std::string mMapImage;
    std::string mSlideShow;
    std::string mTempleInfo;
    std::string mSoundList;
    std::string mFrame;
};

using TStageList = std::vector<TStageInfo*>;
