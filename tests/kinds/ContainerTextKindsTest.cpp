// Containers and texts: how a transparent object and an anim-file holder
// hand pointer events on, the text object drawn from its inline ui
// descriptors, the text key, and the two-picture switch.
#include "support/kinds/KindsHarness.h"

#include "app/StringUtils.h"
#include "app/Termins.h"
#include "graphics/FontRegistry.h"
#include "kinds/AnimFileObject.h"
#include "kinds/SliderObject.h"
#include "kinds/TextObjects.h"
#include "kinds/TransparentObject.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"

#include <filesystem>

namespace {

// Rows handed to the shared table of degenerate inputs: each gives a case name, the room text, an
// expected text left empty here, and an optional check run on the loaded room. As a
// namespace-scope initialiser, the call runs before any test body.
const bool kContainerTextRows = AddDegenerateRows({
    {"a text object with a descriptor of another kind and no font",
     R"(<object type="text_obj" id="t"><object name="text" type="image"/><style name="s" type="nosuch"/></object>)",
     "", nullptr},
    {"a switch without pictures", R"(<object type="textinfoswitch" id="s"><image_switcher flag="7"/></object>)", "",
     [](KindsTest&, TRoom& room) {
         // A switch with no pictures still loads as its own kind, and with nothing to select it
         // reports no point as inside, not even the origin.
         auto* box = dynamic_cast<TTextInfoSwitchImageObject*>(room.FindObject("s"));
         ASSERT_NE(box, nullptr);
         EXPECT_FALSE(box->ContainsPoint(0, 0));
     }},
    {"empty containers", R"(<object type="transp" id="c"/><object type="animfile" id="a"/>)", "", nullptr},
});

// Fixture for container and text kinds. TearDown empties the font registry, the terms and the
// global UI info, so whatever one test loads is gone before the next one starts.
class ContainerTextKinds : public KindsTest
{
protected:
    void TearDown() override
    {
        TFontRegistry::Destroy();
        TTermins::Destroy();
        TUIInfoHolder::Global().Clear();
        KindsTest::TearDown();
    }
    void LoadFonts()
    {
        namespace fs = std::filesystem;
        // Copies the font files and fonts.xml under the test root, overwriting copies left by an
        // earlier test, then parses fonts.xml from there and loads it into the font registry. A
        // failed ASSERT returns from this helper alone, so the caller's later checks still run.
        fs::copy(SourceDir() + "/assets/fonts", mRoot + "/assets/fonts",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        CopyAsset("fonts.xml");
        TXmlDocument fonts;
        ASSERT_EQ(fonts.LoadFile("assets/fonts.xml"), tinyxml2::XML_SUCCESS);
        TFontRegistry::Instance()->Load(fonts.RootElement());
    }
    // Every object's release reaches the listener whether it is hit or not,
    // so the recorder lists who was asked, in order.
    void ListenAll(TObject& object)
    {
        // The walk is depth first, with each parent before its children, so every object in the
        // tree records into the same listener.
        object.SetListener(&mListener);
        for (TObject* child : object.mChildren)
            ListenAll(*child);
    }
};

// Bounds-only objects: the box covers 0..100, "under" 10..50, "over" 30..70.
const char* const kRouting = R"(<object type="transp" id="box" x="0" y="0" w="100" h="100" checkonlybounds="1">
    <object id="under" x="10" y="10" w="40" h="40" checkonlybounds="1"/>
    <object id="over" x="30" y="30" w="40" h="40" checkonlybounds="1"/></object>)";

// Each case reloads the room and checks both the answer to a release and the order the listener
// saw: the box first, then its children from the last declared (over) down, stopping at the first
// that takes the release. At 40,40 over (30..70) takes it and under is never asked. At 15,15 only
// under (10..50) takes it. At 90,90 both children miss and the box answers for itself. Hidden,
// nobody is asked.
TEST_F(ContainerTextKinds, ATransparentObjectAsksItselfThenItsChildrenFromTheTop)
{
    struct TRouteCase
    {
        const char* what;
        bool visible;
        int x;
        int y;
        bool taken;
        const char* asked;
    };
    const TRouteCase cases[] = {
        {"hidden: nobody is asked", false, 40, 40, false, ""},
        {"on both children: the upper one takes it", true, 40, 40, true, "up box 40 40\nup over 40 40\n"},
        {"on the lower child only", true, 15, 15, true, "up box 15 15\nup over 15 15\nup under 15 15\n"},
        {"on the box only: its own answer", true, 90, 90, true, "up box 90 90\nup over 90 90\nup under 90 90\n"},
        {"on nothing", true, 300, 300, false, "up box 300 300\nup over 300 300\nup under 300 300\n"},
    };
    for (const TRouteCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TRoom& room = LoadRoom(kRouting);
        TObject* box = Find(room, "box");
        ASSERT_NE(box, nullptr);
        ShowRoom(room);
        ListenAll(*box);
        box->SetVisible(c.visible);
        // Cleared after the setup so that only this release's calls are compared; the press below
        // is checked by its answer alone.
        mListener.mCalls.clear();
        EXPECT_EQ(box->OnMouseUp(At(c.x, c.y)), c.taken);
        EXPECT_EQ(JoinLines(mListener.mCalls), c.asked);
        // A press runs the same walk.
        EXPECT_EQ(box->OnMouseDown(At(c.x, c.y)), c.taken);
        // Dropping the rooms lets the next case load a fresh one, with no listener or visibility
        // carried over.
        mRooms.clear();
    }
}

// The container offers a drag only to its children. With no children, or with none holding a drag,
// it answers false, and hidden it answers false even while the knob holds one.
TEST_F(ContainerTextKinds, ADragGoesToTheChildrenOnly)
{
    TRoom& room = LoadRoom(R"(<object type="transp" id="box" x="0" y="0" w="100" h="100" checkonlybounds="1">
        <object type="dragslider" id="knob" x="10" y="10" w="80" h="10" length="50" checkonlybounds="1"/></object>
        <object type="transp" id="lone" x="0" y="0" w="100" h="100" checkonlybounds="1"/>)");
    TObject* box = Find(room, "box");
    TObject* lone = Find(room, "lone");
    ASSERT_TRUE(box && lone);
    EXPECT_FALSE(lone->OnMouseDrag(At(50, 50))) << "no children, no taker";
    EXPECT_FALSE(box->OnMouseDrag(At(50, 15))) << "the child holds nothing";
    // Marks the knob as held directly, without a press, so that only the routing is under test.
    FindAs<TDragSliderObject>(room, "knob")->mDragging = true;
    EXPECT_TRUE(box->OnMouseDrag(At(50, 15))) << "the held child takes the drag";
    box->SetVisible(false);
    EXPECT_FALSE(box->OnMouseDrag(At(50, 15)));
}

// The holder takes its children from the file that Common's animfiles names, in file order, and
// asks them first to last, unlike the transparent box. a2 and a3 both cover 20..30, so at 25,5 a1
// misses, a2 takes the release and a3 is never asked. At 200,200 all three are asked and none
// takes it.
TEST_F(ContainerTextKinds, AnAnimFileHolderTakesItsFileAndAsksItsChildrenInOrder)
{
    WriteFile("assets/rooms/three.xml", R"(<scene>
        <object id="a1" x="0" y="0" w="10" h="10" checkonlybounds="1"/>
        <object id="a2" x="20" y="0" w="10" h="10" checkonlybounds="1"/>
        <object id="a3" x="20" y="0" w="10" h="10" checkonlybounds="1"/></scene>)");
    TRoom& room = LoadRoom(R"(<room><Common name="kinds" animfiles="rooms/three.xml"/><Objects>
        <object type="animfile" id="holder"/></Objects></room>)");
    auto* holder = FindAs<TAnimFileObject>(room, "holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->mChildren.size(), 3u);
    EXPECT_EQ(holder->mChildren[0]->mName, "a1");
    ShowRoom(room);
    ListenAll(*holder);
    EXPECT_TRUE(holder->OnMouseUp(At(25, 5)));
    EXPECT_EQ(JoinLines(mListener.mCalls), "up a1 25 5\nup a2 25 5\n") << "the first taker ends the walk";
    mListener.mCalls.clear();
    EXPECT_FALSE(holder->OnMouseUp(At(200, 200)));
    EXPECT_EQ(mListener.mCalls.size(), 3u);
}

// The object moves to its text descriptor's place (4,6), and an object with no descriptor still
// gets an empty widget. The drawing is compared with a stored reference picture, and SetPosition
// moves the widget along with the object.
TEST_F(ContainerTextKinds, ATextObjectDrawsItsInlineDescriptor)
{
    UseTextures(96, 32);
    LoadFonts();
    TRoom& room = LoadRoom(R"(<object type="text_obj" id="label" x="0" y="0">
        <style name="ink" type="text" font="body" color="FF2B2D42"/>
        <object name="text" type="text" style="ink" x="4" y="6" w="88" h="20" text="Kinds"/></object>
        <object type="text_obj" id="blank"/>)");
    auto* label = FindAs<TTextObject>(room, "label");
    auto* blank = FindAs<TTextObject>(room, "blank");
    ASSERT_TRUE(label && blank);
    EXPECT_FLOAT_EQ(label->mStartX, 4.0f) << "the object takes the widget's place";
    EXPECT_FLOAT_EQ(label->mStartY, 6.0f);
    ASSERT_NE(blank->mText, nullptr) << "no descriptor: an empty widget";
    EXPECT_TRUE(blank->mText->mText.empty());
    ShowRoom(room);
    DrawRoom(room, 0xF4, 0xF1, 0xEA);
    EXPECT_TRUE(MatchesReference(Surface(), "kinds_text_object", 8));
    label->SetPosition(10.0f, 8.0f);
    EXPECT_EQ(label->mText->GetX(), 10);
    EXPECT_EQ(label->mText->GetY(), 8);
}

// SetText must give what StrToWStr gives for plain ASCII, for a two-byte UTF-8 sequence and for
// high bytes that are not UTF-8, so the two widen text the same way. The textinfo object keeps its
// text attribute as it stands.
TEST_F(ContainerTextKinds, SetTextWidensAsTheStringHelperDoes)
{
    auto* label = MakeAs<TTextObject>(R"(<object type="text_obj" id="t"/>)");
    ASSERT_NE(label, nullptr);
    for (const std::string& text : {std::string("plain"), std::string("caf\xC3\xA9"), std::string("\xE9t\xE9")})
    {
        label->SetText(text);
        EXPECT_EQ(label->mText->mText, StrToWStr(text));
    }
    auto* info = MakeAs<TTextInfoObject>(R"(<object type="textinfo" id="i" text="KindsKey"/>)");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->mText, "KindsKey");
    EXPECT_EQ(info->GetKind(), 49);
}

// The pictures take the folder passed to MakeAs, or textures/ when none is passed. Worked pixels:
// red covers 10..18, blue 30..38 and the preview 40..44, so 33,13 lies on blue, 13,13 on red and
// 41,41 on the preview, which stays black. The centre 14,14 is the first picture's 10 plus half
// its 8.
TEST_F(ContainerTextKinds, TheSwitchDrawsAndHitsTheSelectedPictureAndSavesBothFlags)
{
    UseTextures(64, 64);
    WritePicture("textures/kinds/red.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    WritePicture("textures/kinds/blue.png", 8, 8, [](int, int) { return 0xFF0000FFu; });
    WritePicture("textures/kinds/peek.png", 4, 4, [](int, int) { return 0xFF00FF00u; });
    const char* const text = R"(<object type="textinfoswitch" id="box" text="K" preview="peek" previewx="40"
        previewy="40"><image_switcher flag="1"><image filename="red" x="10" y="10"/>
        <image filename="blue" x="30" y="10"/></image_switcher></object>)";
    auto* box = MakeAs<TTextInfoSwitchImageObject>(text, "textures/kinds/");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->mSwitcher.mShown) << "flag 1 selects the second picture";
    EXPECT_EQ(box->mSwitcher.mImages[0].mImageName, "textures/kinds/red");
    EXPECT_EQ(box->mSwitcher.mImages[1].mImageName, "textures/kinds/blue");
    EXPECT_FLOAT_EQ(box->mSwitcher.mImages[1].GetX(), 30.0f);
    EXPECT_FLOAT_EQ(box->mSwitcher.mImages[1].GetY(), 10.0f);
    EXPECT_EQ(box->mSwitcher.GetCentre().x, 14) << "the first picture's centre";
    EXPECT_EQ(box->mSwitcher.GetCentre().y, 14);
    EXPECT_EQ(box->mPreview.mImageName, "textures/kinds/peek");
    EXPECT_NE(box->mPreview.GetTexture(), nullptr);
    auto* bare = MakeAs<TTextInfoSwitchImageObject>(text);
    EXPECT_EQ(bare->mPreview.mImageName, "textures/peek") << "no folder: textures/";
    DrawAlone(*box);
    EXPECT_EQ(PixelAt(33, 13), 0xFF0000FFu) << "flag 1 draws the second picture";
    EXPECT_EQ(PixelAt(13, 13), 0xFF000000u);
    EXPECT_EQ(PixelAt(41, 41), 0xFF000000u) << "the preview is never drawn";
    EXPECT_TRUE(box->HitTest(33, 13, true));
    EXPECT_FALSE(box->HitTest(13, 13, true));
    std::vector<uint8_t> golden{1, 1};
    EXPECT_EQ(KindBytes(*box), golden) << "the flag, then shown";
    // After Toggle the saved bytes are 0 then 1, and the first picture is drawn and hit while the
    // second is not.
    EXPECT_TRUE(box->mSwitcher.Toggle());
    DrawAlone(*box);
    EXPECT_EQ(PixelAt(13, 13), 0xFFFF0000u) << "toggled: the first";
    EXPECT_EQ(PixelAt(33, 13), 0xFF000000u);
    EXPECT_TRUE(box->HitTest(13, 13, true));
    EXPECT_FALSE(box->HitTest(33, 13, true));
    golden = {0, 1};
    EXPECT_EQ(KindBytes(*box), golden);
    // With the flag cleared nothing is drawn or hit, and a copy loaded from these bytes comes back
    // with both values false.
    box->mSwitcher.SetFlag(false);
    DrawAlone(*box);
    EXPECT_EQ(PixelAt(13, 13), 0xFF000000u) << "not shown: nothing drawn";
    EXPECT_FALSE(box->HitTest(13, 13, true)) << "and nothing hit";
    auto* copy = MakeAs<TTextInfoSwitchImageObject>(text, "textures/kinds/");
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*box)));
    EXPECT_FALSE(copy->mSwitcher.mShown);
    EXPECT_FALSE(copy->mSwitcher.GetFlag());
}

} // namespace
