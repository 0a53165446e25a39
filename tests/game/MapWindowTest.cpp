// The map on stages of the test's own: the grid, thumbnails, stars and the
// ring, pointer presses, stage paging and its tips, the slide show.
#include "game/ScreenFixture.h"

#include "game/MapWindow.h"
#include "ui/MyButton.h"

#include <algorithm>
#include <string>

namespace {

// Describes the map screen's layout. The create="0" rects only carry numbers: BoardXY (100, 200)
// is the first thumbnail's corner, BoardSpaceWH adds 10 and 20 between 40-by-30 frames, so cells
// lie 50 apart both ways. StarXY and StarSpaceX place the stars. The button ids are the ones the
// tests pass to OnButtonClick: 11/12 page the history, 20/21 change the city, and 100/101 pick the
// mixed or usual campaign.
const char* const kMapUi = R"(<ui>
  <object name="window" type="window" x="683" y="384" w="1366" h="768"/>
  <object name="BoardXY" type="rect" x="100" y="200" create="0"/>
  <object name="BoardSpaceWH" type="rect" x="10" y="20" create="0"/>
  <object name="StarXY" type="rect" x="4" y="22" create="0"/>
  <object name="StarSpaceX" type="rect" x="2" y="0" create="0"/>
  <object name="Prev" type="rect" x="20" y="12" create="0"/>
  <object name="menu" type="button" x="0" y="0" w="20" h="20" id="1"/>
  <object name="prevhistory" type="button" x="30" y="0" w="20" h="20" id="11"/>
  <object name="nexthistory" type="button" x="60" y="0" w="20" h="20" id="12"/>
  <object name="prevcity" type="button" x="90" y="0" w="20" h="20" id="20"/>
  <object name="nextcity" type="button" x="120" y="0" w="20" h="20" id="21"/>
  <object name="mixed" type="button" x="150" y="0" w="20" h="20" id="100"/>
  <object name="usual" type="button" x="180" y="0" w="20" h="20" id="101"/>
</ui>)";

// Stage 0: seven levels of several game types; stage 1: one level.
const char* const kMapStages = R"(<stages>
  <frames>
    <frame id="wood" frame="textures/frames/wood" back="textures/frames/woodback" x="300" y="140" xback="300" yback="140"/>
  </frames>
  <stages folder="layouts/">
    <stage frame="wood" slideshow="show.xml" templeinfo="history.ini">
      <level filename="level01.xml" tileset="basic" laytype="0" stars="complete"/>
      <level filename="level02.xml" tileset="basic" laytype="5" stars="complete"/>
      <level filename="level03.xml" tileset="basic" laytype="6" stars="complete"/>
      <level filename="level01.xml" tileset="basic" laytype="7" stars="complete"/>
      <level filename="level02.xml" tileset="basic" laytype="11" stars="complete"/>
      <level filename="level03.xml" tileset="basic" laytype="8" stars="complete"/>
      <level filename="level01.xml" tileset="basic" laytype="1" stars="complete"/>
    </stage>
    <stage frame="wood">
      <level filename="level02.xml" tileset="basic" stars="complete"/>
    </stage>
    <back back="textures/backs/meadow" hero=""/>
  </stages>
  <mosaicinfo id="default" hintfont="default"/>
</stages>)";

