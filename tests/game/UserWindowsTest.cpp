// The player profile dialogs over a real settings store in a temporary
// per-user folder: the six-player limit, names in any case, deleting the
// last player, and what the name box lets through.
#include "tests/ui/WidgetFixture.h"

#include "app/BaseUserInfo.h"
#include "app/Settings.h"
#include "app/StringUtils.h"
#include "game/UserWindows.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>

namespace {

// Select-user layout with buttons id 1 to 4 (create, delete, ok, close) and exactly six player
// rows. The tests press create and delete by passing ids 1 and 2 to OnButtonClick.
const char* kSelectUserXml = R"(<ui>
  <style name="dlgbutton" type="button" image="textures/gui/dlgbutton" states="4" font="body"/>
  <style name="row" type="textselectuser" font="body" color="FF000000" selectedcolor="FFFF0000"/>
  <object name="window" type="flywindow" image="textures/gui/dialog" x="683" y="384" x1="683" y1="384" x2="683"
          y2="384" time="0" stay="-1"/>
  <object name="create" type="button" style="dlgbutton" x="10" y="200" id="1"/>
  <object name="delete" type="button" style="dlgbutton" x="110" y="200" id="2"/>
  <object name="ok" type="button" style="dlgbutton" x="210" y="200" id="3"/>
  <object name="close" type="button" style="dlgbutton" x="310" y="200" id="4"/>
  <object name="name1" type="textselectuser" style="row" x="10" y="10" w="300" h="24"/>
  <object name="name2" type="textselectuser" style="row" x="10" y="40" w="300" h="24"/>
  <object name="name3" type="textselectuser" style="row" x="10" y="70" w="300" h="24"/>
  <object name="name4" type="textselectuser" style="row" x="10" y="100" w="300" h="24"/>
  <object name="name5" type="textselectuser" style="row" x="10" y="130" w="300" h="24"/>
  <object name="name6" type="textselectuser" style="row" x="10" y="160" w="300" h="24"/>
</ui>)";

// Name-box layout with one edit field, confirm as button id 1 and cancel as button id 2. These ids
// are the results the tests pass and expect.
const char* kUserNameXml = R"(<ui>
  <style name="dlgbutton" type="button" image="textures/gui/dlgbutton" states="4" font="body"/>
  <object name="window" type="flywindow" image="textures/gui/dialog" x="683" y="384" x1="683" y1="384" x2="683"
          y2="384" time="0" stay="-1"/>
  <object name="edit" type="edit" font="body" x="20" y="60" w="300" h="30"/>
  <object name="confirm" type="button" style="dlgbutton" x="20" y="120" id="1"/>
  <object name="cancel" type="button" style="dlgbutton" x="120" y="120" id="2"/>
</ui>)";

class UserWindowsTest : public WidgetTest
{
protected:
    // Runs the base setup first. The bundled content is copied before the two test layouts are
    // written, so if the bundle has files at these paths, the layouts above replace them.
    void SetUp() override
    {
        WidgetTest::SetUp();
        CopyBundledContent();
        WriteFile("assets/ui/selectuser.xml", kSelectUserXml);
        WriteFile("assets/ui/username.xml", kUserNameXml);
        // Clears any registered user-info instance before the settings store is created.
        RegisterUserInfoInstance(nullptr);
        mSettings = CreateSettings("mysettings");
        // Every test starts with SDL text input off. The text-input test still sets its own
        // starting state on each pass.
        SDL_StopTextInput();
    }
    void TearDown() override
    {
        // The settings store is destroyed before the base teardown, the reverse of the order in
        // SetUp.
        DestroySettings();
        WidgetTest::TearDown();
    }
    void AddPlayers(std::initializer_list<const char*> names)
    {
        // Players are added in list order, and that order becomes the row order the tests check.
        for (const char* name : names)
            mSettings->AddUser(name);
    }
    // The overlays of one kind, newest last.
    template <typename T>
    std::vector<T*> Overlays() const
    {
        std::vector<T*> found;
        // Both the live overlay list and the pending list are searched, so a window added during
        // the same call counts before the manager moves it. Within that, live overlays come before
        // pending ones.
        for (auto* list : {&TMyWindowManager::Instance()->mOverlays, &TMyWindowManager::Instance()->mPending})
            for (TMyWindow* w : *list)
                if (auto* t = dynamic_cast<T*>(w))
                    found.push_back(t);
        return found;
    }
    static std::string MessageKey(TMessageBoxWindow* box)
    {
        // Gives an empty key when there is no box or no message widget, so a missing box fails the
        // comparison instead of dereferencing null.
        return box && box->mMessageWidget ? box->mMessageWidget->mTextKey : "";
    }
    static std::vector<std::string> RowTexts(const TSelectUserWindow& w)
    {
        std::vector<std::string> texts;
        for (auto* row : w.mRows)
            texts.push_back(row ? WStrToStr(row->mText) : "<none>");
        return texts;
    }
    // Types into the name box as the window manager would.
    static void Type(TUserNameWindow& w, const std::u16string& text)
    {
        // Sends one UTF-16 unit at a time through OnTextInput, so the edit's character filter and
        // length limit apply to each unit.
        for (char16_t c : text)
            w.mEdit->OnTextInput(c);
    }
    // Created in SetUp and recreated in the file round-trip test; it stays owned through
    // CreateSettings and DestroySettings.
    TSettings* mSettings = nullptr;
};

