// The map marker with and without a registry of rooms: the pictures it
// draws for its room's state, its press (the map window hidden, the room
// target set or cleared, nothing while unavailable), its default hover
// sound and its localised label.
#include "support/kinds/CollectionDoubles.h"
#include "support/kinds/KindsHarness.h"

#include "app/Termins.h"
#include "graphics/FontRegistry.h"
#include "kinds/MapObject.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

namespace {

// Builds map markers from a five-picture template in which each picture is a solid 8 by 8 colour
// at its own x. Which pictures draw is read by sampling the canvas. The fixture puts a window with
// the map window id among the overlays, so a press can be seen hiding it. Markers are checked
// alone, and against a TestSpaceRegistry of loaded rooms whose flags set the marker's state at
// OnShow. Their hover sound goes to the space recorder, and their label comes from the font
// registry and the localised texts.
const bool kMapRows = AddDegenerateRows({
    {"a marker with no pictures and no room", R"(<object type="map_obj" id="" x="0" y="0" w="20" h="20"/>)", "",
     [](KindsTest&, TRoom& room) {
         // The marker has an empty id, so it is found as the room's first object.
         auto* marker = dynamic_cast<TMapObject*>(room.mObjects.at(0));
         ASSERT_NE(marker, nullptr);
         // With no room found for it, the marker is unavailable.
         EXPECT_TRUE(marker->mUnavailable);
         // The row only requires these calls to run with alpha -4 and 0.5 across a hide and a
         // show.
         marker->SetAlpha(-4.0f);
         marker->OnHide();
         marker->SetAlpha(0.5f);
         marker->OnShow();
     }},
});

// %ID% is replaced by the marker's id. The five pictures sit at x 0 to 40, ten apart.
const char* const kMarker = R"(<object type="map_obj" id="%ID%" x="0" y="0" w="40" h="20" checkonlybounds="1">
    <cur_img filename="cur" x="0" y="0"/><unav_img filename="unav" x="10" y="0"/>
    <out_img filename="out" x="20" y="0"/><task_img filename="task" x="30" y="0"/>
    <prev_img filename="prev" x="40" y="0"/></object>)";

std::string MarkerOf(const std::string& id, const std::string& extra = "")
{
    std::string text = kMarker;
    text.replace(text.find("%ID%"), 4, id);
    if (!extra.empty())
        text.insert(text.find(" x=\"0\""), " " + extra);
    return text;
}

class MapMarker : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseTextures(64, 16);
        // Each picture gets its own colour, none of them black, so a sample tells whether it drew.
        const std::pair<const char*, uint32_t> pictures[] = {{"cur", 0xFFFF0000u},  {"unav", 0xFF808080u},
                                                             {"out", 0xFF0000FFu},  {"task", 0xFF00FF00u},
                                                             {"prev", 0xFFFFFF00u}};
        for (const auto& [name, colour] : pictures)
            WritePicture(std::string("rooms/map/") + name + ".png", 8, 8, [c = colour](int, int) { return c; });
        // The overlay carries kMapWindowId, so a marker's press finds this window and its mVisible
        // shows whether it was hidden.
        mMapWindow = new TMyWindow();
        mMapWindow->mId = TMapObject::kMapWindowId;
        TMyWindowManager::Instance()->AddOverlay(mMapWindow, 0.0f);
    }
    void TearDown() override
    {
        // The singletons are destroyed so that the next test starts without this test's overlay,
        // fonts or texts.
        TMyWindowManager::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        KindsTest::TearDown();
    }

    TMapObject* Marker(const std::string& id, const std::string& extra = "")
    {
        // Pictures are read from rooms/map/, where SetUp wrote them.
        return MakeAs<TMapObject>(MarkerOf(id, extra), "rooms/map/");
    }
    // Which of the five pictures show: at x 0, 10, 20, 30 of the canvas.
    std::string Shown(TMapObject& marker)
    {
        DrawAlone(marker);
        std::string shown;
        const std::pair<int, const char*> spots[] = {{0, "cur"}, {10, "unav"}, {20, "out"}, {30, "task"}, {40, "prev"}};
        for (const auto& [x, name] : spots)
            if (PixelAt(x + 4, 4) != 0xFF000000u)
                shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }

    TMyWindow* mMapWindow = nullptr;
};

TEST_F(MapMarker, WithoutARegistryOnlyTheUnavailablePictureShowsAndPressesDoNothing)
{
    TMapObject* marker = Marker("cellar", R"(room="kept")");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetKind(), 53);
    marker->OnShow();
    // Without a registry, OnShow finds no room, so only the unavailable picture draws.
    EXPECT_EQ(marker->mRoom, nullptr);
    EXPECT_EQ(Shown(*marker), "unav");
    Press(*marker, 5, 5);
    // The press leaves the map window visible and the room target as set in the XML.
    EXPECT_TRUE(mMapWindow->mVisible);
    EXPECT_EQ(marker->mTargets[TObject::kTargetRoom], "kept");
}

