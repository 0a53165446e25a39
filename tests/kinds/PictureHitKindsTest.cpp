// The kinds that are pressed through pictures of their own take a press
// exactly where that picture is drawn: a centred ("pos_is_center"), turned
// or scaled picture of a picture changer, a push button or a click button is
// hit on its drawn pixels and missed beside them, and a hidden tile of the
// sliding-tile puzzle takes no press.
#include "support/kinds/KindsHarness.h"

#include "kinds/ImageChangerObjects.h"
#include "kinds/PushButtonObjects.h"
#include "kinds/TagObject.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kPad = 0xFFE07A5Fu;

struct PicturePress
{
    int x, y;
    bool hit;
};

struct PictureHitCase
{
    const char* what;
    // The object's element; its picture is textures/pad.
    std::string element;
    std::vector<PicturePress> presses;
};

// The three kinds with one picture placed by the same "img"-like element.
std::string Changer(const std::string& picture)
{
    return R"(<object type="change_on_click" id="changer" checkonlybounds="1"><img filename="textures/pad" )" + picture +
           "/></object>";
}
std::string PushButton(const std::string& picture)
{
    return R"(<object type="light_checkbutton" id="push"><normal_image filename="textures/pad" )" + picture +
           R"(/><pushed_image filename="textures/pad" )" + picture + "/></object>";
}
std::string ClickButton(const std::string& picture)
{
    return R"(<object type="click_button" id="click" checkonlybounds="1"><img filename="textures/pad" )" + picture +
           R"(/><img filename="textures/pad" )" + picture + "/></object>";
}

class PictureHitKinds : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseTextures(128, 128);
        // 20 x 20, opaque in its left half only.
        WritePicture("textures/pad.png", 20, 20, [](int x, int) { return x < 10 ? kPad : 0u; });
    }
};

} // namespace

TEST_F(PictureHitKinds, APressIsTakenWhereThePictureIsDrawnAndNowhereElse)
{
    // Centred at (50, 50): the opaque half covers x 40-49, y 40-59; the
    // corner-placed picture would cover x 50-59, y 50-69.
    const std::vector<PicturePress> centred{{45, 45, true}, {42, 58, true}, {55, 55, false}, {52, 65, false}};
    // Turned a quarter clockwise about its corner (50, 50): the opaque half
    // lies at x 30-49, y 50-59.
    const std::vector<PicturePress> turned{{40, 55, true}, {32, 52, true}, {55, 55, false}, {40, 65, false}};
    // Twice the size from (50, 50): the opaque half covers x 50-69, y 50-89.
    const std::vector<PicturePress> scaled{{65, 85, true}, {52, 52, true}, {75, 60, false}, {65, 95, false}};
    const PictureHitCase cases[] = {
        {"changer, centred", Changer(R"(x="50" y="50" pos_is_center="1")"), centred},
        {"push button, centred", PushButton(R"(x="50" y="50" pos_is_center="1")"), centred},
        {"click button, centred", ClickButton(R"(x="50" y="50" pos_is_center="1")"), centred},
        {"changer, turned", Changer(R"(x="50" y="50" angle="90")"), turned},
        {"push button, turned", PushButton(R"(x="50" y="50" angle="90")"), turned},
        {"changer, scaled", Changer(R"(x="50" y="50" scx="2" scy="2")"), scaled},
        {"click button, scaled", ClickButton(R"(x="50" y="50" scx="2" scy="2")"), scaled},
    };
    for (const PictureHitCase& c : cases)
        for (const PicturePress& press : c.presses)
        {
            // A fresh object for each press: a press changes the shown picture.
            TObject* object = MakeObject(c.element);
            ASSERT_NE(object, nullptr) << c.what;
            DrawAlone(*object);
            ASSERT_EQ(PixelAt(press.x, press.y) == kPad, press.hit)
                << c.what << ": the table disagrees with the drawing at " << press.x << ", " << press.y;
            // A push button's own test is its shown picture's drawn rectangle.
            if (object->GetKind() != 27)
            {
                EXPECT_EQ(object->ContainsPoint(press.x, press.y), press.hit)
                    << c.what << " " << press.x << ", " << press.y;
            }
            EXPECT_EQ(Press(*object, press.x, press.y), press.hit) << c.what << " " << press.x << ", " << press.y;
        }
}

TEST_F(PictureHitKinds, APushButtonContainsTheDrawnRectangleOfItsCentredPicture)
{
    TObject* button = MakeObject(PushButton(R"(x="50" y="50" pos_is_center="1")"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ContainsPoint(40, 40));
    EXPECT_TRUE(button->ContainsPoint(55, 55)) << "transparent, but inside the picture";
    EXPECT_FALSE(button->ContainsPoint(65, 65));
    EXPECT_FALSE(button->ContainsPoint(39, 50));
}

TEST_F(PictureHitKinds, AHiddenTileOfTheSlidingPuzzleTakesNoPress)
{
    UseKindsData();
    std::string board = R"(<object type="tag_object" id="tag" x="0" y="0" w="128" h="128" move_sound="slide"
        checkonlybounds="1">)";
    for (int k = 0; k < 16; ++k)
        board += "<pos x=\"" + std::to_string(16 + (k % 4) * 32) + "\" y=\"" + std::to_string(16 + (k / 4) * 32) +
                 "\"/>";
    for (int v = 0; v < 16; ++v)
    {
        char name[32];
        std::snprintf(name, sizeof name, "textures/puzzles/tile%02d", v);
        board += "<image filename=\"" + std::string(v == 0 ? "" : name) + "\" val=\"" + std::to_string(v) + "\"/>";
    }
    auto* tag = MakeAs<TTagObject>(board + "</object>");
    ASSERT_NE(tag, nullptr);
    // Tile 13 waits hidden in the fourth cell; the gap moves beside it.
    ASSERT_TRUE(tag->mCells[3].mTile && !tag->mCells[3].mTile->IsVisible());
    tag->mCells[2].mTile.reset();
    tag->mCells[2].mNumber = 0;
    DrawAlone(*tag);
    EXPECT_EQ(PixelAt(16 + 3 * 32, 16), 0xFF000000u) << "the hidden tile is not drawn";
    mSounds.Clear();
    Press(*tag, 16 + 3 * 32, 16);
    ASSERT_NE(tag->mCells[3].mTile, nullptr) << "the hidden tile slid";
    EXPECT_EQ(tag->mCells[3].mNumber, 13);
    EXPECT_EQ(tag->mCells[2].mNumber, 0);
    EXPECT_EQ(mSounds.Played("slide"), 0);
    // Shown, the same tile slides into the gap.
    tag->mCells[3].mTile->SetVisible(true);
    Press(*tag, 16 + 3 * 32, 16);
    EXPECT_EQ(tag->mCells[2].mNumber, 13);
    EXPECT_EQ(mSounds.Played("slide"), 1);
}