// Each test starts on this screen's own layout, a two-stage campaign and three registered tips.
// ScreenTest supplies the rest, such as the player file, Step, RunFor and the pixel readers.
class MapWindowTest : public ScreenTest
{
protected:
    // ScreenTest::SetUp must run first because the files below are written over what it sets up.
    // The unsolved-pictures folder is removed so that unsolved levels fall back to their game
    // type's preview unless a test saves a picture there itself.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The game types' previews: the bundled levels' own pictures are left out here.
        std::filesystem::remove_all("assets/textures/layouts/unsolved");
        WriteFile("assets/ui/map.xml", kMapUi);
        UseStages(kMapStages);
        // These are the only tips the map tests look for. ShownSteps reports them by these keys.
        AddTutorialSteps({"TipMapClickToPlay", "TipMapClickToNextStage", "TipMapLockedCities"});
    }

    // The map is added with arguments false and 0 rather than the menu tests' true and 1, and it
    // is returned so tests can read its items and buttons directly.
    TMapWindow* OpenMap()
    {
        auto* map = new TMapWindow();
        TMyWindowManager::Instance()->AddWindow(map, false, 0);
        return map;
    }

    // This sets a level's record as the map reads it. Any positive star count also gets a score of
    // 100, and 0 clears both. The ASSERT only leaves this helper, so a missing entry fails the
    // test while the calling test body goes on.
    void SetStars(int level, int stars)
    {
        TLevelProgress* entry = TUserInfo::Instance()->CurrentMode().GetLevel(level);
        ASSERT_NE(entry, nullptr);
        entry->bestStars = stars;
        entry->bestScore = stars > 0 ? 100 : 0;
    }

    // Moves pass 0 as Send's last argument, and presses and releases pass 1.
    void Pointer(int32_t code, int32_t x, int32_t y) { Send(code, x, y, code == kInputMove ? 0 : 1); }
};

// This holds one grid cell's expected position, star count, thumbnail image and caption key.
struct MapItemCase
{
    int index;
    int x, y;
    int stars;
    const char* thumbnail;
    const char* caption;
};

// Levels 0 and 2 get stars, so only they show their finished pictures. The other five show their
// game type's preview, chosen by laytype (5 rome, 6 labyrinth, 7 shema, 11 gorod, 8 and 1
// treecolor). Five cells fill the first row at x 100 to 300, and the sixth wraps to (100, 250).
TEST_F(MapWindowTest, GridRowsThumbnailsStarsAndCaptions)
{
    SetStars(0, 3);
    SetStars(2, 1);
    TMapWindow* map = OpenMap();
    // Only stage 0's seven levels are built, because the stage index starts at 0.
    ASSERT_EQ(map->mItems.size(), 7u);
    EXPECT_EQ(map->mFrameWidth, 40);
    EXPECT_EQ(map->mFrameHeight, 30);
    const MapItemCase cases[] = {
        {0, 100, 200, 3, "textures/layouts/level01", ""},
        {1, 150, 200, 0, "textures/map/prevrome", "GameRome"},
        {2, 200, 200, 1, "textures/layouts/level03", "GameLabyrinth"},
        {3, 250, 200, 0, "textures/map/prevshema", "GameMysteryLands"},
        {4, 300, 200, 0, "textures/map/prevgorod", "GameThreeColor"},
        {5, 100, 250, 0, "textures/map/prevtreecolor", "GameMixColors"},
        {6, 150, 250, 0, "textures/map/prevtreecolor", "GameThreeColor"},
    };
    for (const MapItemCase& c : cases)
    {
        const MapLevelItem& item = *map->mItems[size_t(c.index)];
        EXPECT_EQ(item.x, c.x) << c.index;
        EXPECT_EQ(item.y, c.y) << c.index;
        EXPECT_EQ(item.stars, c.stars) << c.index;
        EXPECT_EQ(item.thumbnail.mImageName, c.thumbnail) << c.index;
        EXPECT_EQ(item.caption.mTextKey, c.caption) << c.index;
    }
    // The ring: one endless ring on the first level without stars.
    ASSERT_EQ(map->mEffects.mItems.size(), 1u);
}

// Items 1 and 4 both use level02.xml, so the one saved picture serves both whatever their laytype.
// Level 0 has stars and keeps its finished picture.
TEST_F(MapWindowTest, AnUnsolvedLevelShowsItsOwnPictureWhenTheContentHasOne)
{
    SavePictureFile("textures/layouts/unsolved/level02", 8, 8, [](int, int) { return 0xFF3D5A80u; });
    SetStars(0, 2);
    TMapWindow* map = OpenMap();
    ASSERT_EQ(map->mItems.size(), 7u);
    const std::pair<int, const char*> cases[] = {
        {0, "textures/layouts/level01"},          // solved: its finished picture
        {1, "textures/layouts/unsolved/level02"}, // its own picture, whatever the game type
        {4, "textures/layouts/unsolved/level02"},
        {2, "textures/map/prevlabyrinth"},        // no picture of its own: the game type's
        {6, "textures/map/prevtreecolor"},
    };
    for (const auto& [index, picture] : cases)
        EXPECT_EQ(map->mItems[size_t(index)]->thumbnail.mImageName, picture) << index;
}

