#pragma once
// Level records of the catalogue. Every level the board starts is a mosaic
// level; the other kinds hold only their file name.
#include "app/Xml.h"

#include <cstdint>
#include <string>
#include <vector>

class TSecretLevelInfo;

class TLevelInfo
{
public:
    TLevelInfo() = default;
    TLevelInfo(const TLevelInfo&) = default;
    TLevelInfo& operator=(const TLevelInfo&) = default;
    virtual ~TLevelInfo();
    // filename = folder + "filename" without its leading spaces.
    virtual void Load(const TXmlElement* element, const std::string& folder);

    // 0 "m3", 1 "xo", 2 "click", 3 a mosaic level.
    int32_t mKind = 0;
    std::string mFilename;
    std::string mName;
    std::string mTileset;
};

class TLevelInfoMosaic : public TLevelInfo
{
public:
    TLevelInfoMosaic();
    ~TLevelInfoMosaic() override;
    void Load(const TXmlElement* element, const std::string& folder) override;
    // Takes the secret sub-puzzles of a secret record.
    void ApplySecret(const TSecretLevelInfo& secret);
    // The star group of a difficulty; a difficulty beyond the groups uses
    // group 0. Empty only for a level without groups.
    const std::vector<std::string>& GetStarGroup(int difficulty) const;

    int32_t mLayType = 0;
    float mTime = 20.0f;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mMaxErrors = 0;
    std::string mStem;
    std::string mSound;
    std::string mFrame;
    std::string mFramePocket;
    // 0 "image"/"imageback", 1 "imagebig", 2 "imagebig15".
    int32_t mPreviewType = 1;
    int32_t mHiddenCells = 1;
    // One group of star ids per difficulty; at least four after loading.
    std::vector<std::vector<std::string>> mStars;
    int32_t mBackIdx = -1;
    std::vector<std::string> mSecretTileset;
    std::vector<std::string> mSecrets;
    std::vector<TIntPoint> mSecretPoints;
    int32_t mSecretIdx = -1;
    std::string mInfo;
    std::vector<std::string> mSecretInfos;
};

// Splits a "stars" value into groups (';' between groups, ',' inside one):
// at least four groups, an empty group after the first copies group 0.
std::vector<std::vector<std::string>> ParseStarGroups(const std::string& text);
