// The board's controls: the image group operations, the colour images and
// their clicks, the next-colour search, the click gate and the
// select-tileset panel.
#include "game/BoardFixture.h"

#include "game/SelectTilesetPanel.h"
#include "ui/FaderShadow.h"
#include "ui/MyButton.h"
#include "ui/MyImage.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// A group of bare image widgets with the given ids.
struct ImageGroup
{
    // Each image has no parent and starts with mHover set, so the tests can see ShowFirst reset it
    // on the images it hides.
    explicit ImageGroup(const std::vector<int32_t>& ids)
    {
        for (int32_t id : ids)
        {
            owned.push_back(std::make_unique<TMyImage>(nullptr));
            owned.back()->mId = id;
            owned.back()->mHover = true;
            // owned keeps the images alive, while group holds the raw pointers in the order the
            // board functions take them.
            group.push_back(owned.back().get());
        }
    }
    // Gathers the visible flags in group order, not id order.
    std::vector<bool> Visible() const
    {
        std::vector<bool> out;
        for (const TMyImage* image : group)
            out.push_back(image->mVisible);
        return out;
    }
    // Gathers the checked flags in group order.
    std::vector<bool> Checked() const
    {
        std::vector<bool> out;
        for (const TMyImage* image : group)
            out.push_back(image->mChecked);
        return out;
    }
    std::vector<std::unique_ptr<TMyImage>> owned;
    std::vector<TMyImage*> group;
};

TEST(BoardGroupTest, ShowFirstCheckFirstAndCheckById)
{
    struct Case
    {
        int32_t n;
        std::vector<bool> first;
    };
    // ShowFirst and CheckFirst work by position, not by id: n = 2 flags the first two images (ids
    // 3 and 0), an n past the size flags all four, and 0 or -1 flags none.
    for (const Case& c : {Case{0, {false, false, false, false}}, Case{2, {true, true, false, false}},
                          Case{4, {true, true, true, true}}, Case{9, {true, true, true, true}},
                          Case{-1, {false, false, false, false}}})
    {
        ImageGroup images({3, 0, 1, 2});
        TBoardMahjong::ShowFirst(images.group, c.n);
        EXPECT_EQ(images.Visible(), c.first) << c.n;
        for (const TMyImage* image : images.group)
            EXPECT_EQ(image->mHover, image->mVisible) << c.n;
        TBoardMahjong::CheckFirst(images.group, c.n);
        EXPECT_EQ(images.Checked(), c.first) << c.n;
    }
    ImageGroup images({3, 0, 1, 2});
    // Only the image whose id is 1, third in the group, is checked.
    TBoardMahjong::CheckById(images.group, 1);
    EXPECT_EQ(images.Checked(), (std::vector<bool>{false, false, true, false}));
    // An id no image has leaves every image unchecked, clearing the check set just before.
    TBoardMahjong::CheckById(images.group, 7);
    EXPECT_EQ(images.Checked(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BoardTest, FiveColourDescriptorsAndThreeColoursShowThree)
{
    // The interface without its sixth colour image.
    std::ifstream in("assets/ui/interface.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    // The sixth colour image's descriptor is located by the start of its tag.
    const size_t at = xml.find("<object name=\"mosaiccolor6\"");
    ASSERT_NE(at, std::string::npos);
    // Erases from the tag's start through its closing "/>", the +2 taking in both characters of
    // the closing mark.
    xml.erase(at, xml.find("/>", at) + 2 - at);
    WriteFile("assets/ui/interface.xml", xml);
    // The interface is cleared and reloaded from the edited file, so the board is built from five
    // colour descriptors.
    TUIInfoHolder::Global().Clear();
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");
    // Level index 2 has three colours, as asserted below.
    TUserInfo::Instance()->CurrentMode().mLevel = 2;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // Three colours with five images: images 0 to 2 are shown and 3 and 4 stay hidden.
    ASSERT_EQ(Layout()->mColorClues.size(), 3u);
    ASSERT_EQ(Inside(board).mColorImages.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Inside(board).mColorImages[i]->mVisible, i < 3) << i;
    // Each shown image shares its colour's tile picture.
    for (size_t i = 0; i < 3; ++i)
    {
        // Colour numbers start at 1, so image i shows colour i + 1.
        const TTileInfo* tile = Layout()->GetColorTile(int32_t(i) + 1, 10);
        // A colour with no tile is left unchecked.
        if (tile)
        {
            EXPECT_EQ(Inside(board).mColorImages[i]->mMainImage.GetTexture(), tile->mImage.GetTexture()) << i;
        }
    }
}

TEST_F(BoardTest, ColourImageClicksChooseTheColourUnlessItIsDone)
{
    TUserInfo::Instance()->CurrentMode().mLevel = 2;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    // Brush values start at 1, so image index 2 picks value 3.
    ASSERT_EQ(layout->GetCurrentBrushValue().value, 1);
    TMouseEvent event;
    board->OnMouseDown(Inside(board).mColorImages[2], event);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 3);
    EXPECT_TRUE(Inside(board).mColorImages[2]->mChecked);
    EXPECT_FALSE(Inside(board).mColorImages[0]->mChecked);
    // A done colour: nothing changes.
    for (auto* lines : {&layout->mColorClues[1]->mRowRuns, &layout->mColorClues[1]->mColumnRuns})
        for (auto& line : *lines)
            for (MosaicRun_t* run : line)
                run->done = true;
    ASSERT_TRUE(layout->mColorClues[1]->IsComplete());
    // A click on a complete colour is ignored: the brush and the checked image stay on value 3.
    board->OnMouseDown(Inside(board).mColorImages[1], event);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 3);
    EXPECT_TRUE(Inside(board).mColorImages[2]->mChecked);
    // A click on a control cancels a swallowed press.
    Inside(board).mPressesToSkip = 2;
    board->OnMouseDown(Inside(board).mColorImages[0], event);
    EXPECT_EQ(Inside(board).mPressesToSkip, 0);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 1);
}

