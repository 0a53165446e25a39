// The bundled ui description and cursor set: they load, give what the
// screens ask for, and every file they name exists.
#include "graphics/GraphicsFixture.h"

#include "ui/GameCursor.h"
#include "ui/GameCursors.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIStyle.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadSource(const std::string& relative)
{
    // A file that cannot be opened gives an empty string, so the LoadBytes assertion that follows
    // fails.
    std::ifstream in(SourceDir() + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool AssetExists(const std::string& name)
{
    // Styles name pictures with or without an extension, so the bare name, .png and .jpg are each
    // tried.
    const std::string base = SourceDir() + "/assets/" + name;
    return std::filesystem::is_regular_file(base) || std::filesystem::is_regular_file(base + ".png") ||
           std::filesystem::is_regular_file(base + ".jpg");
}

TEST(BundledContent, InterfaceStylesForTextButtonsAndSlidersWithTheirPictures)
{
    TUIInfoHolder holder;
    const std::string bytes = ReadSource("assets/ui/interface.xml");
    ASSERT_TRUE(holder.LoadBytes(bytes.data(), bytes.size()));
    const std::pair<const char*, TUIStyleKind> wanted[] = {
        {"text", TUIStyleKind::Text}, {"button", TUIStyleKind::Button}, {"slider", TUIStyleKind::Slider}};
    for (const auto& [name, kind] : wanted)
    {
        const TUIStyle* style = holder.FindStyle(name);
        ASSERT_NE(style, nullptr) << name;
        EXPECT_TRUE(style->Kind() == kind) << name;
    }
    // Each button style must name a picture that exists; a slider style needs both its track and
    // its thumb picture.
    for (const auto& [name, style] : holder.mStyles)
    {
        if (style->Kind() == TUIStyleKind::Button)
        {
            EXPECT_TRUE(AssetExists(static_cast<const TUIButtonStyle*>(style)->mImage)) << name;
        }
        if (style->Kind() == TUIStyleKind::Slider)
        {
            EXPECT_TRUE(AssetExists(static_cast<const TUISliderStyle*>(style)->mImage)) << name;
            EXPECT_TRUE(AssetExists(static_cast<const TUISliderStyle*>(style)->mThumb)) << name;
        }
    }
    EXPECT_TRUE(AssetExists("textures/gui/sh1"));
}

class BundledCursors : public GraphicsTest
{
protected:
    void TearDown() override
    {
        // The cursor singleton is destroyed before the base tear-down, so each test starts with a
        // fresh set.
        TGameCursors::Destroy();
        GraphicsTest::TearDown();
    }
};

TEST_F(BundledCursors, EveryNameInBothSetsWithAnAnimatedActiveCursor)
{
    CopyAsset("cursors.xml");
    const std::string bytes = ReadSource("assets/cursors.xml");
    // A separate set parsed straight from the source tree lists every file it names. Each one is
    // checked and then copied into the test assets, so the singleton's Load finds them.
    TGameCursors probe;
    ASSERT_TRUE(probe.LoadBytes(bytes.data(), bytes.size()));
    for (const TGameCursor* cursor : probe.mCursors)
    {
        EXPECT_TRUE(AssetExists(cursor->mFileName)) << cursor->mFileName;
        CopyAsset(cursor->mFileName);
    }
    TGameCursors* set = TGameCursors::Instance();
    set->Load("cursors.xml");
    // Both the drawn set and the system set must resolve every name with a loaded texture, and
    // "active" must have 8 frames in each.
    for (bool drawn : {true, false})
    {
        set->SetCustomCursor(drawn);
        for (const char* name : {"default", "hand", "handspot", "drag", "text", "active"})
        {
            const TGameCursor* cursor = set->FindCursor(name);
            ASSERT_NE(cursor, nullptr) << name << (drawn ? " drawn" : " system");
            EXPECT_NE(cursor->mImage.GetTexture(), nullptr) << name;
        }
        EXPECT_EQ(set->FindCursor("active")->FrameCount(), 8);
    }
    set->SetCustomCursor(true);
    // After returning to the drawn set, the default selection is the cursor named "default".
    set->SetDefaultCursor();
    EXPECT_EQ(set->GetCurrent()->mName, "default");
}

} // namespace