// With every level starred there is no level for the ring to mark.
TEST_F(MapWindowTest, NoRingWhenEveryLevelHasStarsAndNoStarsPastTheProgressRecord)
{
    for (int i = 0; i < 7; ++i)
        SetStars(i, 2);
    TMapWindow* map = OpenMap();
    EXPECT_TRUE(map->mEffects.mItems.empty());
    // A player file of another catalogue: fewer progress entries than levels.
    TUserInfo::Instance()->CurrentMode().mLevels.resize(3);
    map->BuildLevelGrid(0);
    ASSERT_EQ(map->mItems.size(), 7u);
    EXPECT_EQ(map->mItems[2]->stars, 2);
    EXPECT_EQ(map->mItems[3]->stars, 0);
    EXPECT_EQ(map->mItems[3]->thumbnail.mImageName, "textures/map/prevshema");
}

// Stage 9 is out of range of a two-stage list. The map falls back to index 0 and logs it.
TEST_F(MapWindowTest, AStageOutsideTheListShowsStageZeroAndAnEmptyListShowsNothing)
{
    TUserInfo::Instance()->CurrentMode().mStage = 9;
    TMapWindow* map = OpenMap();
    EXPECT_EQ(map->mStageIndex, 0);
    EXPECT_NE(NewLogLines().find("stage 9 is not in the campaign"), std::string::npos);
    // With an empty campaign the rebuild yields no items. Waiting past the 1.5-second tip delay
    // then shows that no tip asks to click a level that isn't there.
    UseStages("<stages><stages/></stages>");
    map->BuildLevelGrid(0);
    EXPECT_TRUE(map->mItems.empty());
    RunFor(2.0f);
    EXPECT_TRUE(ShownSteps().empty()) << "no click-to-play tip without levels";
}

// The expected frame colour is red when idle, green when hovered and blue when pressed. Only the
// pressed state moves the drawing, by 2 pixels in both directions.
TEST_F(MapWindowTest, FrameStateAndPressOffsetWhenDrawn)
{
    TMapWindow* map = OpenMap();
    MapLevelItem& item = *map->mItems[1];
    struct
    {
        bool hover, pressed;
        Uint32 frame;
        int shift;
    } states[] = {{false, false, 0xFFFF0000u, 0}, {true, false, 0xFF00FF00u, 0}, {true, true, 0xFF0000FFu, 2}};
    for (const auto& s : states)
    {
        item.hover = s.hover;
        item.pressed = s.pressed;
        Clear(0, 0, 0);
        item.Draw();
        EXPECT_EQ(PixelAt(item.x + 1, item.y + 1), s.frame);
        // A gray star at star offset (4, 22), shifted 2 pixels while pressed.
        EXPECT_EQ(PixelAt(item.x + 4 + s.shift, item.y + 22 + s.shift), 0xFF808080u);
        // The second star sits 6 further along than the first, plus the 2-pixel StarSpaceX gap.
        EXPECT_EQ(PixelAt(item.x + 4 + 6 + 2 + s.shift, item.y + 22 + s.shift), 0xFF808080u) << "second star";
    }
}