TEST_F(MapMarker, WithARegistryTheRoomsStateChoosesThePicturesAndThePressOpensIt)
{
    TestSpaceRegistry spaces;
    TRoom& cellar = LoadRoom(R"(<room><Common name="cellar"/><Objects/></room>)", "cellar.xml");
    TRoom& attic = LoadRoom(R"(<room><Common name="attic"/><Objects>
        <object id="chest" x="0" y="0" w="5" h="5" hint_mod="show_hint"/></Objects></room>)",
                            "attic.xml");
    TRoom& tower = LoadRoom(R"(<room><Common name="tower"/><Objects/></room>)", "tower.xml");
    for (TRoom* room : {&cellar, &attic, &tower})
        spaces.AddRoom(room);
    // cellar is marked on the map and entered, attic is entered and holds an object with a hint,
    // and tower was never entered.
    cellar.mMapFlag = true;
    cellar.mNotEntered = false;
    attic.mNotEntered = false;

    TMapObject* here = Marker("cellar");
    TMapObject* there = Marker("attic");
    TMapObject* closed = Marker("tower");
    for (TMapObject* marker : {here, there, closed})
        marker->OnShow();
    EXPECT_EQ(here->mRoom, &cellar);
    EXPECT_TRUE(here->mCurrent);
    EXPECT_FALSE(here->mTask || here->mUnavailable);
    // attic takes the task state from its hinted chest.
    EXPECT_TRUE(there->mTask);
    EXPECT_FALSE(there->mCurrent || there->mUnavailable);
    EXPECT_TRUE(closed->mUnavailable);
    // The out picture is clear at every show; the task picture waits for an
    // option this game's profile does not have.
    EXPECT_EQ(Shown(*here), "cur");
    EXPECT_EQ(Shown(*there), "");
    EXPECT_EQ(Shown(*closed), "unav");

    Press(*closed, 5, 5);
    // A press on an unavailable marker keeps the map window and leaves the room target empty.
    EXPECT_TRUE(mMapWindow->mVisible);
    EXPECT_EQ(closed->mTargets[TObject::kTargetRoom], "");
    Press(*there, 5, 5);
    // A press on an available room hides the map window and sets the target to that room.
    EXPECT_FALSE(mMapWindow->mVisible);
    EXPECT_EQ(there->mTargets[TObject::kTargetRoom], "attic");
    mMapWindow->Show();
    here->mTargets[TObject::kTargetRoom] = "somewhere";
    // A press on the current room hides the window and clears any target that was there.
    Press(*here, 5, 5);
    EXPECT_FALSE(mMapWindow->mVisible);
    EXPECT_EQ(here->mTargets[TObject::kTargetRoom], "");

    // Entered since: the next show makes it available.
    tower.mNotEntered = false;
    // The room's flags are read again at each OnShow.
    closed->OnShow();
    EXPECT_FALSE(closed->mUnavailable);
}

TEST_F(MapMarker, EnteringPlaysTheMapSoundUnlessTheMarkerNamesAnother)
{
    TMapObject* plain = Marker("cellar");
    TMapObject* own = Marker("attic", R"(soundmouseenter="creak")");
    Move(*plain, 5, 5);
    Move(*own, 5, 5);
    // Without its own soundmouseenter, a marker plays mapmouseenter; one that names "creak" plays
    // that instead.
    EXPECT_EQ(mSpace.mCalls, (std::vector<std::string>{"play mapmouseenter", "play creak"}));
}

TEST_F(MapMarker, TheLabelTakesTheRoomsNameInTheMapFont)
{
    WriteFile("assets/fonts.xml", R"(<fonts><font id="maproomname" name="fonts/body.txt"/></fonts>)");
    CopyAsset("fonts/body.txt");
    CopyAsset("fonts/body.png");
    // Loads a registry whose "maproomname" font the label must pick.
    TFontRegistry::Instance()->Load(XmlLoadShared("fonts.xml"));
    ASSERT_NE(TFontRegistry::Instance()->Find("maproomname"), nullptr);
    // The label's text key is "room" followed by the marker's id.
    TTermins::Instance()->mTexts["roomcellar"] = u"The Cellar";
    TMapObject* marker = Marker("cellar");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->mLabel->mFont, TFontRegistry::Instance()->Find("maproomname"));
    EXPECT_EQ(marker->mLabel->mTextKey, "roomcellar");
    EXPECT_EQ(marker->mLabel->mText, u"The Cellar");
    // The label's place, width and wrapping are fixed by the marker kind, whatever the marker's
    // own bounds.
    EXPECT_EQ(marker->mLabel->GetX(), 55);
    EXPECT_EQ(marker->mLabel->GetY(), 115);
    EXPECT_EQ(marker->mLabel->GetWidth(), 174);
    EXPECT_TRUE(marker->mLabel->mWrapped);
}

} // namespace
