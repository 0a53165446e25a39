/*
 * Keeps the process-wide list of tilesets and the index of the current one. LoadTilesets builds
 * each tileset from its own description file. SelectTileset attaches textures to the current set's
 * tiles once and marks the set loaded; UnloadCurrentTileset detaches them and clears the mark, so
 * the next selection loads them again. Tiles and number shapes are owned by raw pointers and freed
 * through DeleteTiles.
 */
#include "mosaic/Tileset.h"

#include "graphics/FontRegistry.h"
#include "graphics/TextureCache.h"

namespace {
std::vector<TTileset*> gTilesets;
int32_t gCurrentTileset = 0;

// Appends one tile per child element named name, in file order, and never clears out first.
void ReadTiles(const TXmlElement* root, const char* name, std::vector<TTileInfo*>& out)
{
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, name, elements);
    for (const TXmlElement* element : elements)
    {
        TTileInfo* tile = new TTileInfo();
        tile->Load(element);
        out.push_back(tile);
    }
}

void DeleteTiles(std::vector<TTileInfo*>& tiles)
{
    for (TTileInfo* tile : tiles)
        delete tile;
    tiles.clear();
}
} // namespace

void TTileInfo::Load(const TXmlElement* element)
{
    mGroup = XmlGetInt(element, "group", 0);
    mType = XmlGetInt(element, "type", 0);
    mSprite = XmlGetString(element, "sprite", "");
    mMast = XmlGetInt(element, "mast", 0);
    mOverColor = XmlGetInt(element, "overcolor", -1);
}

TTileset::~TTileset()
{
    DeleteTiles(mTiles);
    DeleteTiles(mNumberShapes);
}

void TTileset::Load(const std::string& path)
{
    // Everything is reset first, so a reload does not add to the old tiles and an unreadable file
    // leaves an empty set.
    DeleteTiles(mTiles);
    DeleteTiles(mNumberShapes);
    mNumberFonts.clear();
    mNumbers.clear();
    mLoaded = false;
    mColors = 0;
    mName.clear();
    TXmlDocument* document = nullptr;
    // The document is deleted only after LoadFrom has read from the root it returned.
    LoadFrom(XmlLoadDocument(path, document));
    delete document;
}

void TTileset::LoadFrom(const TXmlElement* root)
{
    if (!root)
        return;
    mColors = XmlGetInt(root, "colors", 0);
    ReadTiles(root, "tile", mTiles);
    ReadTiles(root, "numbershapes", mNumberShapes);
    XmlGetStringList(root, "numbers", ',', mNumberFonts);
}

TSimpleTextImage* TTileset::NumberText(size_t index)
{
    if (index >= mNumberFonts.size())
        return nullptr;
    // Built once, sized to the font list; Load clears mNumbers, so the texts are made again after
    // a reload.
    if (mNumbers.empty())
    {
        mNumbers.resize(mNumberFonts.size());
        for (size_t i = 0; i < mNumberFonts.size(); ++i)
            mNumbers[i].mFont = TFontRegistry::Instance()->Find(mNumberFonts[i]);
    }
    return &mNumbers[index];
}

std::vector<TTileset*>& Tilesets()
{
    return gTilesets;
}

int32_t GetCurrentTilesetIndex()
{
    return gCurrentTileset;
}

TTileset* GetCurrentTileset()
{
    // Null for a negative or past-end index, for example after SelectTileset(-1), or at index 0
    // while the list is empty.
    if (gCurrentTileset < 0 || size_t(gCurrentTileset) >= gTilesets.size())
        return nullptr;
    return gTilesets[size_t(gCurrentTileset)];
}

void LoadTilesets(const std::string& path)
{
    const TXmlElement* root = XmlLoadShared(path);
    if (!root)
        return;
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "tileset", elements);
    for (const TXmlElement* element : elements)
    {
        TTileset* tileset = new TTileset();
        tileset->Load(XmlGetString(element, "path", ""));
        // Set after Load, because Load clears mName.
        tileset->mName = XmlGetString(element, "name", "");
        tileset->mPreview.SetImage(XmlGetString(element, "preview", ""));
        gTilesets.push_back(tileset);
    }
    XmlFreeShared();
}

void SelectTileset(int32_t index)
{
    // The index is stored even when it is out of range, which leaves no current tileset.
    gCurrentTileset = index;
    TTileset* tileset = GetCurrentTileset();
    if (!tileset || tileset->mLoaded)
        return;
    for (TTileInfo* tile : tileset->mTiles)
    {
        // Any earlier texture is released first; a tile without a sprite stays without an image.
        tile->mImage.ReleaseTexture();
        if (tile->mSprite.empty())
            continue;
        tile->mImage.mImageName = tile->mSprite;
        // The masked texture is tried first, and the plain one only when that lookup gives
        // nothing.
        TTextureRef texture = TTextureCache::GetMasked(tile->mSprite, tile->mSprite, true);
        if (!texture)
            texture = TTextureCache::Get(tile->mSprite);
        tile->mImage.SetTextureHandle(texture);
    }
    tileset->mLoaded = true;
}

TTileset* SelectTilesetByName(const std::string& name)
{
    for (size_t i = 0; i < gTilesets.size(); ++i)
        if (gTilesets[i]->mName == name)
        {
            SelectTileset(int32_t(i));
            return gTilesets[i];
        }
    return nullptr;
}

void SetCurrentTileset(const std::string& name)
{
    SelectTilesetByName(name);
}

void UnloadCurrentTileset()
{
    TTileset* tileset = GetCurrentTileset();
    if (!tileset)
        return;
    for (TTileInfo* tile : tileset->mTiles)
        tile->mImage.SetTextureHandle(TTextureRef());
    tileset->mLoaded = false;
}

void FreeTilesets()
{
    for (TTileset* tileset : gTilesets)
        delete tileset;
    gTilesets.clear();
    // The index goes back to 0, where it starts.
    gCurrentTileset = 0;
}
