#pragma once
// Everything "stages.xml" describes, loaded once at start-up: the picture
// frames, the two campaigns ("stages" for mode 0, "stagesusual" for mode 1),
// the backgrounds, the tileset rules, the looks and the secret records.
#include "mosaic/CatalogueRecords.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/StageInfo.h"

#include <cstddef>

TStageList& Stages();
TStageList& StagesUsual();
// Mode 0 the "stages" list, any other mode the "stagesusual" list.
TStageList& StagesOfMode(int mode);
std::vector<TFrameInfo>& FrameInfos();
std::vector<TSecretLevelInfo>& SecretInfos();
std::vector<TBackInfo>& BackInfos();
std::vector<TGameTypeTilesets>& GameTypeTilesetRules();

// Loads "stages.xml"; a missing file leaves the catalogue empty.
void LoadStages();
// The same from a loaded root element (a player may replace the file).
void LoadStagesFrom(const TXmlElement* root);
// The same from the text of a description; false when it does not parse.
bool LoadStagesFromBytes(const char* data, size_t size);
void LoadStageList(const TXmlElement* element, TStageList& out);

// First record of that exact id; null when none.
TFrameInfo* FindFrameInfo(const std::string& id);
// Gives one frame record's frame and back pictures their textures.
void LoadFrameImages(TFrameInfo& frame);
// Lets every frame record's pictures go; a board that copied them keeps its
// copies. The frames are large pictures: only the ones on screen are held.
void ReleaseFrameImages();
TGameTypeTilesets* FindGameTypeTilesets(int gameType);
// The back record |index| modulo their count; null without backs.
const TBackInfo* PickBackInfo(int index);

int CountLevels(const TStageList& list);
// Null when the index is not within the list's levels.
TLevelInfo* GetLevelByIndex(int index, const TStageList& list);
// The levels of the stages before the stage, plus level; the total for a
// stage the list does not have.
int GetLevelIndex(int stage, int level, const TStageList& list);
int GetLevelIndexInMode(int stage, int level, int mode);
// The number of levels of a stage; 0 for a stage the list does not have.
int CountStageLevels(const TStageList& list, int stage);

// Process end: stages with their levels and play lists, frames (with their
// textures), secrets, backs, tileset rules and looks.
void ReleaseStageCatalogue();