TEST_F(UserWindowsTest, SixPlayersRefuseCreateAndFewerOpenTheNameBox)
{
    AddPlayers({"A", "B", "C", "D", "E", "F"});
    auto* full = new TSelectUserWindow(nullptr);
    // Id 1 is create. With six players the window shows the no-more-players box and opens no name
    // box.
    full->OnButtonClick(kSelectUserWindowId, full, 1, nullptr);
    ASSERT_EQ(Overlays<TMessageBoxOkWindow>().size(), 1u);
    EXPECT_EQ(MessageKey(Overlays<TMessageBoxOkWindow>()[0]), "NoMorePlayersAvalible");
    EXPECT_TRUE(Overlays<TUserNameWindow>().empty());
    delete full;

    // The message box is cleared first. DeleteUser(5) then removes "F", leaving five players, so
    // create now opens the name box.
    TMyWindowManager::Instance()->DeleteOverlays();
    mSettings->DeleteUser(5);
    auto* room = new TSelectUserWindow(nullptr);
    room->OnButtonClick(kSelectUserWindowId, room, 1, nullptr);
    EXPECT_EQ(Overlays<TUserNameWindow>().size(), 1u);
    EXPECT_TRUE(Overlays<TMessageBoxOkWindow>().empty());
    delete room;
}

TEST_F(UserWindowsTest, ANameInUseInAnyCaseIsRefusedAndANewOneBecomesCurrent)
{
    AddPlayers({"Mira", "Tomas"});
    TSelectUserWindow select(nullptr);
    struct Case
    {
        std::u16string typed;
        bool added;
    };
    // The existing names in other cases, and an exact duplicate, are refused. Only "Lena" is new.
    const Case cases[] = {{u"mira", false}, {u"MIRA", false}, {u"Tomas", false}, {u"Lena", true}};
    for (const Case& c : cases)
    {
        // Clears the previous case's message box, so the count below sees only this case.
        TMyWindowManager::Instance()->DeleteOverlays();
        TUserNameWindow name(nullptr);
        // Empties the default name so the edit holds exactly the typed text.
        name.mEdit->SetText(u"", false);
        Type(name, c.typed);
        const int before = mSettings->GetUserCount();
        // Simulates the name window closing with result 1, the confirm button.
        select.OnFlyWindowClosed(&name, kUserNameWindowId, 1);
        EXPECT_EQ(mSettings->GetUserCount(), before + (c.added ? 1 : 0)) << WStrToStr(c.typed);
        const auto boxes = Overlays<TMessageBoxOkWindow>();
        EXPECT_EQ(boxes.size(), c.added ? 0u : 1u) << WStrToStr(c.typed);
        if (!boxes.empty())
        {
            EXPECT_EQ(MessageKey(boxes[0]), "EnterCorrectName");
        }
    }
    // "Lena" is added as the third player, at index 2, and becomes the selected row. Rows four to
    // six stay empty.
    EXPECT_EQ(select.GetSelected(), 2);
    EXPECT_TRUE(select.IsChoiceMade());
    EXPECT_EQ(RowTexts(select), (std::vector<std::string>{"Mira", "Tomas", "Lena", "", "", ""}));
    EXPECT_TRUE(select.mRows[2]->mRowSelected);
    // Delete stays enabled because players exist.
    EXPECT_FALSE(select.mDelete->mDisabled);
}

TEST_F(UserWindowsTest, DeletingTheLastPlayerEmptiesTheRowsAndDisablesDelete)
{
    AddPlayers({"Solo"});
    TSelectUserWindow select(nullptr);
    EXPECT_EQ(select.GetSelected(), 0);
    // Id 2 is delete. It only asks for confirmation and removes nothing yet.
    select.OnButtonClick(kSelectUserWindowId, &select, 2, nullptr);
    ASSERT_EQ(Overlays<TMessageBoxOkCancelWindow>().size(), 1u);
    EXPECT_EQ(MessageKey(Overlays<TMessageBoxOkCancelWindow>()[0]), "DeleteWarning");
    // Result 0 is cancel. The same box is then closed again with result 1, which confirms the
    // delete.
    select.OnFlyWindowClosed(Overlays<TMessageBoxOkCancelWindow>()[0], 1, 0);
    EXPECT_EQ(mSettings->GetUserCount(), 1) << "cancel keeps the player";
    select.OnFlyWindowClosed(Overlays<TMessageBoxOkCancelWindow>()[0], 1, 1);
    EXPECT_EQ(mSettings->GetUserCount(), 0);
    // With no players left the selection becomes -1, delete is disabled and all six rows are
    // empty.
    EXPECT_EQ(select.GetSelected(), -1);
    EXPECT_TRUE(select.IsChoiceMade());
    EXPECT_TRUE(select.mDelete->mDisabled);
    EXPECT_EQ(RowTexts(select), std::vector<std::string>(6, ""));
    // Passing the -1 selection to SelectUser changes nothing.
    mSettings->SelectUser(select.GetSelected());
    EXPECT_EQ(mSettings->GetUserCount(), 0) << "selecting -1 is ignored";
}