// Hovered captions: a game type without a caption draws no plate over its
// neighbours, and a captioned level in the first column keeps its plate and
// caption on the screen.
TEST_F(MapWindowTest, CaptionPlatesOnlyWithTextAndAlwaysOnTheScreen)
{
    TMapWindow* map = OpenMap();
    ASSERT_EQ(map->mItems.size(), 7u);
    MapLevelItem& plain = *map->mItems[0]; // game type 0: no caption
    Clear(0, 0, 0);
    plain.hover = true;
    map->DrawAfterChildren();
    for (int dx : {-8, 0, 8})
        EXPECT_EQ(PixelAt(plain.x + plain.w / 2 + dx, plain.y + 14), 0xFF000000u) << "a plate without text at " << dx;
    plain.hover = false;

    MapLevelItem& rome = *map->mItems[1]; // well inside the screen: centred over the item
    Clear(0, 0, 0);
    rome.hover = true;
    map->DrawAfterChildren();
    EXPECT_EQ(PixelAt(rome.x + rome.w / 2, rome.y + 16), 0xFFFFFFFFu) << "the plate over the item";
    // A caption is placed at its centre minus 150. For item 1 at x 150 and width 40, that gives
    // 170 − 150 = 20.
    EXPECT_EQ(rome.caption.GetX(), rome.x + rome.w / 2 - 150);
    rome.hover = false;

    for (const auto& item : map->mItems)
    {
        if (item->caption.mTextKey.empty())
            continue;
        EXPECT_GE(item->caption.GetX(), 0) << item->caption.mTextKey;
        EXPECT_LE(item->caption.GetX() + item->caption.GetWidth(), map->GetWidth()) << item->caption.mTextKey;
    }
    // The mixed-colours level opens the second row in the first column.
    MapLevelItem& first = *map->mItems[5];
    Clear(0, 0, 0);
    first.hover = true;
    map->DrawAfterChildren();
    EXPECT_EQ(first.caption.GetX(), 0) << "moved in to the screen's edge";
    EXPECT_EQ(PixelAt(150, first.y + 16), 0xFFFFFFFFu) << "the plate moved with its caption";
}

// With the grid's panel described ("LevelsPanel"), a hovered caption's plate
// keeps to the panel rather than to the window: moved in at either edge, and
// nothing of it drawn past them.
TEST_F(MapWindowTest, CaptionPlatesKeepToTheGridsPanel)
{
    // The panel row is inserted ahead of the buttons. It spans x 60 to 440 (60 + 380), which
    // bounds the plates below.
    std::string ui = kMapUi;
    ui.insert(ui.find("  <object name=\"menu\""),
              "  <object name=\"LevelsPanel\" type=\"rect\" x=\"60\" y=\"150\" w=\"380\" h=\"300\" create=\"0\"/>\n");
    WriteFile("assets/ui/map.xml", ui);
    // A plate as wide as the one the game ships.
    SavePictureFile("textures/map/plashka_mini", 304, 30, [](int, int) { return 0xFFFFFFFFu; });
    TMapWindow* map = OpenMap();
    ASSERT_EQ(map->mItems.size(), 7u);
    // Items are 40 wide from x 100, 50 apart: centres 120, 170, ... 320. Half
    // a plate is 152, so centres keep to 212..288.
    const std::pair<int, float> rows[] = {{1, 212.0f}, {2, 220.0f}, {3, 270.0f}, {4, 288.0f}, {5, 212.0f}, {6, 212.0f}};
    for (const auto& [index, centre] : rows)
    {
        SCOPED_TRACE(index);
        MapLevelItem& item = *map->mItems[size_t(index)];
        EXPECT_FLOAT_EQ(item.captionCentreX, centre);
        EXPECT_EQ(item.caption.GetX(), int32_t(centre) - 150);
        Clear(0, 0, 0);
        item.hover = true;
        map->DrawAfterChildren();
        item.hover = false;
        const int32_t y = item.y + 14;
        // Checking at ±148 stays just inside the 304-wide plate's ends. Pixels 59 and 440 are the
        // first ones outside the panel.
        EXPECT_EQ(PixelAt(int32_t(centre) - 148, y), 0xFFFFFFFFu) << "the plate's left end";
        EXPECT_EQ(PixelAt(int32_t(centre) + 148, y), 0xFFFFFFFFu) << "the plate's right end";
        EXPECT_EQ(PixelAt(59, y), 0xFF000000u) << "drawn left of the panel";
        EXPECT_EQ(PixelAt(440, y), 0xFF000000u) << "drawn right of the panel";
    }
}