TEST_F(BoardTest, NextColourSkipsDoneColoursAndWrapsOnce)
{
    TUserInfo::Instance()->CurrentMode().mLevel = 2;
    OpenAndPlay();
    TBoardMahjong* board = Board();
    MosaicLayout_t* layout = Layout();
    // Marks each row and column run of a colour index done; index 2 is brush value 3.
    auto finish = [&](size_t colour) {
        for (auto* lines : {&layout->mColorClues[colour]->mRowRuns, &layout->mColorClues[colour]->mColumnRuns})
            for (auto& line : *lines)
                for (MosaicRun_t* run : line)
                    run->done = true;
    };
    // With no colour done, advancing from value 1 picks 2.
    board->SelectNextColor(layout, true);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 2);
    finish(2);
    // With value 3 done, advancing from 2 skips it and wraps to 1, checking image 0.
    board->SelectNextColor(layout, true);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 1);
    EXPECT_TRUE(Inside(board).mColorImages[0]->mChecked);
    // Without advance the brush stays.
    board->SelectNextColor(layout, false);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 1);
    // Every colour done: the one after the current is chosen.
    finish(0);
    finish(1);
    // With all three colours done, nothing can be skipped, so advancing goes 1 to 2 to 3 and wraps
    // back to 1.
    board->SelectNextColor(layout, true);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 2);
    board->SelectNextColor(layout, true);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 3);
    board->SelectNextColor(layout, true);
    EXPECT_EQ(layout->GetCurrentBrushValue().value, 1);
}

TEST_F(BoardTest, ApplyColorImagesWithoutTilesKeepsThePictures)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    TTexture* before = Inside(board).mColorImages[0]->mMainImage.GetTexture();
    MosaicLayout_t bare;
    // A layout with no colour tiles, and a null layout, both leave the images' pictures as they
    // were.
    board->ApplyColorImages(&bare);
    board->ApplyColorImages(nullptr);
    EXPECT_EQ(Inside(board).mColorImages[0]->mMainImage.GetTexture(), before);
}

