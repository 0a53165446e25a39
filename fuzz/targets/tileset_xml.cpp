// A tileset description and the tileset list "tilesets/tilesets.xml", then
// selecting, unloading and freeing what they made.
#include "FuzzSupport.h"

#include "mosaic/Tileset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    TXmlDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) == tinyxml2::XML_SUCCESS)
    {
        TTileset tileset;
        tileset.LoadFrom(document.RootElement());
    }
    // The same bytes as the list file; its entries may name this very file.
    FuzzWriteFile("assets/tilesets/tilesets.xml", data, size);
    FuzzWriteFile("assets/tilesets/basic.xml", data, size);
    LoadTilesets("tilesets/tilesets.xml");
    for (int i = -1; i <= int(Tilesets().size()); ++i)
    {
        SelectTileset(i);
        UnloadCurrentTileset();
    }
    SelectTilesetByName("basic");
    FreeTilesets();
    return 0;
}
