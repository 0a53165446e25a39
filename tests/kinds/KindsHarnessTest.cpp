// The kinds' harness on kinds that were there before it: a room read from
// inline XML routes a press to its object, whose click sound reaches the
// sound recorder through the room; an object made alone reports to the
// listener recorder; state bytes after the object record; held tools reach
// the object.
#include "support/kinds/KindsHarness.h"

#include "kinds/DialogObject.h"

namespace {

// Checks the harness's own recorders against kinds that do not depend on it. The fixture holds a
// sound recorder (mSounds), a listener recorder (mListener), a message recorder (mMessages), a bus
// recorder (mBus) and a log. Objects reach these either through a room built by LoadRoom or when
// made alone by MakeAs. The bytes of a kind are read with KindBytes and moved between objects with
// SaveBytes and LoadBytes. Pictures load only after UseTextures, and a drawn canvas is read back
// with PixelAt.
const bool kHarnessRows = AddDegenerateRows({
    {"a sound object naming no sound", R"(<object type="sound_obj" id="mute" x="5" y="5" w="10" h="10"/>)", "",
     [](KindsTest&, TRoom& room) {
         ASSERT_NE(room.FindObject("mute"), nullptr);
         EXPECT_EQ(room.FindObject("mute")->GetKind(), 54);
     }},
    {"a dialog object with no size", R"(<object type="dialog_obj" id="talk" w="0" h="0"/>)", "", nullptr},
});

using KindsHarness = KindsTest;

TEST_F(KindsHarness, ARoomFromInlineXmlRoutesAPressAndItsSound)
{
    TRoom& room = LoadRoom(R"(<object id="box" x="10" y="10" w="20" h="20" sound="knock" checkonlybounds="1"/>)");
    TObject* box = Find(room, "box");
    ASSERT_NE(box, nullptr);
    ShowRoom(room);
    // Clearing drops whatever ShowRoom recorded, so only the press's own sound is counted.
    mSounds.Clear();
    EXPECT_TRUE(Press(room, 15, 15));
    EXPECT_EQ(mSounds.Played("knock"), 1) << JoinLines(mSounds.mCalls);
    EXPECT_TRUE(mSounds.IsSoundPlaying("knock"));
    // Finish marks the sound as ended in the recorder, so it no longer reports it as playing.
    mSounds.Finish("knock");
    EXPECT_FALSE(mSounds.IsSoundPlaying("knock"));
    mSounds.Clear();
    // 100,100 lies outside the box (10..30 on each axis); the press is refused and plays nothing.
    EXPECT_FALSE(Press(room, 100, 100));
    EXPECT_EQ(mSounds.mCalls.size(), 0u);
    Step(room, 10);
    // Ten steps of the room must leave no "error" in the log.
    EXPECT_EQ(Log().find("error"), std::string::npos) << Log();
}

TEST_F(KindsHarness, AnObjectAloneReportsToTheRecordersAndSavesItsOwnBytes)
{
    auto* talk = MakeAs<TDialogObject>(R"(<object type="dialog_obj" id="talk" x="0" y="0" w="8" h="8"
        checkonlybounds="1"/>)");
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(KindBytes(*talk), (std::vector<uint8_t>{0}));
    talk->Activate(0, 0, 0);
    // Activate turns the dialog's single state byte from 0 to 1.
    EXPECT_EQ(KindBytes(*talk), (std::vector<uint8_t>{1}));
    TTool* key = HoldTool("key");
    Press(*talk, 2, 2, key);
    Press(*talk, 2, 2);
    EXPECT_NE(JoinLines(mListener.mCalls).find("clicked talk"), std::string::npos) << JoinLines(mListener.mCalls);
    auto* copy = MakeAs<TDialogObject>(R"(<object type="dialog_obj" id="talk"/>)");
    ASSERT_NE(copy, nullptr);
    // The bytes saved from talk load into a fresh dialog, which then holds the same state byte.
    EXPECT_TRUE(LoadBytes(*copy, SaveBytes(*talk)));
    EXPECT_EQ(KindBytes(*copy), (std::vector<uint8_t>{1}));
}

TEST_F(KindsHarness, PicturesLoadOnlyWhenAskedAndDraw)
{
    WritePicture("textures/red.png", 4, 4, [](int, int) { return 0xFFFF0000u; });
    TRoom& dark = LoadRoom(R"(<object id="dot" name="red" udf="0" x="2" y="2"/>)");
    ShowRoom(dark);
    // Before UseTextures the picture is not loaded: there is either no image or one of zero width.
    EXPECT_EQ(Find(dark, "dot")->mImage == nullptr || Find(dark, "dot")->mImage->GetWidth() == 0, true);
    UseTextures(16, 16);
    TRoom& lit = LoadRoom(R"(<object id="dot" name="red" udf="0" x="2" y="2"/>)");
    ShowRoom(lit);
    DrawRoom(lit);
    // 3,3 falls inside the 4 by 4 red picture drawn at 2,2; 10,10 falls outside it and keeps the
    // black clear colour.
    EXPECT_EQ(PixelAt(3, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(10, 10), 0xFF000000u);
}

TEST_F(KindsHarness, MessagesAndTheBusAreRecorded)
{
    PostGameMessage(TGameMessage("now", 0, "p"), false);
    PostGameMessage(TGameMessage("later", 500, ""), false);
    EXPECT_EQ(mMessages.mNow, (std::vector<std::string>{"now 0 'p'"}));
    // A message with delay 0 goes straight to mNow; one with delay 500 waits in Pending.
    EXPECT_EQ(mMessages.Pending(), (std::vector<std::string>{"later 500 ''"}));
    mBus.Listen("ding");
    TMyMessageManager::Instance()->Post("ding", 0.1f);
    TRoom& room = LoadRoom("");
    // Three steps of 0.05 s make 0.15 s, which passes the 0.1 s bus delay, so "ding" is delivered
    // once.
    Step(room, 3, 0.05f);
    EXPECT_EQ(mBus.mDelivered, (std::vector<std::string>{"ding"}));
}

} // namespace
