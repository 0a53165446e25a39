// TTextureCache: sharing while a handle lives, a fresh load
// after the last one goes, dead entries, masked and plain requests sharing
// one key, and GetTextureOrMaskPair.
#include "GraphicsFixture.h"

#include <filesystem>

namespace {

class TextureCacheTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CopyAsset("textures/demo/badge.png");
        CopyAsset("textures/demo/pair.jpg");
        CopyAsset("textures/demo/pair.png");
    }
};

TEST_F(TextureCacheTest, SameTextureWhileAHandleLives)
{
    TTextureRef a = TTextureCache::Get("textures/demo/badge");
    ASSERT_TRUE(a);
    TTextureRef b = TTextureCache::Get("textures/demo/badge");
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a.UseCount(), 2);
    // The weak entry holds the block without a strong reference.
    EXPECT_EQ(a.Block().Holders(), 3);
}

TEST_F(TextureCacheTest, FreshLoadAfterTheLastHandleGoes)
{
    const int live = TTexture::LiveCount();
    TTextureRef a = TTextureCache::Get("textures/demo/badge");
    ASSERT_TRUE(a);
    EXPECT_EQ(TTexture::LiveCount(), live + 1);
    a.Reset();
    EXPECT_EQ(TTexture::LiveCount(), live); // the cache deleted nothing itself; the texture is gone
    EXPECT_TRUE(TTextureCache::HasEntry("textures/demo/badge"));
    EXPECT_FALSE(TTextureCache::HasLiveEntry("textures/demo/badge"));
    // The file changes on disk: a new request must really load again.
    std::filesystem::copy_file(SourceDir() + "/assets/textures/demo/quad.png", mRoot + "/assets/textures/demo/badge.png",
                               std::filesystem::copy_options::overwrite_existing);
    TTextureRef b = TTextureCache::Get("textures/demo/badge");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetWidth(), 8);
    EXPECT_TRUE(TTextureCache::HasLiveEntry("textures/demo/badge"));
}

TEST_F(TextureCacheTest, DeadEntryReloadedInTheSameFrame)
{
    TTextureRef a = TTextureCache::Get("textures/demo/badge");
    const TTexture* first = a.Get();
    a.Reset(); // last handle: a dead entry stays behind, not a dangling one
    TTextureRef b = TTextureCache::Get("textures/demo/badge");
    ASSERT_TRUE(b);
    EXPECT_NE(b->mTexture, nullptr);
    EXPECT_EQ(b.UseCount(), 1);
    EXPECT_EQ(b.Block().Holders(), 2); // the handle and the new entry
    (void)first;
}

TEST_F(TextureCacheTest, FailedLoadsAreNotCached)
{
    EXPECT_FALSE(TTextureCache::Get("textures/demo/nothing"));
    EXPECT_FALSE(TTextureCache::HasEntry("textures/demo/nothing"));
    // The file appears later: the next request finds it.
    CopyAsset("textures/demo/badge.png", "textures/demo/nothing.png");
    EXPECT_TRUE(TTextureCache::Get("textures/demo/nothing"));
}

TEST_F(TextureCacheTest, MaskedAndPlainRequestsShareOneKey)
{
    TTextureRef masked = TTextureCache::GetMasked("textures/demo/pair", "textures/demo/pair", true);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->mMaskPath, "assets/textures/demo/pair.png");
    // Get of the colour name returns the live masked texture unchanged.
    TTextureRef plain = TTextureCache::Get("textures/demo/pair");
    EXPECT_EQ(plain.Get(), masked.Get());
    // The mask name and the flag are not part of the key.
    TTextureRef other = TTextureCache::GetMasked("textures/demo/pair", "anything", false);
    EXPECT_EQ(other.Get(), masked.Get());

    TTextureRef badge = TTextureCache::Get("textures/demo/badge");
    TTextureRef badgeMasked = TTextureCache::GetMasked("textures/demo/badge", "textures/demo/badge", true);
    EXPECT_EQ(badgeMasked.Get(), badge.Get());
}

TEST_F(TextureCacheTest, NamesAreCaseSensitive)
{
    TTextureRef a = TTextureCache::Get("textures/demo/badge");
    EXPECT_TRUE(a);
    EXPECT_FALSE(TTextureCache::Get("textures/demo/Badge"));
}

TEST_F(TextureCacheTest, NameRulesThroughTheCache)
{
    CopyAsset("textures/demo/quad.png", "pics/both.png");
    CopyAsset("textures/demo/pair.jpg", "pics/both.jpg");
    const std::string outside = mRoot + "/outside/badge";
    std::filesystem::create_directories(mRoot + "/outside");
    std::filesystem::copy_file(SourceDir() + "/assets/textures/demo/badge.png", outside + ".png");
    struct Case
    {
        int expectedWidth; // 0: no texture
        std::string name;
    };
    for (const Case& c : {Case{8, "pics/both"},       // ".png" before ".jpg"
                          Case{24, "pics/both.jpg"},  // the extension given
                          Case{0, "pics/both.gif"},
                          Case{32, outside}})         // a name beginning with '/'
    {
        TTextureRef t = TTextureCache::Get(c.name);
        EXPECT_EQ(t ? t->GetWidth() : 0, c.expectedWidth) << c.name;
        EXPECT_EQ(TTextureCache::HasLiveEntry(c.name), c.expectedWidth != 0) << c.name;
    }
}

TEST_F(TextureCacheTest, TextureOrMaskPairByUnderscore)
{
    CopyAsset("textures/demo/pair.png", "fonts/big_layer.png");
    // With '_': the pair without require-both (here a white texture with the mask as alpha).
    TTextureRef layer = GetTextureOrMaskPair("fonts/big_layer", false);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->mMaskPath, "assets/fonts/big_layer.png");
    // Without '_': the single image.
    TTextureRef badge = GetTextureOrMaskPair("textures/demo/badge", false);
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->mMaskPath.empty());
}

} // namespace
