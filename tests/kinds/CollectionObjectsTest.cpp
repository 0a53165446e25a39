// The collection kinds on a filled registry: an item picked up adds its
// points, is found, sounds, hides and starts its flight (or, with nothing to
// show the flight, ends it at once through its own message); a tool or a
// second press collects nothing; notes dim what is not found, once; the note
// item's points text fades on hover; unknown names leave the objects inert.
#include "support/kinds/CollectionDoubles.h"
#include "support/kinds/KindsHarness.h"

#include "app/BaseUserInfo.h"
#include "app/Termins.h"
#include "graphics/StaticImage.h"
#include "scene/ObjectFactory.h"
#include "kinds/CollectionObjects.h"
#include "ui/SimpleTextImage.h"

#include <memory>

namespace {

const bool kCollectionRows = AddDegenerateRows({
    {"a collection item naming no item", R"(<object type="collection_item" id="lost" iid="" x="0" y="0" w="9" h="9"/>)",
     "",
     [](KindsTest&, TRoom& room) { EXPECT_TRUE(room.FindObject("lost")->mVisible); }},
    {"note objects naming nothing", R"(<object type="note_collection" id="none" w="4" h="4"/>
        <object type="note_collection_item" id="nothing" w="4" h="4" tx="-99999" text_alpha_time="-3"/>)",
     "", nullptr},
});

class CollectionKinds : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        mShells = &mRegistry.AddCollection("shells", "textures/shells");
        mConch = &mRegistry.AddItem(*mShells, "conch", "textures/conch", 50);
        mPearls = &mRegistry.AddCollection("pearls", "textures/pearls");
        mRegistry.AddItem(*mPearls, "white", "textures/white", 5);
        mRegistry.AddItem(*mPearls, "black", "textures/black", 70, true);
    }
    void TearDown() override
    {
        TTermins::Destroy();
        KindsTest::TearDown();
    }

    static constexpr const char* kConchItem =
        R"(<object type="collection_item" id="c1" iid="conch" name="conch.png" x="10" y="20" w="30" h="40"
            checkonlybounds="1"/>)";

    TestCollectionRegistry mRegistry;
    TCollection* mShells = nullptr;
    TCollection* mPearls = nullptr;
    TCollectionItem* mConch = nullptr;
};

TEST_F(CollectionKinds, AnItemPickedUpAddsItsPointsOnceAndFliesToItsCollection)
{
    TestSpaceRegistry spaces;
    TObject* item = MakeObject(kConchItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), 64);
    EXPECT_EQ(item->mCursorName, "active");
    EXPECT_TRUE(Press(*item, 20, 30));
    EXPECT_TRUE(mConch->mFound);
    EXPECT_EQ(CurrentUserInfo()->mCounter, 50);
    EXPECT_EQ(mSounds.Played("collection_item_catch"), 1);
    EXPECT_FALSE(item->mVisible);
    EXPECT_EQ(spaces.mCalls,
              (std::vector<std::string>{"start 25 40 textures/conch.png 0.5 CollectionEffectDoneconch 50 conch"}));
    // Hidden, it takes no second press.
    EXPECT_FALSE(Press(*item, 20, 30));
    EXPECT_EQ(CurrentUserInfo()->mCounter, 50);
    EXPECT_EQ(mSounds.Played("collection_item_catch"), 1);
    // The flight ends with the item's message, and the item finishes it.
    Run(*item, 0.4f, 0.1f);
    EXPECT_EQ(spaces.mCalls.size(), 1u);
    Run(*item, 0.2f, 0.1f);
    EXPECT_EQ(spaces.mCalls.back(), "finish conch");
}