// The press lands on item 0 and the release on item 1 at (155, 205). The level the release lands
// on is the one that starts.
TEST_F(MapWindowTest, PressOnOneLevelReleaseOnAnotherStartsTheSecondAndTheMapComesBack)
{
    OpenMap();
    Pointer(kInputMove, 105, 205);
    Pointer(kInputLeftDown, 105, 205);
    Pointer(kInputMove, 155, 205);
    Pointer(kInputLeftUp, 155, 205);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mLevel, 1);
    EXPECT_EQ(TUserInfo::Instance()->CurrentMode().mStage, 0);
    ASSERT_TRUE(RunUntil([&] { return Board() && Board()->GetState() == kBoardPlaying; }));
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopWindow()->mId, kBoardWindowId);
    EXPECT_EQ(Board()->GetLevelIndex(), 1);
    // The game menu's select-level answer leads back to the map.
    Board()->OnFlyWindowClosed(nullptr, kGameMenuWindowId, 9);
    ASSERT_TRUE(RunUntil([&] { return TMyWindowManager::Instance()->GetTopWindow()->mId == kMapWindowId; }, 5.0f));
}

// A level whose picture file is missing fails to start at the fade's cover;
// the fade goes on into the map: on no frame does the empty board show
// through the shadow, and the map is reached with one log line.
TEST_F(MapWindowTest, ALevelThatCannotStartFadesStraightBackIntoTheMap)
{
    std::string stages = kMapStages;
    const std::string first = "filename=\"level01.xml\"";
    // Only the first level01 entry, item 0 (the cell at 105, 205), is renamed to a file that
    // doesn't exist.
    stages.replace(stages.find(first), first.size(), "filename=\"missing.xml\"");
    UseStages(stages);
    // The log baseline is taken after UseStages, so NewLogLines below counts only the lines
    // written from the click onward.
    mLogBefore = ReadFile(User("log.txt"));
    TMyWindowManager* manager = TMyWindowManager::Instance();
    ASSERT_EQ(manager->mFaders.size(), 1u);
    const auto* fader = static_cast<const TFaderShadow*>(manager->mFaders[0]);
    OpenMap();
    Pointer(kInputMove, 105, 205);
    Pointer(kInputLeftDown, 105, 205);
    Pointer(kInputLeftUp, 105, 205);
    ASSERT_EQ(manager->GetCurrentFader(), manager->mFaders[0]) << "the click starts the screen change";
    int frames = 0;
    int boardFrames = 0;
    float clearest = 1.0f;
    // This is capped at 600 frames so that a fade that never ends fails the expectations below
    // instead of hanging. A frame counts against the board only while the shadow is not fully
    // down, that is, while its value is below 1.
    for (; frames < 600 && manager->GetCurrentFader(); ++frames)
    {
        Step();
        manager->Draw();
        const TMyWindow* board = manager->FindWindowById(kBoardWindowId);
        if (board && board->mVisible && fader->GetValue() < 1.0f)
        {
            ++boardFrames;
            clearest = std::min(clearest, fader->GetValue());
        }
    }
    EXPECT_EQ(boardFrames, 0) << "frames showing the board, the shadow down to " << clearest;
    EXPECT_EQ(manager->GetCurrentFader(), nullptr) << "the fade ended";
    ASSERT_NE(manager->GetTopWindow(), nullptr);
    EXPECT_EQ(manager->GetTopWindow()->mId, kMapWindowId);
    EXPECT_EQ(manager->mStack.size(), 1u);
    EXPECT_EQ(manager->FindWindowById(kBoardWindowId), nullptr);
    EXPECT_EQ(Board()->GetState(), kBoardIdle);
    const std::string log = NewLogLines();
    const std::string line = "cannot be read";
    size_t lines = 0;
    // Each search resumes one past the last match, so every occurrence is counted once.
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

TEST_F(MapWindowTest, NextCityIsLockedUntilTheFirstStageIsDoneAndBackAlwaysWorks)
{
    TMapWindow* map = OpenMap();
    // Waiting 2 seconds lets the show-time tips appear. Reading ShownSteps once and closing the
    // tip clears them, so each attempt below sees only the locked-city tip.
    RunFor(2.0f);
    ShownSteps();
    CloseStep();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        map->OnButtonClick(-1, map, 21, nullptr);
        EXPECT_EQ(map->mStageIndex, 0);
        EXPECT_EQ(ShownSteps(), std::vector<std::string>{"TipMapLockedCities"}) << "every time";
        CloseStep();
    }
    for (int i = 0; i < 7; ++i)
        SetStars(i, 1);
    // With every stage-0 level starred, next moves to stage 1. That is the last stage, so next is
    // disabled there and previous is enabled.
    map->OnButtonClick(-1, map, 21, nullptr);
    EXPECT_EQ(map->mStageIndex, 1);
    ASSERT_TRUE(map->mNextCity && map->mPrevCity);
    EXPECT_TRUE(map->mNextCity->mDisabled);
    EXPECT_FALSE(map->mPrevCity->mDisabled);
    // Clearing the stars again shows that going back does not depend on progress.
    for (int i = 0; i < 7; ++i)
        SetStars(i, 0);
    map->OnButtonClick(-1, map, 20, nullptr);
    EXPECT_EQ(map->mStageIndex, 0);
    EXPECT_TRUE(map->mPrevCity->mDisabled);
}

