/*
 * Keeps the stage catalogue in file-scope globals reached through accessor functions.
 * LoadStagesFrom reads the frames, both stage lists, backs, tileset rules, looks and secrets from
 * one root. It then applies each secret record to the kind-3 levels that reference it by index.
 * Level lookups treat a stage list as one flat run of levels across its stages.
 * ReleaseStageCatalogue deletes the stage objects the lists own and clears everything else.
 */
#include "mosaic/StageCatalogue.h"

#include "mosaic/MosaicLayoutInfo.h"

#include <cstdlib>

namespace {
TStageList gStages;
TStageList gStagesUsual;
std::vector<TFrameInfo> gFrames;
std::vector<TSecretLevelInfo> gSecrets;
std::vector<TBackInfo> gBacks;
std::vector<TGameTypeTilesets> gTilesetRules;

// Replaces out with one default record per matching child, and each record loads itself from its
// element.
template <class T> void LoadRecords(const TXmlElement* parent, const char* name, std::vector<T>& out)
{
    std::vector<TXmlElement*> elements;
    XmlGetChildren(parent, name, elements);
    out.clear();
    out.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        out[i].Load(elements[i]);
}

// The lists own their stage objects, so clearing them needs these deletes first.
void DeleteStages(TStageList& list)
{
    for (TStageInfo* stage : list)
        delete stage;
    list.clear();
}
} // namespace

TStageList& Stages()
{
    return gStages;
}

TStageList& StagesUsual()
{
    return gStagesUsual;
}

TStageList& StagesOfMode(int mode)
{
    return mode == 0 ? gStages : gStagesUsual;
}

std::vector<TFrameInfo>& FrameInfos()
{
    return gFrames;
}

std::vector<TSecretLevelInfo>& SecretInfos()
{
    return gSecrets;
}

std::vector<TBackInfo>& BackInfos()
{
    return gBacks;
}

std::vector<TGameTypeTilesets>& GameTypeTilesetRules()
{
    return gTilesetRules;
}

// Appends to out without clearing it, so loading twice duplicates stages. Each stage receives the
// list element's "folder" value.
void LoadStageList(const TXmlElement* element, TStageList& out)
{
    const std::string folder = XmlGetString(element, "folder", "");
    std::vector<TXmlElement*> elements;
    XmlGetChildren(element, "stage", elements);
    for (const TXmlElement* child : elements)
    {
        TStageInfo* stage = new TStageInfo();
        stage->Load(child, folder);
        out.push_back(stage);
    }
}

void LoadStagesFrom(const TXmlElement* root)
{
    if (!root)
        return;
    const TXmlElement* frames = root->FirstChildElement("frames");
    // Frames, backs, rules and secrets are replaced on each load, while the stage lists grow.
    LoadRecords(frames, "frame", gFrames);
    const TXmlElement* stages = root->FirstChildElement("stages");
    if (stages)
        LoadStageList(stages, gStages);
    if (const TXmlElement* usual = root->FirstChildElement("stagesusual"))
        LoadStageList(usual, gStagesUsual);
    // Backs and tileset rules belong to the "stages" element only.
    LoadRecords(stages, "back", gBacks);
    LoadRecords(stages, "tilesets", gTilesetRules);
    LoadLayoutInfos(root);
    LoadRecords(root->FirstChildElement("secrets"), "level", gSecrets);
    // Runs after the secrets are loaded; an mSecretIdx outside the secret list is skipped.
    for (TStageInfo* stage : gStages)
        for (TLevelInfo* level : stage->mLevels)
        {
            if (level->mKind != 3)
                continue;
            // Relies on kind 3 meaning the level is a TLevelInfoMosaic.
            TLevelInfoMosaic* mosaic = static_cast<TLevelInfoMosaic*>(level);
            if (mosaic->mSecretIdx >= 0 && size_t(mosaic->mSecretIdx) < gSecrets.size())
                mosaic->ApplySecret(gSecrets[size_t(mosaic->mSecretIdx)]);
        }
}

void LoadStages()
{
    LoadStagesFrom(XmlLoadShared("stages.xml"));
    // The shared document is freed once loading has returned.
    XmlFreeShared();
}

bool LoadStagesFromBytes(const char* data, size_t size)
{
    TXmlDocument document;
    // A parse failure returns before any catalogue list is touched.
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS)
        return false;
    LoadStagesFrom(document.RootElement());
    return true;
}

TFrameInfo* FindFrameInfo(const std::string& id)
{
    for (TFrameInfo& frame : gFrames)
        if (frame.mId == id)
            return &frame;
    return nullptr;
}

void LoadFrameImages(TFrameInfo& frame)
{
    // Frames are only drawn, never hit-tested: no alpha maps.
    if (!frame.mFrameImage.GetTexture())
        frame.mFrameImage.SetImageWithCopies(frame.mFrameImage.mImageName, false, false);
    if (!frame.mBackImage.GetTexture())
        frame.mBackImage.SetImageWithCopies(frame.mBackImage.mImageName, false, false);
}

void ReleaseFrameImages()
{
    for (TFrameInfo& frame : gFrames)
    {
        frame.mFrameImage.ReleaseTexture();
        frame.mBackImage.ReleaseTexture();
    }
}

TGameTypeTilesets* FindGameTypeTilesets(int gameType)
{
    for (TGameTypeTilesets& rule : gTilesetRules)
        if (rule.mGameType == gameType)
            return &rule;
    return nullptr;
}

const TBackInfo* PickBackInfo(int index)
{
    if (gBacks.empty())
        return nullptr;
    // Uses the index's magnitude: -7 with 3 backs picks back 7 % 3 = 1.
    return &gBacks[size_t(std::llabs(static_cast<long long>(index)) % static_cast<long long>(gBacks.size()))];
}

int CountLevels(const TStageList& list)
{
    int count = 0;
    for (const TStageInfo* stage : list)
        count += int(stage->mLevels.size());
    return count;
}

int CountStageLevels(const TStageList& list, int stage)
{
    if (stage < 0 || size_t(stage) >= list.size())
        return 0;
    return int(list[size_t(stage)]->mLevels.size());
}

// Subtracts each stage's level count until the index fits. With stages of 3 and 4 levels, index 5
// gives level 2 of the second stage.
TLevelInfo* GetLevelByIndex(int index, const TStageList& list)
{
    if (index < 0)
        return nullptr;
    for (const TStageInfo* stage : list)
    {
        if (size_t(index) < stage->mLevels.size())
            return stage->mLevels[size_t(index)];
        index -= int(stage->mLevels.size());
    }
    return nullptr;
}

// With a first stage of 3 levels, stage 1 and level 2 give 3 + 2 = 5.
int GetLevelIndex(int stage, int level, const TStageList& list)
{
    if (stage < 0 || size_t(stage) >= list.size())
        return CountLevels(list);
    int index = 0;
    for (int i = 0; i < stage; ++i)
        index += int(list[size_t(i)]->mLevels.size());
    return index + level;
}

int GetLevelIndexInMode(int stage, int level, int mode)
{
    return GetLevelIndex(stage, level, StagesOfMode(mode));
}

void ReleaseStageCatalogue()
{
    DeleteStages(gStages);
    DeleteStages(gStagesUsual);
    gBacks.clear();
    gTilesetRules.clear();
    gFrames.clear();
    gSecrets.clear();
    // Looks are cleared here too, though LoadLayoutInfos is what fills them.
    LayoutInfos().clear();
}