TEST_F(BoardTest, ButtonClicksPassOnlyThroughTheGate)
{
    TRoomWindow* window = OpenBoardWindow();
    TBoardMahjong* board = Board();
    // Puts the panel back at rest, clicks the tiles button, and reports whether the click got
    // through, seen by the panel starting to open.
    auto clickTileset = [&] {
        Inside(board).mTilesetPanel.mState = TSelectTilesetPanel::kAtRest;
        board->OnButtonClick(kBoardWindowId, window, kSelectTilesetButtonId, Inside(board).mSelectTilesetButton);
        return Inside(board).mTilesetPanel.mState == TSelectTilesetPanel::kOpening;
    };
    // The level name window is up.
    EXPECT_FALSE(clickTileset());
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    EXPECT_TRUE(clickTileset());
    // The first click that gets through records that the tileset tip has been shown.
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("IHelpShown", "TipChangeTileset"));
    // A fade.
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // A fader with another window added over the board blocks the click.
    manager->AddFader(new TFaderShadow());
    auto* other = new TMyWindow();
    other->mAutoDelete = true;
    manager->AddWindow(other, false, 1);
    EXPECT_FALSE(clickTileset());
    // Waits up to 5 s of game time for the fader to finish.
    ASSERT_TRUE(RunUntil([&] { return manager->GetCurrentFader() == nullptr; }, 5.0f));
    manager->RemoveWindow(other);
    delete other;
    EXPECT_TRUE(clickTileset());
    // Windows 313 and 10.
    for (int32_t id : {kLoseMessageWindowId, kGameMenuWindowId})
    {
        auto* box = new TMyWindow();
        box->mId = id;
        // An overlay with either of these ids blocks the click, and removing it lets clicks
        // through again.
        manager->AddOverlay(box, 0.0f);
        EXPECT_FALSE(clickTileset()) << id;
        manager->RemoveWindow(box);
        delete box;
        EXPECT_TRUE(clickTileset()) << id;
    }
    // Lost.
    Inside(board).mState = kBoardLost;
    EXPECT_FALSE(clickTileset());
    Inside(board).mState = kBoardPlaying;
    // The show-wire button takes the click and does nothing; the menu
    // button opens the game menu over a fading picture.
    board->OnButtonClick(kBoardWindowId, window, kShowWireButtonId, Inside(board).mShowWireButton);
    board->OnButtonClick(kBoardWindowId, window, kMenuButtonId, Inside(board).mMenuButton);
    EXPECT_NE(manager->FindWindowById(kGameMenuWindowId), nullptr);
    EXPECT_EQ(Layout()->mState, 1);
    // RemoveWindowById hands back the menu window, which is deleted here.
    delete manager->RemoveWindowById(kGameMenuWindowId);
    // The guide lines follow the check box.
    Inside(board).mShowLinesButton->mChecked = false;
    board->OnButtonClick(kBoardWindowId, window, kShowLinesButtonId, Inside(board).mShowLinesButton);
    EXPECT_FALSE(TUserInfo::Instance()->mSettings.mShowHVNumbers);
}

TEST_F(BoardTest, TilesetPanelClosesHalfASecondAfterThePointerLeaves)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    TSelectTilesetPanel& panel = Inside(board).mTilesetPanel;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The pointer is parked at 0,0, away from the panel.
    manager->mLastX = 0;
    manager->mLastY = 0;
    // Open(1) shows every preview and checks only the one whose id is 1.
    panel.Open(1);
    for (TMyImage* image : Inside(board).mTilesetImages)
    {
        EXPECT_TRUE(image->mVisible);
        EXPECT_EQ(image->mChecked, image->mId == 1);
    }
    // Opens over 0.3 s; the pointer never comes: closing starts 0.5 s later.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 1.0f);
    // 0.48 s after fully opening it is still at rest; 0.05 s later, 0.53 s after opening, it has
    // begun to close.
    RunFor(0.48f);
    EXPECT_EQ(panel.mState, TSelectTilesetPanel::kAtRest);
    RunFor(0.05f);
    EXPECT_EQ(panel.mState, TSelectTilesetPanel::kClosing);
    // The 0.32 s covers the 0.3 s fade, after which the previews are hidden.
    RunFor(0.32f);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 0.0f);
    EXPECT_FALSE(Inside(board).mTilesetImages[0]->mVisible);
    // The pointer resting on it keeps it open.
    panel.Open(0);
    // The pointer is set 10 pixels inside the panel's picture, and the panel stays fully open for
    // 2 s.
    manager->mLastX = int32_t(panel.mPicture.mX) + 10;
    manager->mLastY = int32_t(panel.mPicture.mY) + 10;
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 1.0f);
    manager->mLastX = 0;
    manager->mLastY = 0;
    // Once the pointer leaves, it is still open 0.45 s later and fully closed 0.95 s later: the
    // 0.5 s wait plus the 0.3 s fade.
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 1.0f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 0.0f);
    // A level start closes it at once.
    panel.Open(0);
    RunFor(0.1f);
    // Starting a level puts a half-open panel straight back at rest with its fade at 0.
    board->StartLevel(0, 0);
    EXPECT_FLOAT_EQ(panel.mFade.mCurrent, 0.0f);
    EXPECT_EQ(panel.mState, TSelectTilesetPanel::kAtRest);
}

