#pragma once
// The tilesets: the pictures the puzzle's cells show, one per colour value
// in each variant group plus the special cell values, listed in
// "tilesets/tilesets.xml". One tileset is current; selecting one loads its
// tile textures, unloading releases them.
#include "app/Xml.h"
#include "graphics/StaticImage.h"
#include "ui/SimpleTextImage.h"

#include <cstdint>
#include <string>
#include <vector>

class TTileInfo
{
public:
    void Load(const TXmlElement* element);

    // The variant group; within it the tiles of colour values 1, 2, 3 ... follow.
    int32_t mGroup = 0;
    // The special (negative) cell value the tile shows.
    int32_t mType = 0;
    // The colour value the tile shows.
    int32_t mMast = 0;
    // Index into the colour table's base colours; -1 = by sprite name.
    int32_t mOverColor = -1;
    std::string mSprite;
    StaticImage mImage;
};

class TTileset
{
public:
    TTileset() = default;
    TTileset(const TTileset&) = delete;
    TTileset& operator=(const TTileset&) = delete;
    ~TTileset();

    // Starts empty; a missing description file leaves it without tiles.
    void Load(const std::string& path);
    // The description's root element (null reads nothing); a player may
    // replace the file, so this is also the fuzzing entry.
    void LoadFrom(const TXmlElement* root);

    // The number text of entry index of the "numbers" list, in that entry's
    // font (none for an id nobody registered); null past the list. The font
    // is looked up on the first call, not at load: a lookup reads the font,
    // and nothing before the board shows these numbers.
    TSimpleTextImage* NumberText(size_t index);

    std::vector<TTileInfo*> mTiles;
    std::vector<TTileInfo*> mNumberShapes;
    // The font ids of the "numbers" list, in order.
    std::vector<std::string> mNumberFonts;
    StaticImage mPreview;
    std::string mName;
    bool mLoaded = false;
    int32_t mColors = 0;

private:
    // One text per entry of mNumberFonts, made by the first NumberText call.
    std::vector<TSimpleTextImage> mNumbers;
};

// Every tileset in file order; current index (0 at start).
std::vector<TTileset*>& Tilesets();
int32_t GetCurrentTilesetIndex();
// Null when the current index is outside the list.
TTileset* GetCurrentTileset();

// Builds the list from the tileset list file (once, at start-up).
void LoadTilesets(const std::string& path);
// Makes the tileset current and loads its tile textures unless they are
// loaded. An index outside the list leaves no current tileset.
void SelectTileset(int32_t index);
// The first tileset of that exact name becomes current; null (and no
// change) when none has it.
TTileset* SelectTilesetByName(const std::string& name);
void SetCurrentTileset(const std::string& name);
void UnloadCurrentTileset();
// Process end: deletes every tileset.
void FreeTilesets();
