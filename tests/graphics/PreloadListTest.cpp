// TPreloadList with the bundled resources.xml, and
// XmlLoadStaticImage.
#include "GraphicsFixture.h"

#include "graphics/PreloadList.h"
#include "graphics/XmlImage.h"

#include <filesystem>

namespace {

class PreloadListTest : public GraphicsTest
{
protected:
    // Shuts the list down before the base teardown, so the images it holds are released first.
    void TearDown() override
    {
        TPreloadList::Shutdown();
        GraphicsTest::TearDown();
    }

    void CopyBundledPictures()
    {
        // Copies the whole textures tree from the source, then the bundled list, into the test
        // root.
        std::filesystem::copy(SourceDir() + "/assets/textures", mRoot + "/assets/textures",
                              std::filesystem::copy_options::recursive);
        CopyAsset("resources.xml");
    }
};

TEST_F(PreloadListTest, WithoutResourcesXmlTheListIsEmpty)
{
    // No resources.xml is present in the test root. Load still creates the instance, but with no
    // names, and LoadImages reports 0.
    TPreloadList::Load("resources.xml");
    ASSERT_NE(TPreloadList::Instance(), nullptr);
    EXPECT_EQ(TPreloadList::Instance()->LoadImages(), 0);
    EXPECT_TRUE(TPreloadList::Instance()->mNames.empty());
}

TEST_F(PreloadListTest, BundledListLoadsEveryPictureBeforeTheFirstFrame)
{
    CopyBundledPictures();
    TPreloadList::Load("resources.xml");
    TPreloadList* list = TPreloadList::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mNames.size(), 11u);
    // LoadImages returns the count it loaded. Each image keeps its texture, so the cache still
    // finds it alive.
    EXPECT_EQ(list->LoadImages(), 11);
    ASSERT_EQ(list->mImages.size(), 11u);
    for (size_t i = 0; i < list->mNames.size(); ++i)
    {
        EXPECT_NE(list->mImages[i].GetTexture(), nullptr) << list->mNames[i];
        EXPECT_EQ(list->mImages[i].mImageName, list->mNames[i]);
        // Held for the whole run: the cache finds each one alive.
        EXPECT_TRUE(TTextureCache::HasLiveEntry(list->mNames[i])) << list->mNames[i];
    }
    // The shared XML document is released once loading is done.
    EXPECT_EQ(gSharedDocument, nullptr);
}

TEST_F(PreloadListTest, EveryListedPictureExistsWithItsExactName)
{
    // Checked against the source tree: a wrong letter case would only fail on
    // a case-sensitive file system, which is the one we ship on.
    TXmlDocument doc;
    // The bundled list is read from the source tree, not the test root. Each name must exist there
    // as .png or .jpg.
    ASSERT_EQ(doc.LoadFile((SourceDir() + "/assets/resources.xml").c_str()), tinyxml2::XML_SUCCESS);
    std::vector<TXmlElement*> items;
    XmlGetChildren(doc.RootElement(), "item", items);
    ASSERT_FALSE(items.empty());
    for (const TXmlElement* item : items)
    {
        const std::string name = XmlGetString(item, "name", "");
        const std::string base = SourceDir() + "/assets/" + name;
        const bool png = std::filesystem::is_regular_file(base + ".png");
        const bool jpg = std::filesystem::is_regular_file(base + ".jpg");
        EXPECT_TRUE(png || jpg) << name;
    }
}

TEST_F(PreloadListTest, ANameListedTwiceSharesOneTextureAndEmptyNamesLoadNothing)
{
    CopyAsset("textures/demo/badge.png");
    WriteFile("assets/twice.xml", "<r><item name=\"textures/demo/badge\"/><other name=\"x\"/>"
                                  "<item name=\"\"/><item name=\"textures/demo/badge\"/><item/></r>");
    TPreloadList::Load("twice.xml");
    TPreloadList* list = TPreloadList::Instance();
    // Only `<item>` children count, giving 4 names: badge, empty, badge and one with no name
    // attribute. `<other>` is skipped.
    ASSERT_EQ(list->mNames.size(), 4u);
    struct Listener : TPreloadListener
    {
        void OnImageLoaded(int index, int count) override { calls.push_back(index * 100 + count); }
        std::vector<int> calls;
    } listener;
    list->mListener = &listener;
    const int live = TTexture::LiveCount();
    EXPECT_EQ(list->LoadImages(), 4);
    // The two badge entries add one texture between them, held twice. The empty names get none,
    // yet LoadImages still counts all 4.
    EXPECT_EQ(TTexture::LiveCount(), live + 1);
    EXPECT_EQ(list->mImages[0].GetTexture(), list->mImages[2].GetTexture());
    EXPECT_EQ(list->mImages[0].mTextureRef.UseCount(), 2);
    EXPECT_EQ(list->mImages[1].GetTexture(), nullptr);
    EXPECT_EQ(list->mImages[3].GetTexture(), nullptr);
    // Each call encodes index × 100 + count, for indices 0–3 of 4.
    EXPECT_EQ(listener.calls, (std::vector<int>{4, 104, 204, 304}));
}