TEST_F(CollectionKinds, WithNothingToShowTheFlightTheItemStillGetsItsMessage)
{
    // The game installs no flights: the message that ends one comes at once.
    mBus.Listen("CollectionEffectDoneconch");
    TObject* item = MakeObject(kConchItem);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(TGameSpaceRegistry::GetCollectionEffects(), nullptr);
    EXPECT_TRUE(Press(*item, 20, 30));
    Step(*item, 1);
    EXPECT_EQ(mBus.mDelivered, (std::vector<std::string>{"CollectionEffectDoneconch"}));
    EXPECT_EQ(CurrentUserInfo()->mCounter, 50);
}

TEST_F(CollectionKinds, AHeldToolCollectsNothing)
{
    TestSpaceRegistry spaces;
    TObject* item = MakeObject(kConchItem);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Press(*item, 20, 30, HoldTool("net")));
    EXPECT_FALSE(mConch->mFound);
    EXPECT_EQ(CurrentUserInfo()->mCounter, 0);
    EXPECT_TRUE(item->mVisible);
    EXPECT_EQ(mSounds.Played("collection_item_catch"), 0);
    EXPECT_TRUE(spaces.mCalls.empty());
}

TEST_F(CollectionKinds, AnItemWithoutItsRecordIsInert)
{
    struct Case
    {
        const char* what;
        const char* iid;
        bool registry;
    };
    const Case cases[] = {
        {"no registry at all (the game's case)", "conch", false},
        {"a name the registry lacks", "conc", true},
        {"a longer name", "conch2", true},
        {"another case", "Conch", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gCollectionRegistry = c.registry ? &mRegistry.mRegistry : nullptr;
        TObject* item = MakeObject(std::string(R"(<object type="collection_item" id="c" x="0" y="0" w="10" h="10"
            checkonlybounds="1" iid=")") + c.iid + "\"/>");
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(Press(*item, 5, 5));
        EXPECT_TRUE(item->mVisible);
        EXPECT_EQ(CurrentUserInfo()->mCounter, 0);
        EXPECT_FALSE(mConch->mFound);
        EXPECT_EQ(mSounds.Played("collection_item_catch"), 0);
    }
}

TEST_F(CollectionKinds, ADeletedItemLeavesTheBusAndNeverMakesIt)
{
    std::unique_ptr<TObject> item(TObjectFactory::Instance()->Create("collection_item"));
    ASSERT_NE(item, nullptr);
    TXmlDocument document;
    ASSERT_EQ(document.Parse(R"(<object type="collection_item" id="c" iid="conch"/>)"), tinyxml2::XML_SUCCESS);
    item->LoadDescription(document.RootElement(), "");
    TMyMessageManager* bus = TMyMessageManager::Existing();
    ASSERT_NE(bus, nullptr);
    EXPECT_NE(bus->FindChannel("CollectionEffectDoneconch"), nullptr);
    item.reset();
    EXPECT_EQ(bus->FindChannel("CollectionEffectDoneconch"), nullptr);

    // Deleted after the bus is gone: the bus stays gone.
    std::unique_ptr<TObject> late(TObjectFactory::Instance()->Create("collection_item"));
    late->LoadDescription(document.RootElement(), "");
    TMyMessageManager::Destroy();
    late.reset();
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
}

TEST_F(CollectionKinds, NotesAreDimmedUntilFoundAndKeepTheFactorTheyWereLoadedWith)
{
    UseTextures(32, 32);
    for (const char* picture : {"textures/shells.png", "textures/pearls.png", "textures/conch.png",
                                "textures/black.png"})
        WritePicture(picture, 8, 8, [](int, int) { return 0xFF808080u; });
    struct Case
    {
        const char* element;
        float loaded;
        float halfAlpha;
        const char* picture;
    };
    const Case cases[] = {
        {R"(<object type="note_collection" id="shells"/>)", 0.3f, 0.15f, "textures/shells"},
        {R"(<object type="note_collection" id="pearls"/>)", 1.0f, 0.5f, "textures/pearls"},
        {R"(<object type="note_collection_item" id="conch"/>)", 0.3f, 0.15f, "textures/conch"},
        {R"(<object type="note_collection_item" id="black"/>)", 1.0f, 0.5f, "textures/black"},
        // Nothing of that name: the factor stays 0.
        {R"(<object type="note_collection" id="corals"/>)", 0.0f, 0.0f, ""},
        {R"(<object type="note_collection_item" id="red"/>)", 0.0f, 0.0f, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        TObject* note = MakeObject(c.element);
        ASSERT_NE(note, nullptr);
        if (*c.picture)
        {
            EXPECT_EQ(note->mImageName, c.picture);
        }
        EXPECT_FLOAT_EQ(note->mAlpha, c.loaded);
        ASSERT_NE(note->mImage, nullptr);
        EXPECT_FLOAT_EQ(note->mImage->mAlpha, c.loaded);
        // Pictures released and loaded again (a later opening) dim it once.
        for (int opening = 0; opening < 2; ++opening)
        {
            note->ReleaseTextures();
            note->LoadTextures();
            EXPECT_FLOAT_EQ(note->mAlpha, c.loaded) << opening;
        }
        note->SetAlpha(0.5f);
        EXPECT_FLOAT_EQ(note->mAlpha, c.halfAlpha);
        note->LoadTextures();
        EXPECT_FLOAT_EQ(note->mAlpha, c.halfAlpha);
    }
    // Finding the item later does not brighten a note already loaded.
    TObject* conch = MakeObject(R"(<object type="note_collection_item" id="conch"/>)");
    mConch->mFound = true;
    conch->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(conch->mAlpha, 0.3f);
}

// The alpha a note shows once dimmed stays what it is: faded straight by its
// effector, or brought back by a record (read before the pictures, as a room
// loads, or after them), a later texture load does not bring back the alpha
// the note was loaded with.
TEST_F(CollectionKinds, AFadedNoteKeepsItsAlphaThroughAReloadAndALoad)
{
    UseTextures(32, 32);
    for (const char* picture : {"textures/shells.png", "textures/pearls.png", "textures/conch.png",
                                "textures/black.png"})
        WritePicture(picture, 8, 8, [](int, int) { return 0xFF808080u; });
    struct Row
    {
        const char* element;
        float faded;
    };
    const Row rows[] = {
        {R"(<object type="note_collection" id="shells" w="8" h="8"/>)", 0.0f},
        {R"(<object type="note_collection" id="pearls" w="8" h="8"/>)", 0.0f},
        {R"(<object type="note_collection_item" id="conch" w="8" h="8"/>)", 0.0f},
        {R"(<object type="note_collection_item" id="black" w="8" h="8"/>)", 0.0f},
        {R"(<object type="note_collection" id="shells" w="8" h="8"/>)", 0.1f},
        {R"(<object type="note_collection_item" id="black" w="8" h="8"/>)", 0.25f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.element) + " at " + std::to_string(row.faded));
        TRoom& room = LoadRoom(row.element);
        ShowRoom(room);
        TObject* note = room.mObjects.at(0);
        // What an alpha effector does on every step.
        note->mAlpha = row.faded;
        note->ReleaseTextures();
        note->LoadTextures();
        EXPECT_FLOAT_EQ(note->mAlpha, row.faded) << "after a texture reload";
        ASSERT_NE(note->mImage, nullptr);
        EXPECT_FLOAT_EQ(note->mImage->mAlpha, row.faded);
        const std::vector<uint8_t> saved = SaveRoomBytes(room);

        // Read anew from the file, the record, then the pictures.
        TRoom& again = LoadRoom(row.element, "again.xml");
        ASSERT_TRUE(LoadRoomBytes(again, saved));
        EXPECT_EQ(SaveRoomBytes(again), saved);
        ShowRoom(again);
        TObject* loaded = again.mObjects.at(0);
        EXPECT_FLOAT_EQ(loaded->mAlpha, row.faded) << "after a load";
        ASSERT_NE(loaded->mImage, nullptr);
        EXPECT_FLOAT_EQ(loaded->mImage->mAlpha, row.faded);
        loaded->ReleaseTextures();
        loaded->LoadTextures();
        EXPECT_FLOAT_EQ(loaded->mAlpha, row.faded) << "after a load and a texture reload";
        // A record read into a note whose pictures are loaded already.
        ASSERT_TRUE(LoadRoomBytes(room, saved));
        note->ReleaseTextures();
        note->LoadTextures();
        EXPECT_FLOAT_EQ(note->mAlpha, row.faded);
    }
}

// A room saved before its pictures were loaded, never shown, holds its
// notes' alpha undimmed, and loads back to the alpha they show once dimmed.
TEST_F(CollectionKinds, ANoteSavedBeforeItsPicturesLoadsBackDimmedOnce)
{
    const char* element = R"(<object type="note_collection_item" id="conch" w="8" h="8" a="0.5"/>)";
    TRoom& room = LoadRoom(element);
    const std::vector<uint8_t> saved = SaveRoomBytes(room);
    UseTextures(32, 32);
    WritePicture("textures/conch.png", 8, 8, [](int, int) { return 0xFF808080u; });
    TRoom& shown = LoadRoom(element, "shown.xml");
    ShowRoom(shown);
    EXPECT_FLOAT_EQ(shown.mObjects.at(0)->mAlpha, 0.15f);
    TRoom& again = LoadRoom(element, "again.xml");
    ASSERT_TRUE(LoadRoomBytes(again, saved));
    ShowRoom(again);
    EXPECT_FLOAT_EQ(again.mObjects.at(0)->mAlpha, 0.15f);
    EXPECT_EQ(SaveRoomBytes(again), SaveRoomBytes(shown));
}

TEST_F(CollectionKinds, TheNoteItemsPointsFadeInOnlyWhenFoundAndOutAlways)
{
    TTermins::Instance()->mTexts["points"] = u"pts %s \u00e9";
    TObject* black = MakeObject(R"(<object type="note_collection_item" id="black" x="0" y="0" w="20" h="20"
        text_alpha_time="0.2" tx="3" ty="4"/>)");
    TObject* white = MakeObject(R"(<object type="note_collection_item" id="white" x="0" y="0" w="20" h="20"/>)");
    auto* found = dynamic_cast<TNoteCollectionItemObject*>(black);
    auto* missing = dynamic_cast<TNoteCollectionItemObject*>(white);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(missing, nullptr);
    // The number, a space and the term, joined as text: a "%s" in the term
    // stays as it is.
    EXPECT_EQ(found->mPointsText->mText, u"70 pts %s \u00e9");
    EXPECT_EQ(missing->mPointsText->mText, u"5 pts %s \u00e9");
    EXPECT_EQ(found->mPointsText->GetX(), 3);
    EXPECT_EQ(found->mPointsText->GetY(), 4);
    EXPECT_TRUE(found->mCheckOnlyBounds);
    EXPECT_FLOAT_EQ(found->mPointsText->mAlpha, 0.0f);

    for (TObject* note : {black, white})
        Move(*note, 5, 5);
    Run(*black, 0.1f, 0.05f);
    Run(*white, 0.1f, 0.05f);
    EXPECT_NEAR(found->mPointsText->mAlpha, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(missing->mPointsText->mAlpha, 0.0f);
    Run(*black, 0.15f, 0.05f);
    EXPECT_FLOAT_EQ(found->mPointsText->mAlpha, 1.0f);
    // Out over the part of the time the alpha has left to fall.
    for (TObject* note : {black, white})
    {
        bool hover = false;
        note->OnMouseMove(At(5, 5), hover);
        hover = false;
        note->OnMouseMove(At(50, 50), hover);
    }
    Run(*black, 0.1f, 0.05f);
    EXPECT_NEAR(found->mPointsText->mAlpha, 0.5f, 1e-4f);
    Run(*black, 0.1f, 0.05f);
    EXPECT_FLOAT_EQ(found->mPointsText->mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(missing->mTextFade.mCurrent, 0.0f);
}

} // namespace