TEST_F(BoardTest, ChoosingATilesetSavesAtOnce)
{
    OpenAndPlay();
    TBoardMahjong* board = Board();
    // The save file is removed first, so its presence afterwards shows that the choice was saved
    // at once.
    std::filesystem::remove(User("user1"));
    TMouseEvent event;
    // Clicking preview 1 sets the variant on the user and on the layout and moves the check to
    // that preview.
    board->OnMouseDown(Inside(board).mTilesetImages[1], event);
    EXPECT_TRUE(std::filesystem::exists(User("user1")));
    EXPECT_EQ(TUserInfo::Instance()->mTileVariant, 1);
    EXPECT_EQ(Layout()->mTileVariant, 1);
    EXPECT_TRUE(Inside(board).mTilesetImages[1]->mChecked);
    EXPECT_FALSE(Inside(board).mTilesetImages[0]->mChecked);
}

} // namespace

namespace {

TEST_F(BoardTest, MissingDescriptorsAreSkippedWithALogLine)
{
    std::ifstream in("assets/ui/interface.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    // Both descriptors are erased from the interface text by the same tag-to-"/>" cut used for the
    // colour image.
    for (const char* name : {"<object name=\"menubtn\"", "<object name=\"TimerValueLbl\""})
    {
        const size_t at = xml.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        xml.erase(at, xml.find("/>", at) + 2 - at);
    }
    WriteFile("assets/ui/interface.xml", xml);
    TUIInfoHolder::Global().Clear();
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");
    OpenAndPlay();
    // The controls whose descriptors are gone stay null, and each one gets its own log line.
    EXPECT_EQ(Inside(Board()).mMenuButton, nullptr);
    EXPECT_EQ(Inside(Board()).mTimerLabel, nullptr);
    EXPECT_NE(NewLogLines().find("board: no button descriptor \"menubtn\""), std::string::npos);
    EXPECT_NE(NewLogLines().find("board: no text descriptor \"TimerValueLbl\""), std::string::npos);
    // Play goes on without them.
    Click(WrongCell());
    EXPECT_EQ(Inside(Board()).mMistakes, 1);
    RunFor(0.5f);
}

} // namespace

namespace {

// The box of the pixels a picture draws (alpha above 0); empty when none.
SDL_Rect DrawnBox(const std::string& picture)
{
    // An empty box is returned when the picture fails to load.
    SDL_Rect box{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(("assets/" + picture + ".png").c_str());
    if (!loaded)
        return box;
    // Converting to RGBA32 puts alpha at byte 3 of each 4-byte pixel; rows are walked by pitch,
    // which can be wider than w * 4.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The box starts inverted so the first opaque pixel sets all four edges; right and bottom are
    // exclusive, so a lone opaque pixel at 5,7 gives the box 5,7 1x1.
    int left = s->w, top = s->h, right = 0, bottom = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 0)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // With no opaque pixel, right stays 0 and is not past left, so the box stays empty.
    if (right > left)
        box = SDL_Rect{left, top, right - left, bottom - top};
    SDL_FreeSurface(s);
    return box;
}

} // namespace

// The backdrops' hero pictures, drawn from the screen's top-left corner,
// stand where they are seen on every level: what they draw lies under no
// control the board shows and outside the level's frame and secret frame.
TEST_F(BoardTest, TheBackdropsHeroStandsClearOfTheControlsAndTheFrames)
{
    TRoomWindow* window = OpenAndPlay();
    ASSERT_FALSE(BackInfos().empty());
    std::vector<std::pair<std::string, SDL_Rect>> heroes;
    // Each hero's box is measured once from its picture file, and every hero must draw at least
    // one pixel.
    for (const TBackInfo& back : BackInfos())
    {
        heroes.emplace_back(back.mHero, DrawnBox(back.mHero));
        ASSERT_GT(heroes.back().second.w, 0) << back.mHero << " draws nothing";
    }
    TUserInfo* user = TUserInfo::Instance();
    // Both modes are covered, each with every level of every stage, and each level is run until
    // play begins before the boxes are taken.
    for (int mode = 0; mode < 2; ++mode)
    {
        user->mMode = mode;
        TStageList& stages = StagesOfMode(mode);
        for (size_t s = 0; s < stages.size(); ++s)
            for (size_t l = 0; l < stages[s]->mLevels.size(); ++l)
            {
                SCOPED_TRACE(stages[s]->mLevels[l]->mFilename);
                Board()->StartLevel(int32_t(s), int32_t(l));
                ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
                std::vector<std::pair<std::string, SDL_Rect>> taken;
                for (TMyWindow* child : window->mChildren)
                {
                    // Only the children visible once play has begun count as taken.
                    const SDL_Rect box{child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight()};
                    if (child->mVisible)
                        taken.emplace_back(child->mName, box);
                }
                // A frame counts only when it has a texture loaded.
                for (const auto& [name, frame] : {std::pair{"the frame", &Inside(Board()).mFramePicture.mFrame},
                                                  std::pair{"the secret frame",
                                                            &Inside(Board()).mSecretFramePicture.mFrame}})
                    if (frame->GetTexture())
                        taken.emplace_back(name, SDL_Rect{int(frame->GetX()), int(frame->GetY()), frame->GetWidth(),
                                                          frame->GetHeight()});
                // Every hero is checked against every taken box, and each overlap names both boxes
                // and their positions.
                for (const auto& [hero, drawn] : heroes)
                    for (const auto& [name, box] : taken)
                        EXPECT_FALSE(SDL_HasIntersection(&drawn, &box))
                            << hero << " at " << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h
                            << " under " << name << " at " << box.x << "," << box.y << " " << box.w << "x" << box.h;
            }
    }
}

namespace {

// The board's grounds on a copy of the interface with one more ground where
// nothing of the board stands: a ground shows only while a control it holds
// shows (a text only with its text), at every moment of a level.
TEST_F(BoardTest, AGroundShowsOnlyWithWhatItCarries)
{
    std::ifstream in("assets/ui/interface.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const std::string second = "<object name=\"imageground2\"";
    const size_t at = xml.find(second);
    ASSERT_NE(at, std::string::npos);
    // The extra ground is placed just before imageground2's tag, at 600,700.
    xml.insert(at, "<object name=\"imageground3\" type=\"image\" image=\"textures/gui/gamescreen/timerground\" "
                   "x=\"600\" y=\"700\"/>\n  ");
    WriteFile("assets/ui/interface.xml", xml);
    TUIInfoHolder::Global().Clear();
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");

    enum Moment
    {
        kNameUp,
        kPlaying,
        kComplete
    };
    struct Row
    {
        const char* name;
        int32_t preset;
        Moment moment;
        bool countdownGround;
    };
    const Row rows[] = {
        {"casual (no clock), the level's name up", 0, kNameUp, false},
        {"casual (no clock), in play", 0, kPlaying, false},
        {"casual (no clock), the level complete", 0, kComplete, false},
        {"normal, the level's name up: the countdown not yet begun", 1, kNameUp, false},
        {"normal, in play: the countdown runs", 1, kPlaying, true},
        {"normal, the level complete: the countdown cleared", 1, kComplete, false},
    };
    TUserInfo* user = TUserInfo::Instance();
    TRoomWindow* window = nullptr;
    TLevelCompleteWindow* complete = nullptr;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Preset 0 plays without a clock and preset 1 runs a countdown during play.
        user->mSettings = TDifficultySettingsList::Instance()->GetPreset(row.preset);
        user->mDifficulty = row.preset;
        // The first name-up row opens the window; the next one replays the level from its complete
        // window.
        if (row.moment == kNameUp && !window)
            window = OpenBoardWindow();
        else if (row.moment == kNameUp)
        {
            // The level played again from its complete window.
            ASSERT_NE(complete, nullptr);
            // Closing with result 1 restarts the level, waited for until the board is starting
            // again with the name window up.
            complete->CloseWithResult(1);
            ASSERT_TRUE(RunUntil([&] {
                return Board()->GetState() == kBoardStarting &&
                       TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId);
            }));
        }
        else if (row.moment == kPlaying)
        {
            ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
            RunFor(0.1f);
        }
        else
        {
            complete = CompleteTheLevel(Board());
            ASSERT_NE(complete, nullptr);
        }
        // One frame passes so the grounds' visibility is brought up to date before it is read.
        Step();
        const std::vector<TMyImage*>& grounds = Inside(Board()).mGroundImages;
        // The inserted descriptor makes three grounds.
        ASSERT_EQ(grounds.size(), 3u);
        EXPECT_EQ(grounds[0]->mVisible, row.countdownGround) << "the countdown's ground";
        EXPECT_TRUE(grounds[1]->mVisible) << "the ground of the guide-lines box";
        EXPECT_FALSE(grounds[2]->mVisible) << "a ground over nothing";
        // As drawn too: the frame's own drawing leaves them as they are.
        window->Draw();
        EXPECT_EQ(grounds[0]->mVisible, row.countdownGround) << "the countdown's ground as drawn";
    }
}

// The tile panel opens over the place where the skip-secret button stands
// from a player's second secret on: the third and the fourth level, each
// with its secret open. Open together, neither covers the other nor any
// other control or a frame, and every point of each takes the clicks there.
TEST_F(BoardTest, TheOpenTilePanelAndASkipButtonNeverCoverEachOther)
{
    struct Row
    {
        const char* name;
        int32_t stage;
        int32_t level;
    };
    const Row rows[] = {
        {"the third level's secret", 0, 2},
        {"the fourth level's secret", 0, 3},
    };
    TUserInfo* user = TUserInfo::Instance();
    user->mMode = 0;
    // The first row's level is set before OpenAndPlay, so that level is already in play for it.
    user->CurrentMode().mStage = rows[0].stage;
    user->CurrentMode().mLevel = rows[0].level;
    TRoomWindow* window = OpenAndPlay();
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // A click as the frame loop delivers it: the pointer kept, then the events.
    auto clickAt = [&](int32_t x, int32_t y) {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        Send(kInputMove, x, y);
        Send(kInputLeftDown, x, y, 1);
        Send(kInputLeftUp, x, y, 1);
    };
    auto box = [](const TMyWindow* w) { return SDL_Rect{w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight()}; };
    auto text = [](const std::string& name, const SDL_Rect& r) {
        return name + " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h);
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Only later rows start their level; the first is already playing.
        if (&row != rows)
        {
            Board()->StartLevel(row.stage, row.level);
            ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
        }
        TMyButton* skip = Inside(Board()).mSkipSecretButton;
        ASSERT_NE(skip, nullptr);
        MosaicLayout_t* layout = Layout();
        // With mLayoutChanges at 1 the opened secret is expected to show the skip button.
        user->mLayoutChanges = 1;
        ASSERT_NE(OpenTheSecret(), nullptr);
        ASSERT_TRUE(skip->mVisible);

        // The panel opened as a player opens it, the pointer then on it.
        TMyButton* tiles = Inside(Board()).mSelectTilesetButton;
        ASSERT_NE(tiles, nullptr);
        clickAt(tiles->GetCenterX(), tiles->GetCenterY());
        TSelectTilesetPanel& panel = Inside(Board()).mTilesetPanel;
        const SDL_Rect panelBox{int(panel.mPicture.mX), int(panel.mPicture.mY), panel.mPicture.GetWidth(),
                                panel.mPicture.GetHeight()};
        // The pointer is kept 4 pixels inside the panel, so the 0.4 s wait passes the 0.3 s
        // opening without starting the close.
        manager->mLastX = panelBox.x + 4;
        manager->mLastY = panelBox.y + 4;
        RunFor(0.4f);
        ASSERT_FLOAT_EQ(panel.mFade.mCurrent, 1.0f) << "the tiles button opens the panel";
        ASSERT_TRUE(skip->mVisible);

        // What the open panel draws: its picture, each preview and its
        // checked frame.
        std::vector<std::pair<std::string, SDL_Rect>> drawn{{"the tile panel", panelBox}};
        const std::vector<TMyImage*>& previews = Inside(Board()).mTilesetImages;
        ASSERT_FALSE(previews.empty());
        for (const TMyImage* preview : previews)
        {
            ASSERT_TRUE(preview->mVisible);
            drawn.emplace_back(preview->mName, box(preview));
            drawn.emplace_back(preview->mName + "'s checked frame",
                               SDL_Rect{preview->GetX() + preview->mCheckedX, preview->GetY() + preview->mCheckedY,
                                        preview->mCheckedImage.GetWidth(), preview->mCheckedImage.GetHeight()});
        }
        std::vector<std::pair<std::string, SDL_Rect>> others;
        // Previews are children of the window but are left out of others, since they lie on the
        // panel by design.
        for (const TMyWindow* child : window->mChildren)
            if (child->mVisible &&
                std::find(previews.begin(), previews.end(), child) == previews.end())
                others.emplace_back(child->mName, box(child));
        for (const TBoardFramePicture* frame : {&Inside(Board()).mFramePicture, &Inside(Board()).mSecretFramePicture})
            if (frame->mFrame.GetTexture())
                others.emplace_back("a frame", SDL_Rect{int(frame->mFrame.GetX()), int(frame->mFrame.GetY()),
                                                        frame->mFrame.GetWidth(), frame->mFrame.GetHeight()});
        for (const auto& [name, area] : drawn)
            for (const auto& [otherName, otherArea] : others)
                EXPECT_FALSE(SDL_HasIntersection(&area, &otherArea)) << text(name, area) << " over "
                                                                     << text(otherName, otherArea);

        // Each point of the button and of each preview takes its clicks.
        auto takesClicksAllOver = [&](const TMyWindow* control) {
            const SDL_Rect r = box(control);
            int misses = 0;
            // Samples every fourth pixel of the control; FindWindowAt must return the control
            // itself, every miss is counted, and only the first is reported.
            for (int y = r.y; y < r.y + r.h; y += 4)
                for (int x = r.x; x < r.x + r.w; x += 4)
                    if (manager->FindWindowAt(x, y, nullptr, nullptr) != control && misses++ == 0)
                        ADD_FAILURE() << control->mName << " does not take a click at " << x << "," << y;
            return misses == 0;
        };
        EXPECT_TRUE(takesClicksAllOver(skip));
        for (const TMyImage* preview : previews)
            EXPECT_TRUE(takesClicksAllOver(preview));

        // And the clicks do what they are for: a preview chooses its tiles,
        // the skip button skips.
        const int32_t variant = user->mTileVariant;
        // Picks a preview other than the current variant: index 1 when the variant is 0 and a
        // second preview exists, otherwise index 0.
        TMyImage* other = previews[variant == 0 && previews.size() > 1 ? 1 : 0];
        clickAt(other->GetCenterX(), other->GetCenterY());
        EXPECT_EQ(user->mTileVariant, other->mId);
        clickAt(skip->GetCenterX(), skip->GetCenterY());
        EXPECT_FALSE(skip->mVisible) << "the skip button skipped";
        // After the skip, the secret is expected to close within 3 s of game time.
        EXPECT_TRUE(RunUntil([&] { return layout->mActiveSecret == nullptr; }, 3.0f)) << "the secret closes";
    }
}

} // namespace