TEST_F(MapWindowTest, TheTipsComeOneAndAHalfSecondsAfterShowAndClickToPlayKeepsTheScreen)
{
    // Five of seven levels are starred, so both the click-to-play and next-stage tips qualify.
    // Nothing shows at 1.3 seconds, and both are asked for by 1.6 seconds.
    for (int i = 0; i < 5; ++i)
        SetStars(i, 1);
    OpenMap();
    RunFor(1.3f);
    EXPECT_TRUE(ShownSteps().empty());
    RunFor(0.3f);
    // Both are asked for in one update: the first keeps the screen, the
    // second is not shown (nor recorded) while it is up.
    EXPECT_EQ(ShownSteps(), (std::vector<std::string>{"TipMapClickToPlay"}));
    EXPECT_FALSE(TUserInfo::Instance()->HasPair("IHelpShown", "TipMapClickToNextStage"));
    CloseStep();
    RunFor(3.0f);
    EXPECT_TRUE(ShownSteps().empty()) << "asked once per showing";
}

TEST_F(MapWindowTest, ModeButtonsSwitchTheCampaignAndDrawNothing)
{
    TMapWindow* map = OpenMap();
    ASSERT_TRUE(map->mMixed && map->mUsual);
    EXPECT_FALSE(map->mMixed->mDrawable);
    // Button 101 picks campaign mode 1. The mixed button then reports state 3, and after 100 is
    // clicked it reports state 0.
    map->OnButtonClick(-1, map, 101, map->mUsual);
    EXPECT_EQ(TUserInfo::Instance()->mMode, 1);
    int32_t state = -1;
    map->GetButtonState(map->mMixed, state);
    EXPECT_EQ(state, 3);
    map->OnButtonClick(-1, map, 100, map->mMixed);
    EXPECT_EQ(TUserInfo::Instance()->mMode, 0);
    map->GetButtonState(map->mMixed, state);
    EXPECT_EQ(state, 0);
}

TEST_F(MapWindowTest, HistoryButtonsShowForSeveralPagesOnly)
{
    // This file is stage 0's templeinfo, with two pages. Page one disables previous, and button 12
    // moves to the last page, which disables next.
    WriteFile("assets/history.ini", "[Main]\nPagesCount=2\n");
    TMapWindow* map = OpenMap();
    map->SelectStage(0);
    EXPECT_TRUE(map->mNextHistory->mVisible);
    EXPECT_TRUE(map->mPrevHistory->mDisabled);
    map->OnButtonClick(-1, map, 12, nullptr);
    EXPECT_TRUE(map->mNextHistory->mDisabled);
    EXPECT_FALSE(map->mPrevHistory->mDisabled);
    // Stage 1 names no templeinfo, so its history book is empty and the paging buttons hide.
    map->SelectStage(1);
    EXPECT_FALSE(map->mNextHistory->mVisible) << "no history file: an empty book";
}

