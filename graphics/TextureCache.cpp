/*
 * Hands out shared textures by name from a map of weak entries. A request returns a new handle to
 * a live entry whose renderer still exists; otherwise the stale entry is dropped and the file is
 * loaded and entered anew. A load that made no SDL texture is never entered, so each later request
 * for that name tries the file again.
 */
#include "graphics/TextureCache.h"

#include <map>

namespace {

// A weak entry: one holder of the block, no strong reference.
struct TWeakEntry
{
    TTexture* mTexture = nullptr;
    TSharedCount mBlock;
};

// Built on first use, so callers during static start-up find the map ready.
std::map<std::string, TWeakEntry>& Entries()
{
    static std::map<std::string, TWeakEntry> entries;
    return entries;
}

// The live texture of that name, else an empty handle (a dead entry, or one
// whose renderer is gone, is erased so that the caller loads anew).
TCountedRef<TTexture> Lookup(const std::string& name)
{
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end())
        return {};
    // The && keeps mTexture from being read once the block's count has fallen to zero and no
    // handle holds the texture.
    if (it->second.mBlock.Count() > 0 && !it->second.mTexture->IsOrphaned())
    {
        it->second.mTexture->AddMissingCopies();
        return TCountedRef<TTexture>::FromWeak(it->second.mTexture, it->second.mBlock);
    }
    entries.erase(it);
    return {};
}

TCountedRef<TTexture> Enter(const std::string& name, TTexture* texture)
{
    if (!texture->mTexture)
    {
        delete texture;
        return {};
    }
    TCountedRef<TTexture> ref(texture);
    TWeakEntry entry;
    entry.mTexture = texture;
    entry.mBlock = ref.Block();
    // Overwrites any dead entry left under the same name.
    Entries()[name] = entry;
    return ref;
}

} // namespace

TCountedRef<TTexture> TTextureCache::Get(const std::string& name)
{
    TCountedRef<TTexture> ref = Lookup(name);
    if (ref)
        return ref;
    return Enter(name, new TTexture(name));
}

TCountedRef<TTexture> TTextureCache::GetMasked(const std::string& colourName, const std::string& maskName,
                                               bool requireBoth)
{
    TCountedRef<TTexture> ref = Lookup(colourName);
    if (ref)
        return ref;
    return Enter(colourName, new TTexture(colourName, maskName, requireBoth));
}

size_t TTextureCache::EntryCount()
{
    return Entries().size();
}

bool TTextureCache::HasLiveEntry(const std::string& name)
{
    auto it = Entries().find(name);
    return it != Entries().end() && it->second.mBlock.Count() > 0;
}

bool TTextureCache::HasEntry(const std::string& name)
{
    return Entries().count(name) != 0;
}

void TTextureCache::Destroy()
{
    Entries().clear();
}

// A name with '_' serves as both the colour and the mask name, under one cache key.
TCountedRef<TTexture> GetTextureOrMaskPair(const std::string& name, bool flag)
{
    if (name.find('_') != std::string::npos)
        return TTextureCache::GetMasked(name, name, flag);
    return TTextureCache::Get(name);
}
