/*
 * Loads the level records of the catalogue. The base record builds the file name from the folder
 * and the trimmed "filename" attribute. The mosaic record adds layout, secret, preview and star
 * attributes. ParseStarGroups turns the "stars" text into one group of star keys per difficulty,
 * and GetStarGroup picks a group with a fallback to group 0. ApplySecret overwrites a level's
 * secret fields from a secret record.
 */
#include "mosaic/LevelInfo.h"

#include "app/StringUtils.h"
#include "mosaic/CatalogueRecords.h"

TLevelInfo::~TLevelInfo() = default;

void TLevelInfo::Load(const TXmlElement* element, const std::string& folder)
{
    // Only leading spaces are stripped: " lvl.xml" becomes "lvl.xml", and a name of only spaces
    // becomes empty.
    std::string name = XmlGetString(element, "filename", "");
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    // The folder text carries its own trailing '/'.
    mFilename = folder + name;
}

TLevelInfoMosaic::TLevelInfoMosaic()
{
    // Kind 3 marks a mosaic level.
    mKind = 3;
}

TLevelInfoMosaic::~TLevelInfoMosaic() = default;

std::vector<std::vector<std::string>> ParseStarGroups(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text.c_str(), ';', pieces);
    // At least four groups, so "complete,0hint;1hint" gives groups[0] = {complete, 0hint} and
    // groups[1] = {1hint}, while groups 2 and 3 start empty.
    std::vector<std::vector<std::string>> groups(pieces.size() > 4 ? pieces.size() : 4);
    for (size_t i = 0; i < pieces.size(); ++i)
        SplitString(pieces[i].c_str(), ',', groups[i]);
    // Empty groups after the first copy group 0, so in the example above difficulties 2 and 3 get
    // {complete, 0hint}; if group 0 is empty they stay empty.
    for (size_t i = 1; i < groups.size(); ++i)
        if (groups[i].empty())
            groups[i] = groups[0];
    return groups;
}

void TLevelInfoMosaic::Load(const TXmlElement* element, const std::string& folder)
{
    TLevelInfo::Load(element, folder);
    mLayType = XmlGetInt(element, "laytype", 0);
    mName = XmlGetString(element, "name", "");
    mTime = XmlGetFloat(element, "time", 20.0f);
    // mFilename must already be set by the base Load before the stem is taken from it.
    mStem = ExtractFileStem(mFilename);
    mTileset = XmlGetString(element, "tileset", "");
    XmlGetStringList(element, "secrettileset", ',', mSecretTileset);
    XmlGetStringList(element, "secrets", ',', mSecrets);
    XmlGetIntPoints(element, "secretpoints", mSecretPoints);
    mMaxErrors = XmlGetInt(element, "maxerrors", 0);
    mSound = XmlGetString(element, "sound", "");
    mFrame = XmlGetString(element, "frame", "");
    mFramePocket = XmlGetString(element, "framepocket", "");
    mStartX = XmlGetInt(element, "startx", 0);
    mStartY = XmlGetInt(element, "starty", 0);
    mPreviewType = XmlGetInt(element, "previewtype", 1);
    mHiddenCells = XmlGetInt(element, "hiddencells", 1);
    mBackIdx = XmlGetInt(element, "backidx", -1);
    mSecretIdx = XmlGetInt(element, "secretidx", -1);
    mInfo = XmlGetString(element, "info", "");
    mStars = ParseStarGroups(XmlGetString(element, "stars", ""));
}

void TLevelInfoMosaic::ApplySecret(const TSecretLevelInfo& secret)
{
    mSecretTileset = secret.mSecretTileset;
    mSecrets = secret.mSecrets;
    mSecretPoints = secret.mSecretPoints;
    mFramePocket = secret.mFramePocket;
    // Replaces any earlier infos with the one text of the record.
    mSecretInfos = {secret.mInfo};
}

// After Load mStars has at least four groups, so the empty result only arises for a record that
// was never loaded.
const std::vector<std::string>& TLevelInfoMosaic::GetStarGroup(int difficulty) const
{
    static const std::vector<std::string> none;
    if (mStars.empty())
        return none;
    if (difficulty < 0 || size_t(difficulty) >= mStars.size())
        return mStars[0];
    return mStars[size_t(difficulty)];
}