TEST_F(PreloadListTest, LoadingAgainReplacesTheListAndReleasesItsImages)
{
    CopyAsset("textures/demo/badge.png");
    CopyAsset("textures/demo/quad.png");
    WriteFile("assets/one.xml", "<r><item name=\"textures/demo/badge\"/></r>");
    WriteFile("assets/two.xml", "<r><item name=\"textures/demo/quad\"/></r>");
    TPreloadList::Load("one.xml");
    TPreloadList::Instance()->LoadImages();
    EXPECT_TRUE(TTextureCache::HasLiveEntry("textures/demo/badge"));
    TPreloadList::Load("two.xml");
    // Loading a second list releases the first list's images, so the badge texture is no longer
    // alive in the cache.
    EXPECT_FALSE(TTextureCache::HasLiveEntry("textures/demo/badge"));
    ASSERT_EQ(TPreloadList::Instance()->mNames.size(), 1u);
    EXPECT_EQ(TPreloadList::Instance()->mNames[0], "textures/demo/quad");
    TPreloadList::Instance()->LoadImages();
    // As at shut-down.
    TPreloadList::Shutdown();
    // Shutdown clears the instance and releases what the last list loaded.
    EXPECT_EQ(TPreloadList::Instance(), nullptr);
    EXPECT_FALSE(TTextureCache::HasLiveEntry("textures/demo/quad"));
}

TEST_F(PreloadListTest, XmlLoadStaticImageReadsEveryAttribute)
{
    TXmlDocument doc;
    // x "10+5" is expected to read as 15. The angle is converted from degrees by 0.017453292, and
    // v = 0 hides the image. The scale and centre are taken only when both of their attributes are
    // present.
    doc.Parse("<r><img filename=\"a/b\" x=\"10+5\" y=\"-7\" pos_is_center=\"1\" angle=\"90\" alpha=\"0.5\" v=\"0\""
              " trancex=\"3\" trancey=\"4\" scx=\"2\" scy=\"0.5\" tcx=\"6\" tcy=\"8\" additive=\"true\"/>"
              "<img image=\"c\"/><img filename=\"d\" scx=\"2\" tcx=\"6\" additive=\"no\"/></r>");
    std::vector<TXmlElement*> images;
    XmlGetChildren(doc.RootElement(), "img", images);
    ASSERT_EQ(images.size(), 3u);

    StaticImage a;
    // Cleared first so that the loader's setting of mDirty through the offsets is visible.
    a.mDirty = false;
    XmlLoadStaticImage(a, images[0], "pics/");
    EXPECT_EQ(a.mImageName, "pics/a/b");
    // The loader stores only the name with the prefix. It loads no texture.
    EXPECT_EQ(a.GetTexture(), nullptr); // not loaded here
    EXPECT_EQ(a.mX, 15.0f);
    EXPECT_EQ(a.mY, -7.0f);
    EXPECT_TRUE(a.mCentred);
    EXPECT_EQ(a.mAngle, 90.0f * 0.017453292f);
    EXPECT_EQ(a.mAlpha, 0.5f);
    EXPECT_FALSE(a.IsVisible());
    EXPECT_EQ(a.mOffsetX, 3.0f);
    EXPECT_EQ(a.mOffsetY, 4.0f);
    EXPECT_TRUE(a.mDirty);
    EXPECT_EQ(a.mScaleX, 2.0f);
    EXPECT_EQ(a.mScaleY, 0.5f);
    EXPECT_TRUE(a.mCustomCentre);
    EXPECT_EQ(a.mParams.mCentreX, 6.0f);
    EXPECT_EQ(a.mParams.mCentreY, 8.0f);
    EXPECT_TRUE(a.mParams.mFlags & kDrawCentrePivot);
    EXPECT_EQ(a.mParams.mBlend, kBlendAdd);

    StaticImage b;
    b.mParams.mBlend = kBlendModulate;
    XmlLoadStaticImage(b, images[1], "");
    EXPECT_EQ(b.mImageName, "c");
    EXPECT_FALSE(b.mCentred);
    EXPECT_TRUE(b.IsVisible());
    EXPECT_EQ(b.mAlpha, 1.0f);
    EXPECT_EQ(b.mScaleX, 1.0f);
    EXPECT_FALSE(b.mCustomCentre);
    // Without the attribute, the blend already set on the image is kept.
    EXPECT_EQ(b.mParams.mBlend, kBlendModulate); // no "additive": untouched

    StaticImage d;
    XmlLoadStaticImage(d, images[2], "");
    EXPECT_EQ(d.mScaleX, 1.0f);        // scy missing: no scale
    EXPECT_FALSE(d.mCustomCentre);     // tcy missing: no centre
    // Any value other than true sets alpha blending.
    EXPECT_EQ(d.mParams.mBlend, kBlendAlpha); // "additive" present but not true

    StaticImage untouched;
    // A null element leaves the image as it was.
    XmlLoadStaticImage(untouched, nullptr, "x");
    EXPECT_TRUE(untouched.mImageName.empty());
}

} // namespace