TEST_F(UserWindowsTest, RowClicksSelectPlayersOnlyAndAListOfMoreThanSixShowsTheFirstSix)
{
    // Seven players are added but only six rows exist, so "G" is not shown.
    AddPlayers({"A", "B", "C", "D", "E", "F", "G"});
    mSettings->SelectUser(0);
    TSelectUserWindow select(nullptr);
    EXPECT_EQ(RowTexts(select), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    // Clicking the row that is already selected does not count as a choice.
    select.OnMouseUp(select.mRows[0], TMouseEvent{});
    EXPECT_FALSE(select.IsChoiceMade()) << "the selected row again is no choice";
    select.OnMouseUp(select.mRows[3], TMouseEvent{});
    EXPECT_EQ(select.GetSelected(), 3);
    EXPECT_TRUE(select.mRows[3]->mRowSelected);
    EXPECT_FALSE(select.mRows[0]->mRowSelected);

    // Removes "G" and then "F", leaving five players, so row index 5 is empty.
    mSettings->DeleteUser(6);
    mSettings->DeleteUser(5);
    TSelectUserWindow fewer(nullptr);
    // The starting selection comes from the settings, so it is captured instead of assumed.
    const int32_t before = fewer.GetSelected();
    fewer.OnMouseUp(fewer.mRows[5], TMouseEvent{});
    EXPECT_EQ(fewer.GetSelected(), before) << "an empty row changes nothing";
    EXPECT_FALSE(fewer.IsChoiceMade());
}

TEST_F(UserWindowsTest, TheNameBoxTakesTenLettersOrDigitsIncludingCyrillic)
{
    TUserNameWindow name(nullptr);
    ASSERT_NE(name.mEdit, nullptr);
    // The default name is selected whole, so typing replaces it.
    Type(name, u"\u0418\u0440\u0430 _-!\u00e97");
    std::string typed;
    name.GetName(typed);
    EXPECT_EQ(typed, "\xD0\x98\xD1\x80\xD0\xB0" "7") << "space, underscore, punctuation and other letters refused";
    // The four kept characters plus ten more make 14 offered. Only 10 remain.
    Type(name, u"abcdefghij");
    name.GetName(typed);
    // Converted back to count characters, not UTF-8 bytes.
    EXPECT_EQ(StrToWStr(typed).size(), 10u) << "the eleventh character is cut";
}

TEST_F(UserWindowsTest, AnEmptyNameCannotBeConfirmedAndOtherButtonsClose)
{
    TUserNameWindow name(nullptr);
    name.mEdit->SetText(u"", false);
    // The flight state is captured while the window stays open. Confirm with an empty name leaves
    // it unchanged, while cancel changes it and sets the result to 2.
    const int32_t staying = name.GetFlightState();
    name.OnButtonClick(kUserNameWindowId, &name, 1, nullptr);
    EXPECT_EQ(name.GetFlightState(), staying) << "an empty name is not confirmed";
    name.OnButtonClick(kUserNameWindowId, &name, 2, nullptr);
    EXPECT_NE(name.GetFlightState(), staying);
    EXPECT_EQ(name.GetResult(), 2);
}

TEST_F(UserWindowsTest, ACyrillicNameKeepsItsBytesThroughTheSettingsFile)
{
    const std::string name = "\xD0\x90\xD0\xBD\xD1\x8F" "2";
    mSettings->AddUser(name);
    // Saves, destroys and recreates the store, then loads it. The name must come back byte for
    // byte and show as the same UTF-16 text in the first row.
    mSettings->SaveSettings();
    DestroySettings();
    mSettings = CreateSettings("mysettings");
    mSettings->LoadSettings();
    ASSERT_EQ(mSettings->GetUserCount(), 1);
    EXPECT_EQ(mSettings->GetUserName(0), name);
    TSelectUserWindow select(nullptr);
    EXPECT_EQ(select.mRows[0]->mText, u"\u0410\u043d\u044f2");
}

TEST_F(UserWindowsTest, TheNameBoxLeavesTextInputAsItFoundIt)
{
    for (bool before : {false, true})
    {
        if (before)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        {
            // The window sits in its own block so its destructor runs before the check below.
            // While it is open, text input is on in both passes.
            TUserNameWindow name(nullptr);
            EXPECT_TRUE(SDL_IsTextInputActive());
        }
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, before);
    }
}

} // namespace
