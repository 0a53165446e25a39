#pragma once
// Textures by name: one weak entry per requested name. While any handle
// holds a texture every request for that name shares it; after the last
// handle let it go, the next request loads the file again.
#include "graphics/Texture.h"

#include <cstddef>
#include <string>

class TTextureCache
{
public:
    // Single-image load ("assets/" + name, ".png" then ".jpg" without an
    // extension; a name beginning with '/' is a path of its own).
    static TCountedRef<TTexture> Get(const std::string& name);
    // Colour (name + ".jpg") and mask (name + ".png"), keyed by the colour name
    // alone: shares a live entry made by Get for that name and vice versa.
    static TCountedRef<TTexture> GetMasked(const std::string& colourName, const std::string& maskName,
                                           bool requireBoth);

    // For tests and diagnostics.
    static size_t EntryCount();
    static bool HasLiveEntry(const std::string& name);
    static bool HasEntry(const std::string& name);
    // Drops every weak entry (the textures stay with their holders).
    static void Destroy();
};

// The font reader's layer images: the colour + mask pair (without
// require-both) when the name contains '_', else the single image.
TCountedRef<TTexture> GetTextureOrMaskPair(const std::string& name, bool flag);