TEST_F(MapWindowTest, MissingDescriptorsAndButtonsAreLoggedAndTheMapStillOpens)
{
    // The layout has only the window. Every descriptor and button is therefore missing, and the
    // thumbnail offset stays 0.
    WriteFile("assets/ui/map.xml", R"(<ui><object name="window" type="window" x="683" y="384" w="1366" h="768"/></ui>)");
    TMapWindow* map = OpenMap();
    EXPECT_EQ(map->mThumbOffsetX, 0);
    const std::string log = NewLogLines();
    EXPECT_NE(log.find("no descriptor \"BoardXY\""), std::string::npos);
    EXPECT_NE(log.find("no button \"nextcity\""), std::string::npos);
    EXPECT_EQ(log.find("\"Prev\""), std::string::npos) << "Prev is optional";
    // Clicking the next-city and next-history ids with no such buttons, then running an update,
    // must return for the test to pass.
    map->OnButtonClick(-1, map, 21, nullptr);
    map->OnButtonClick(-1, map, 12, nullptr);
    RunFor(0.1f);
}

// Each case gives a time, the expected current and next slides, and the next slide's alpha at that
// time.
struct SlideCase
{
    float t;
    int current;
    int next;
    float nextAlpha;
};

TEST_F(MapWindowTest, SlideShowHoldsFiveSecondsAndFadesHalfASecond)
{
    for (const char* name : {"s1", "s2", "s3"})
        SavePictureFile(name, 4, 4, [](int, int) { return 0xFF123456u; });
    WriteFile("assets/show.xml", R"(<show><image image="s1" x="5" y="6"/><image image="s2"/><image image="s3"
        centered="1"/></show>)");
    MapSlideShow show;
    show.Load("show.xml");
    ASSERT_EQ(show.mImages.size(), 3u);
    // Each slide is held for 5 seconds and then faded over 0.5 seconds. At 5.3 seconds the fade is
    // 0.3 / 0.5 = 0.6 done. The second fade runs from 10.5 to 11.0 seconds, so at 10.9 it is about
    // 0.8 done, inside the 0.11 tolerance.
    const SlideCase cases[] = {
        {4.9f, 0, 1, 0.0f}, {5.3f, 0, 1, 0.55f}, {5.6f, 0, 1, 1.0f}, {10.4f, 0, 1, 1.0f}, {10.9f, 1, 2, 0.75f},
    };
    float t = 0.0f;
    for (const SlideCase& c : cases)
    {
        // Time advances in fixed 0.05-second updates. The 1e-4 slack keeps float drift from
        // skipping the last step before each case's time.
        while (t + 0.05f <= c.t + 1e-4f)
        {
            show.Update(0.05f);
            t += 0.05f;
        }
        EXPECT_EQ(show.mCurrent, c.current) << c.t;
        EXPECT_EQ(show.mNext, c.next) << c.t;
        EXPECT_NEAR(show.mImages[size_t(show.mNext)]->mAlpha, c.nextAlpha, 0.11f) << c.t;
    }
    MapSlideShow one;
    WriteFile("assets/one.xml", R"(<show><image image="s1"/></show>)");
    one.Load("one.xml");
    // 105 updates of 0.05 come to 5.25 seconds, which is past the hold. A lone picture fades in
    // over itself, so its alpha is below 1.
    for (int i = 0; i < 105; ++i)
        one.Update(0.05f);
    EXPECT_EQ(one.mCurrent, 0);
    EXPECT_EQ(one.mNext, 0) << "one picture fades in over itself";
    EXPECT_LT(one.mImages[0]->mAlpha, 1.0f);
}

} // namespace
