#include "content/ContentFit.h"
#include "content/FitChecker.h"

#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "support/BoardMahjongPeer.h"

#include "app/Settings.h"
#include "app/StringUtils.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/EffectBonusTime.h"
#include "game/LevelNameWindow.h"
#include "game/MapWindow.h"
#include "game/ContentNames.h"
#include "game/PageBook.h"
#include "game/RoomWindow.h"
#include "game/SelectTilesetPanel.h"
#include "game/SelectDifficultyModeWindow.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/StageInfo.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "ui/ClassicWindow.h"
#include "ui/FlyWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIWindowInfo.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

// The contrast pass: each window is drawn and its texts measured by the
// meter; its lines are the meter's.
FitChecker::FitChecker(const TDesktopSize& desktop, TContrastMeter& meter, const TContrastScope& scope)
    : FitChecker(desktop, 1)
{
    mMeter = &meter;
    mScope = scope;
}

bool FitChecker::Measures(const std::string& file) const
{
    return mScope.screens.empty() ||
           std::find(mScope.screens.begin(), mScope.screens.end(), file) != mScope.screens.end();
}

bool FitChecker::PlaysLevel(const std::string& place) const
{
    return mScope.levels.empty() ||
           std::find(mScope.levels.begin(), mScope.levels.end(), place) != mScope.levels.end();
}

namespace {

// Players as the name box lets them be named (at most ten letters or
// digits), long and wide ones; the third is the current one.
const char* const kPlayers[] = {"Maximilian", "Konstantin", "Wilhelmina", "Gwendolyn", "Alexandria", "Christophe"};
constexpr int kCurrentPlayer = 2;
// A long run of quick strokes.
constexpr int kComboCount = 12;

// Whether one box holds another whole (design points).
bool HoldsBox(const FitBox& out, const FitBox& in)
{
    return in.x >= out.x && in.y >= out.y && in.Right() <= out.Right() && in.Bottom() <= out.Bottom();
}

} // namespace

void FitChecker::RunContrast()
{
    // The menu, the player list and the name box show the players; the
    // difficulty screen the rules of the difficulties.
    TSettings* settings = CreateSettings("mysettings");
    for (const char* name : kPlayers)
        settings->AddUser(name);
    settings->SelectUser(kCurrentPlayer);
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        TDifficultySettingsList::Instance()->Load(root);
    XmlFreeShared();
    CheckScreens();
    CheckMessageBoxes();
    CheckTutorialSteps();
    CheckHistoryPages();
    CheckHelpPages();
    TDifficultySettingsList::Destroy();
    TUserInfo::Destroy();
    DestroySettings();
}

void FitChecker::MeasureDifficultyScreen(const std::string& file)
{
    for (bool own : {false, true})
    {
        auto* window = new TSelectDifficultyModeWindow(nullptr);
        window->SelectMode(own, own ? 3 : 1);
        ShowAndCheck(file + (own ? " (own rules)" : " (a preset)"), window, true, false);
    }
}

void FitChecker::FillAsTheGameDoes(const std::string& file, TClassicWindow& window)
{
    TSettings* settings = GetSettings();
    if (!settings)
        return;
    // The menu names the current player (the player list fills its rows
    // itself from the settings).
    if (file == "ui/mainmenu.xml")
        if (TSimpleTextImage* name = FindTextChild(window, "namelbl"))
            name->SetText(settings->GetUserName(settings->GetCurrentUserIndex()));
    // A name typed key by key.
    if (file == "ui/username.xml")
        if (auto* edit = dynamic_cast<TMyEditWindow*>(window.FindChildByName("edit")))
            for (const char* c = kPlayers[kCurrentPlayer]; *c; ++c)
                edit->OnTextInput(*c);
}

// ------------------------------------------------------------- contrast

void FitChecker::Paint(std::vector<InkSwap>& swaps, const TUIColor* ink)
{
    for (InkSwap& s : swaps)
    {
        s.widget->mNormalColor = ink ? *ink : s.normal;
        s.widget->mHoverColor = ink ? *ink : s.hover;
        s.widget->mSelectedColor = ink ? *ink : s.selected;
        if (s.edit)
            s.edit->mColors[kEditText] = ink ? *ink : s.editText;
    }
}

std::vector<FitChecker::InkSwap> FitChecker::Swaps(const std::vector<DrawnText>& texts)
{
    std::vector<InkSwap> swaps;
    for (const DrawnText& text : texts)
        if (text.widget)
            swaps.push_back(InkSwap{text.widget, text.widget->mNormalColor, text.widget->mHoverColor,
                                    text.widget->mSelectedColor, text.edit,
                                    text.edit ? text.edit->mColors[kEditText] : TUIColor{}});
    return swaps;
}

TContrastText FitChecker::Measured(const std::string& where, const DrawnText& text)
{
    return TContrastText{where + ": " + text.name + " \"" + WStrToStr(text.widget->mText) + "\"", text.drawn.x,
                         text.drawn.y, text.drawn.w, text.drawn.h, mMeter->Wanted(text.widget->mFont)};
}

// The window's texts measured on the screen as draw paints it.
void FitChecker::MeasureContrast(const std::string& where, const std::vector<DrawnText>& texts,
                                 const std::function<void()>& draw)
{
    std::vector<TContrastText> measured;
    std::vector<const DrawnText*> shown;
    for (const DrawnText& text : texts)
        if (text.widget && text.drawn.w > 0 && text.drawn.h > 0)
        {
            measured.push_back(Measured(where, text));
            shown.push_back(&text);
        }
    std::vector<InkSwap> swaps = Swaps(texts);
    mMeter->MeasureTexts(draw, [&swaps](const TUIColor* ink) { Paint(swaps, ink); }, measured, [&shown] {
        ResetViewport();
        for (const DrawnText* text : shown)
            if (text->alone)
                text->alone();
    });
}

void FitChecker::MeasureWindow(const std::string& where, const std::vector<DrawnText>& texts,
                               const std::function<void()>& draw)
{
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    MeasureHovered(where, texts, draw);
}

void FitChecker::CheckCovered(const std::string& where, const std::vector<DrawnText>& texts)
{
    for (const DrawnText& text : texts)
    {
        if (!text.widget || text.drawn.w <= 0 || text.drawn.h <= 0)
            continue;
        // A control drawn before the text lies under it: a ground or panel
        // holds it whole; one whose edge crosses it cuts through its glyphs.
        for (size_t c = 0; c < std::min(text.order, mControls.size()); ++c)
        {
            const DrawnControl& under = mControls[c];
            // A plain label draws its glyphs alone, not its box.
            FitBox box = under.box;
            if (under.widget && typeid(*under.widget) == typeid(TSimpleTextImage))
            {
                const auto label = std::find_if(texts.begin(), texts.end(),
                                                [&](const DrawnText& t) { return t.widget == under.widget; });
                box = label != texts.end() ? label->drawn : FitBox{};
            }
            if (under.widget == text.owner || box.w <= 0 || box.h <= 0 || !Overlap(box, text.drawn) ||
                HoldsBox(box, text.drawn))
                continue;
            mMeter->Problem(where + ": " + text.name + " \"" + WStrToStr(text.widget->mText) +
                            "\": crossed by the edge of " + under.name + " at " + std::to_string(box.x) + "," +
                            std::to_string(box.y) + " " + std::to_string(box.w) + "x" + std::to_string(box.h) +
                            " drawn before it");
        }
        for (size_t c = text.order + 1; c < mControls.size(); ++c)
        {
            const DrawnControl& over = mControls[c];
            if (over.widget == text.owner || !Overlap(over.box, text.drawn))
                continue;
            mMeter->Problem(where + ": " + text.name + " \"" + WStrToStr(text.widget->mText) + "\": covered by " +
                            over.name + " at " + std::to_string(over.box.x) + "," + std::to_string(over.box.y) + " " +
                            std::to_string(over.box.w) + "x" + std::to_string(over.box.h));
        }
    }
}

void FitChecker::MeasureHovered(const std::string& where, const std::vector<DrawnText>& texts,
                                const std::function<void()>& draw)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // What the pointer at the middle of each text's box lights, as the
    // window manager finds it.
    std::vector<DrawnText> lit;
    std::vector<TMyWindow*> targets;
    for (const DrawnText& text : texts)
    {
        if (!text.widget || text.drawn.w <= 0 || text.drawn.h <= 0)
            continue;
        TMyWindow* target = manager->FindWindowAt(text.box.x + text.box.w / 2, text.box.y + text.box.h / 2, nullptr,
                                                  nullptr);
        if (!target || target != text.owner || target->mDisabled)
            continue;
        // A label changes only its colour; a button its picture.
        const bool label = target == text.widget;
        const TUIColor& normal = text.widget->mNormalColor;
        const TUIColor& hover = text.widget->mHoverColor;
        if (label && normal.r == hover.r && normal.g == hover.g && normal.b == hover.b)
            continue;
        if (std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
        lit.push_back(text);
        lit.back().name += " (pointed at)";
    }
    if (lit.empty())
        return;
    for (TMyWindow* target : targets)
    {
        target->mHover = true;
        target->OnMouseEnter();
    }
    MeasureContrast(where, lit, draw);
    for (TMyWindow* target : targets)
    {
        target->mHover = false;
        target->OnMouseLeave();
    }
}

// A page of a book drawn over its window: the page's texts and the
// window's own.
void FitChecker::MeasureBook(const std::string& where, PageBook& book, int page,
                             const std::vector<DrawnText>& windowTexts)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    std::vector<TContrastText> measured;
    for (const DrawnText& text : windowTexts)
        if (text.widget && text.drawn.w > 0 && text.drawn.h > 0)
            measured.push_back(Measured(where, text));
    BookPage& shown = *book.mPages[size_t(page)];
    std::vector<std::array<float, 3>> colours;
    for (const BookText& text : shown.texts)
    {
        colours.push_back({text.r, text.g, text.b});
        ImageFont* font = TFontRegistry::Instance()->Find(text.font.empty() ? "default" : text.font);
        if (!font || text.text.empty())
            continue;
        const FitBox box{book.mOriginX + text.x, book.mOriginY + text.y, text.w, text.h};
        const FitBox drawn = TextExtent(*font, text.text, box, text.h >= 2 * font->GetLineSpacing(), text.align);
        measured.push_back(TContrastText{where + ": page " + std::to_string(page) + " \"" + WStrToStr(text.text) +
                                             "\"",
                                         drawn.x, drawn.y, drawn.w, drawn.h, mMeter->Wanted(font)});
    }
    std::vector<InkSwap> swaps = Swaps(windowTexts);
    mMeter->MeasureTexts([&] {
        manager->Draw();
        book.Draw(1.0f, page);
    },
                         [&](const TUIColor* ink) {
                             Paint(swaps, ink);
                             for (size_t i = 0; i < shown.texts.size(); ++i)
                             {
                                 shown.texts[i].r = ink ? ink->r : colours[i][0];
                                 shown.texts[i].g = ink ? ink->g : colours[i][1];
                                 shown.texts[i].b = ink ? ink->b : colours[i][2];
                             }
                         },
                         measured,
                         [&] {
                             ResetViewport();
                             for (const DrawnText& text : windowTexts)
                                 if (text.alone && text.drawn.w > 0)
                                     text.alone();
                             // The page's texts without its pictures.
                             auto images = std::move(shown.images);
                             auto animations = std::move(shown.animations);
                             shown.images.clear();
                             shown.animations.clear();
                             book.Draw(1.0f, page);
                             shown.images = std::move(images);
                             shown.animations = std::move(animations);
                         });
}

// The history pages as the map shows them, over its window (whose own
// texts the screens' pass measures).
void FitChecker::MeasureHistory(const std::string& where, PageBook& book)
{
    const TContentScreen* map = FindContentScreen("ui/map.xml");
    if (!map)
        return;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    TClassicWindow* window = BuildScreen(*map);
    window->mAutoDelete = true;
    manager->AddWindow(window, false, 0);
    for (int i = 0; i < 120; ++i)
        manager->Update(1.0f / 60.0f);
    for (int p = 0; p < book.PageCount(); ++p)
        MeasureBook(where, book, p, {});
    TMyWindowManager::Destroy();
}

// ------------------------------------------------------------- boards in play

// Every level of every campaign started as the map starts it: its name
// window at rest, as the game filled it in; then played until it takes
// strokes and drawn: the board window's texts, and every colour's clue
// numbers of the level and of each of its secrets opened, with the board's
// texts again over each open secret; on each campaign's first level the
// combo badge with a long run. Then the controls hidden at rest in the
// moments they show, every tutorial step with an arrow, and the map.
void FitChecker::RunBoardContrast()
{
    TUserInfo* user = TUserInfo::Instance();
    for (int mode : {0, 1})
    {
        user->mMode = mode;
        const TStageList& stages = StagesOfMode(mode);
        for (size_t s = 0; s < stages.size(); ++s)
            for (size_t l = 0; l < stages[s]->mLevels.size(); ++l)
            {
                const auto& level = *static_cast<const TLevelInfoMosaic*>(stages[s]->mLevels[l]);
                const std::string place = std::string(mode == 0 ? "stages" : "stagesusual") + " stage " +
                                          std::to_string(s + 1) + " level " + std::to_string(l + 1);
                if (!PlaysLevel(place))
                    continue;
                TModeProgress& progress = user->CurrentMode();
                progress.mStage = int32_t(s);
                progress.mLevel = int32_t(l);
                MeasureLevel("board: " + place + " " + level.mFilename, s == 0 && l == 0);
            }
    }
    user->mMode = 0;
    if (mScope.moments)
        MeasureBoardMoments();
    if (mScope.tipArrows)
        CheckTipArrows();
    if (mScope.map)
        MeasureMap();
}

TRoomWindow* FitChecker::PlayLevel(const std::string& where, const std::function<void()>& measureName)
{
    // Each level from the same draw of the game's generator (its backdrop's
    // particles), whatever was measured before it.
    orv::SeedRand(1);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* window = new TRoomWindow();
    manager->AddWindow(window, false, 0);
    auto playing = [] { return TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying; };
    bool named = false;
    for (int i = 0; i < 3000 && !playing(); ++i)
    {
        manager->Update(0.016f);
        auto* name = dynamic_cast<TLevelNameWindow*>(manager->FindWindowById(kLevelNameWindowId));
        if (!named && name && name->GetFlightState() == kFlyStaying)
        {
            named = true;
            if (measureName)
                measureName();
        }
    }
    if (!playing())
    {
        mMeter->Problem(where + ": the level never comes to play");
        TMyWindowManager::Destroy();
        return nullptr;
    }
    // Past the fade-in: the board as it stands through play.
    for (int i = 0; i < 60; ++i)
        manager->Update(0.016f);
    // The backdrop cross-fades from the level before for a while yet:
    // the texts stand on the level's own backdrop through play.
    TBoardCrossFader& backdrop = BoardMahjongPeer(*TBoardMahjong::Existing()).mCrossFader;
    for (float t = 0.0f; t < backdrop.mCrossFadeTime + 0.5f; t += 0.05f)
        backdrop.Update(0.05f);
    return window;
}

void FitChecker::MeasureLevel(const std::string& where, bool withCombo)
{
    TRoomWindow* window = PlayLevel(where, [&] { MeasureLevelName(where); });
    if (!window)
        return;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    TBoardMahjong* board = TBoardMahjong::Existing();
    auto draw = [manager] { manager->Draw(); };
    MeasureBoardTexts(where, *window, true);
    MosaicLayout_t* layout = board->GetLayout();
    MeasureClues(where, *layout, draw);
    if (withCombo)
        MeasureCombo(where, *board, *window);
    for (size_t i = 0; i < layout->mSecrets.size(); ++i)
    {
        // Opened as a click on its cell opens it.
        MosaicLayout_t* secret = layout->mSecrets[i];
        layout->mActiveSecret = secret;
        secret->OpenSecret();
        board->OnActiveLayoutChanged(secret);
        for (int k = 0; k < 60; ++k)
            manager->Update(0.016f);
        const std::string open = where + " secret " + std::to_string(i + 1) + " " + secret->mFileName;
        // The buttons light on their own pictures, as without the secret.
        MeasureBoardTexts(open, *window, false);
        MeasureClues(open, *secret, draw);
    }
    TMyWindowManager::Destroy();
}

void FitChecker::MeasureBoardTexts(const std::string& where, TClassicWindow& window, bool pointedAt,
                                   const std::vector<DrawnControl>& drawnFirst)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    mControls = drawnFirst;
    std::vector<DrawnText> texts;
    CheckControls(where, window, window.mX, window.mY, WindowBox(window), texts);
    auto draw = [manager] { manager->Draw(); };
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    CheckGrounds(where, texts);
    if (pointedAt)
        MeasureHovered(where, texts, draw);
}

void FitChecker::CheckGrounds(const std::string& where, const std::vector<DrawnText>& texts)
{
    for (const DrawnControl& ground : mControls)
    {
        // "imageground" and its number.
        const std::string prefix = "imageground";
        if (ground.name.size() <= prefix.size() || ground.name.compare(0, prefix.size(), prefix) != 0 ||
            ground.name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const bool carries = std::any_of(texts.begin(), texts.end(), [&](const DrawnText& text) {
            return text.widget && text.drawn.w > 0 && text.drawn.h > 0 && !text.widget->mText.empty() &&
                   Overlap(text.drawn, ground.box);
        });
        if (!carries)
            mMeter->Problem(where + ": ground " + ground.name + " at " + std::to_string(ground.box.x) + "," +
                            std::to_string(ground.box.y) + " " + std::to_string(ground.box.w) + "x" +
                            std::to_string(ground.box.h) + " is drawn without a text");
    }
}

// ------------------------------------------------------------- hidden controls

namespace {

// A moment of play in the first campaign the levels' pass does not meet:
// a second secret open shows its skip button, a solved maze its own; the
// tile button opens the tile panel with its previews; on Casual no clock
// runs. (The show-wire button has no moment: no level shows it yet.)
struct BoardMoment
{
    const char* said;
    int stage;
    int level;
    enum Moment
    {
        kRest,
        kSecondSecret,
        kMazeSolved
    } moment;
    bool tilePanel;
    bool casual;
};

const BoardMoment kBoardMoments[] = {
    {"the tile panel open", 0, 0, BoardMoment::kRest, true, false},
    {"a second secret open", 0, 3, BoardMoment::kSecondSecret, false, false},
    {"a second secret open, the tile panel open", 0, 3, BoardMoment::kSecondSecret, true, false},
    {"the maze solved", 2, 2, BoardMoment::kMazeSolved, false, false},
    {"the maze solved, the tile panel open", 2, 2, BoardMoment::kMazeSolved, true, false},
    {"on Casual", 0, 0, BoardMoment::kRest, false, true},
};

// The controls that show only in some moments: what they cover is checked there.
bool HiddenAtRest(const std::string& name)
{
    return name == "skipsecretbtn" || name == "skipmazebtn" || name == "showwirebtn" || name == "tile panel" ||
           name.rfind("mosaictilesets", 0) == 0;
}

bool OfTilePanel(const std::string& name)
{
    return name == "tile panel" || name.rfind("mosaictilesets", 0) == 0;
}

std::string BoxSaid(const FitBox& b)
{
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

} // namespace

void FitChecker::MeasureBoardMoments()
{
    TUserInfo* user = TUserInfo::Instance();
    const int changes = user->mLayoutChanges;
    const TBaseDeziroVettings rules = user->mSettings;
    const int difficulty = user->mDifficulty;
    for (const BoardMoment& row : kBoardMoments)
    {
        user->mMode = 0;
        const TStageList& stages = StagesOfMode(0);
        if (size_t(row.stage) >= stages.size() || size_t(row.level) >= stages[size_t(row.stage)]->mLevels.size())
        {
            mMeter->Problem(std::string("board: no level for the moment ") + row.said);
            continue;
        }
        const std::string place = "stages stage " + std::to_string(row.stage + 1) + " level " +
                                  std::to_string(row.level + 1);
        if (!PlaysLevel(place))
            continue;
        const auto& level =
            *static_cast<const TLevelInfoMosaic*>(stages[size_t(row.stage)]->mLevels[size_t(row.level)]);
        const std::string where = "board: " + place + " " + level.mFilename + " (" + row.said + ")";
        user->CurrentMode().mStage = row.stage;
        user->CurrentMode().mLevel = row.level;
        user->mSettings = row.casual ? TDifficultySettingsList::Instance()->GetPreset(0) : rules;
        user->mDifficulty = row.casual ? 0 : difficulty;
        TRoomWindow* window = PlayLevel(where, nullptr);
        if (!window)
            continue;
        TMyWindowManager* manager = TMyWindowManager::Instance();
        TBoardMahjong* board = TBoardMahjong::Existing();
        BoardMahjongPeer peer(*board);
        MosaicLayout_t* layout = board->GetLayout();
        if (row.moment == BoardMoment::kMazeSolved)
            board->OnLayoutSolved(layout);
        if (row.moment == BoardMoment::kSecondSecret)
        {
            if (layout->mSecrets.empty())
            {
                mMeter->Problem(where + ": the level has no secret");
                TMyWindowManager::Destroy();
                continue;
            }
            // The player opened a secret before: this is the second opening.
            user->mLayoutChanges = 1;
            MosaicLayout_t* secret = layout->mSecrets[0];
            layout->mActiveSecret = secret;
            secret->OpenSecret();
            board->OnActiveLayoutChanged(secret);
        }
        TSelectTilesetPanel& panel = peer.mTilesetPanel;
        if (row.tilePanel)
        {
            // Opened by its button, with the pointer resting in it so it stays.
            board->OnButtonClick(0, nullptr, kSelectTilesetButtonId, peer.mSelectTilesetButton);
            manager->mLastX = int32_t(panel.mPicture.mX) + panel.mPicture.GetWidth() / 2;
            manager->mLastY = int32_t(panel.mPicture.mY) + 4;
        }
        for (int k = 0; k < 60; ++k)
            manager->Update(0.016f);
        // The panel is drawn by the board, under every control of its window.
        std::vector<DrawnControl> first;
        if (row.tilePanel && panel.mFade.mCurrent > 0.0f)
            first.push_back(DrawnControl{"tile panel",
                                         FitBox{int(std::lround(panel.mPicture.mX)),
                                                int(std::lround(panel.mPicture.mY)), panel.mPicture.GetWidth(),
                                                panel.mPicture.GetHeight()},
                                         nullptr});
        else if (row.tilePanel)
            mMeter->Problem(where + ": the tile panel does not open");
        MeasureBoardTexts(where, *window, false, first);
        for (size_t a = 0; a < mControls.size(); ++a)
        {
            const DrawnControl& shown = mControls[a];
            if (!HiddenAtRest(shown.name))
                continue;
            for (size_t b = 0; b < mControls.size(); ++b)
            {
                const DrawnControl& other = mControls[b];
                // Each pair once; the panel holds its own previews.
                if (b == a || (HiddenAtRest(other.name) && b < a) ||
                    (OfTilePanel(shown.name) && OfTilePanel(other.name)) || !Overlap(shown.box, other.box))
                    continue;
                mMeter->Problem(where + ": " + shown.name + " at " + BoxSaid(shown.box) + " and " + other.name +
                                " at " + BoxSaid(other.box) + " cover each other");
            }
        }
        TMyWindowManager::Destroy();
    }
    user->mLayoutChanges = changes;
    user->mSettings = rules;
    user->mDifficulty = difficulty;
    user->mMode = 0;
}

// ------------------------------------------------------------- the map

namespace {

// Where the map's back picture changes by more than this between the three
// pixels on either side of a point (the three channels' means summed) a
// panel ends; its edge is where that change is greatest.
constexpr double kPanelEdge = 12.0;

Uint32 BackPixel(SDL_Surface* back, int x, int y)
{
    x = std::clamp(x, 0, back->w - 1);
    y = std::clamp(y, 0, back->h - 1);
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back->pixels) + y * back->pitch + x * 4);
}

// The change between (x, y) and the next pixel along (dx, dy), a step
// right or down.
double BackChange(SDL_Surface* back, int x, int y, int dx, int dy)
{
    double sum = 0.0;
    for (int shift : {16, 8, 0})
    {
        int before = 0;
        int after = 0;
        for (int k = 0; k < 3; ++k)
        {
            before += int((BackPixel(back, x - k * dx, y - k * dy) >> shift) & 0xFF);
            after += int((BackPixel(back, x + (k + 1) * dx, y + (k + 1) * dy) >> shift) & 0xFF);
        }
        sum += std::abs(after - before) / 3.0;
    }
    return sum;
}

// From (x, y) along (dx, dy) to the last pixel of the panel: its position
// along that axis.
int PanelEnd(SDL_Surface* back, int x, int y, int dx, int dy)
{
    // The change between a pixel and its neighbour that way.
    auto change = [&](int px, int py) {
        return dx + dy > 0 ? BackChange(back, px, py, dx, dy) : BackChange(back, px + dx, py + dy, -dx, -dy);
    };
    while (x + dx >= 0 && x + dx < back->w && y + dy >= 0 && y + dy < back->h)
    {
        double c = change(x, y);
        if (c >= kPanelEdge)
        {
            for (double next = change(x + dx, y + dy); next > c; next = change(x + dx, y + dy))
            {
                x += dx;
                y += dy;
                c = next;
            }
            break;
        }
        x += dx;
        y += dy;
    }
    return dx != 0 ? x : y;
}

// The pale panel of the map's back picture a point stands on, along its
// row and its column.
FitBox PanelAround(SDL_Surface* back, int x, int y)
{
    const int left = PanelEnd(back, x, y, -1, 0);
    const int right = PanelEnd(back, x, y, 1, 0);
    const int top = PanelEnd(back, x, y, 0, -1);
    const int bottom = PanelEnd(back, x, y, 0, 1);
    return FitBox{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

void FitChecker::MeasureMap()
{
    TUserInfo* user = TUserInfo::Instance();
    for (int mode : {0, 1})
    {
        user->mMode = mode;
        TModeProgress& progress = user->CurrentMode();
        const TModeProgress kept = progress;
        // A record with every level solved, with none to three stars: the
        // map shows each level's own picture and its stars.
        size_t levels = 0;
        for (const TStageInfo* stage : StagesOfMode(mode))
            levels += stage->mLevels.size();
        progress.mLevels.resize(std::max(progress.mLevels.size(), levels));
        for (size_t g = 0; g < progress.mLevels.size(); ++g)
        {
            progress.mLevels[g].bestStars = int32_t(g % 4);
            progress.mLevels[g].bestScore = g % 4 == 0 ? 0 : 100;
        }
        for (size_t s = 0; s < StagesOfMode(mode).size(); ++s)
        {
            progress.mStage = int32_t(s);
            progress.mLevel = 0;
            MeasureMapStage(std::string("ui/map.xml (") + (mode == 0 ? "stages" : "stagesusual") + " stage " +
                            std::to_string(s + 1) + ")");
        }
        progress = kept;
    }
    user->mMode = 0;
}

void FitChecker::MeasureMapStage(const std::string& where)
{
    orv::SeedRand(1);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* map = new TMapWindow();
    manager->AddWindow(map, false, 0);
    // The panels are the back picture's: read where they end from it.
    const std::string picture = map->mWindowInfo ? map->mWindowInfo->mImage : "";
    SDL_Surface* loaded = nullptr;
    for (const char* ext : {".png", ".jpg"})
        if (!loaded && !picture.empty())
            loaded = IMG_Load(("assets/" + picture + ext).c_str());
    SDL_Surface* back = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!back)
    {
        mMeter->Problem(where + ": its back picture " + picture + " does not load");
        TMyWindowManager::Destroy();
        return;
    }
    for (int i = 0; i < 30; ++i)
        manager->Update(0.016f);
    auto draw = [manager] { manager->Draw(); };
    mControls.clear();
    std::vector<DrawnText> texts;
    CheckControls(where, *map, map->mX, map->mY, WindowBox(*map), texts);
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    const std::vector<DrawnControl> controls = mControls;
    for (size_t i = 0; i < map->mItems.size(); ++i)
    {
        MapLevelItem& item = *map->mItems[i];
        const std::string level = where + ": level " + std::to_string(i + 1);
        const FitBox frame{item.x, item.y, item.w, item.h};
        const FitBox panel = PanelAround(back, item.x + item.w / 2 - map->mX, item.y + item.h / 2 - map->mY);
        const FitBox panelShown{panel.x + map->mX, panel.y + map->mY, panel.w, panel.h};
        if (!HoldsBox(panelShown, frame))
            mMeter->Problem(level + ": its frame at " + BoxSaid(frame) + " runs out of its panel at " +
                            BoxSaid(panelShown));
        for (const DrawnControl& control : controls)
            if (control.box.w > 0 && Overlap(control.box, frame))
                mMeter->Problem(level + ": its frame at " + BoxSaid(frame) + " and " + control.name + " at " +
                                BoxSaid(control.box) + " cover each other");
        for (int k = 0; k < 3; ++k)
        {
            const StaticImage* star = k < item.stars ? item.goldStar : item.grayStar;
            if (!star)
                continue;
            const FitBox box{item.x + item.starOffsetX + k * (star->GetWidth() + item.starGap),
                             item.y + item.starOffsetY, star->GetWidth(), star->GetHeight()};
            if (!HoldsBox(frame, box))
                mMeter->Problem(level + ": star " + std::to_string(k + 1) + " at " + BoxSaid(box) +
                                " lies outside its frame at " + BoxSaid(frame));
        }
        if (!item.hasCaption || !item.caption.mFont)
            continue;
        // Pointed at: the caption on its plate, over everything.
        TMouseEvent move;
        move.mX = move.mScreenX = item.x + item.w / 2;
        move.mY = move.mScreenY = item.y + item.h / 2;
        map->OnMouseMove(move);
        const std::string caption = level + " \"" + WStrToStr(item.caption.mText) + "\"";
        if (item.plate && item.plate->GetWidth() > 0)
        {
            const FitBox plate{int(std::lround(item.captionCentreX - item.plate->GetWidth() * 0.5f)),
                               int(std::lround(float(item.y + 14) - item.plate->GetHeight() * 0.5f)),
                               item.plate->GetWidth(), item.plate->GetHeight()};
            if (!HoldsBox(panelShown, plate))
                mMeter->Problem(caption + ": its caption's plate at " + BoxSaid(plate) + " runs out of its panel at " +
                                BoxSaid(panelShown));
            const FitBox box{item.caption.GetX(), item.caption.GetY(), item.caption.GetWidth(),
                             item.caption.GetHeight()};
            const FitBox drawn = TextExtent(*item.caption.mFont, item.caption.mText, box, false,
                                            item.caption.mTextAlignment);
            if (!HoldsBox(plate, drawn))
                mMeter->Problem(caption + ": drawn at " + BoxSaid(drawn) + ", off its plate at " + BoxSaid(plate));
        }
        const FitBox box{item.caption.GetX(), item.caption.GetY(), item.caption.GetWidth(), item.caption.GetHeight()};
        TSimpleTextImage* text = &item.caption;
        std::vector<DrawnText> shown{DrawnText{"level " + std::to_string(i + 1) + " caption (pointed at)", box,
                                               TextExtent(*text->mFont, text->mText, box, false, text->mTextAlignment),
                                               text, nullptr, controls.size(), [text] { text->DrawSelf(); }}};
        MeasureContrast(where, shown, draw);
    }
    SDL_FreeSurface(back);
    TMyWindowManager::Destroy();
}

// The level's name window over the board, with the stage, the game type
// and the star goals the game put in it.
void FitChecker::MeasureLevelName(const std::string& where)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* name = static_cast<TLevelNameWindow*>(manager->FindWindowById(kLevelNameWindowId));
    mControls.clear();
    std::vector<DrawnText> texts;
    CheckControls(where + ": ui/levelname.xml", *name, name->mX, name->mY, WindowBox(*name), texts);
    MeasureWindow(where + ": ui/levelname.xml", texts, [manager] { manager->Draw(); });
}

// The combo badge brought in by a long run of quick strokes and at rest,
// its number with the board's texts.
void FitChecker::MeasureCombo(const std::string& where, TBoardMahjong& board, TClassicWindow& window)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    board.CreateBonusTimeEffect();
    EffectBonusTime* badge = BoardMahjongPeer(board).mBonusTimeEffect;
    if (!badge)
        return;
    while (badge->mCount < kComboCount)
        badge->AddPair();
    for (int i = 0; i < 120 && badge->mPhase == 0; ++i)
        manager->Update(0.016f);
    mControls.clear();
    std::vector<DrawnText> texts;
    CheckControls(where + " combo", window, window.mX, window.mY, WindowBox(window), texts);
    TSimpleTextImage& number = badge->mNumber;
    const FitBox box{number.GetX(), number.GetY(), number.GetWidth(), number.GetHeight()};
    if (number.mFont)
        texts.push_back(DrawnText{"combo number", box,
                                  TextExtent(*number.mFont, number.mText, box, false, number.mTextAlignment), &number,
                                  nullptr, mControls.size(), [&number] { number.DrawSelf(); }});
    MeasureContrast(where + " combo", texts, [manager] { manager->Draw(); });
    board.DeleteBonusTimeEffect();
}

// Each colour's clue numbers, that colour chosen.
void FitChecker::MeasureClues(const std::string& where, MosaicLayout_t& layout, const std::function<void()>& draw)
{
    const int32_t chosen = layout.mColorIndex;
    for (size_t c = 0; c < layout.mColorClues.size(); ++c)
    {
        layout.mColorIndex = int32_t(c);
        std::vector<TContrastText> marks;
        std::vector<TMosaicNumberItem*> numbers;
        const MosaicColorClues_t& clues = *layout.mColorClues[c];
        for (const auto* lines : {&clues.mRowNumbers, &clues.mColumnNumbers})
            for (size_t line = 0; line < lines->size(); ++line)
                for (size_t k = 0; k < (*lines)[line].size(); ++k)
                {
                    TMosaicNumberItem* number = (*lines)[line][k];
                    if (number->mNumber <= 0)
                        continue;
                    numbers.push_back(number);
                    // Drawn from its strip two points above its place.
                    marks.push_back(TContrastText{std::string(lines == &clues.mRowNumbers ? "row " : "column ") +
                                                      std::to_string(line + 1) + " clue " + std::to_string(k + 1) +
                                                      " \"" + number->mText + "\"",
                                                  number->mX, number->mY - 2, number->mWidth, number->mHeight,
                                                  kTextContrast});
                }
        mMeter->MeasureMarks(where + " \"" + layout.mDisplayName + "\" colour " + std::to_string(c + 1) +
                                 " clue numbers",
                             draw,
                             [&numbers] {
                                 ResetViewport();
                                 for (TMosaicNumberItem* number : numbers)
                                     number->Draw(1.0f);
                             },
                             marks);
    }
    layout.mColorIndex = chosen;
}

std::vector<std::string> CheckScreenContrast(const TDesktopSize& desktop, SDL_Surface* screen,
                                             const TContrastScope& scope)
{
    TContrastMeter meter(screen, std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ");
    FitChecker(desktop, meter, scope).RunContrast();
    return meter.Problems();
}

std::vector<std::string> CheckBoardContrast(const TDesktopSize& desktop, SDL_Surface* screen,
                                            const TContrastScope& scope)
{
    TContrastMeter meter(screen, std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ");
    FitChecker(desktop, meter, scope).RunBoardContrast();
    return meter.Problems();
}

// ------------------------------------------------------------- tutorial arrows

namespace {

// Each tutorial step with an arrow, the control it is about and the moment
// it shows: the board in play at a level of the first campaign (with the
// level's maze begun or its secret opened for the player's second time),
// or the map of the first stage; "level 1" is the map's first picture.
struct TipArrowRow
{
    const char* step;
    const char* control;
    bool map;
    int stage;
    int level;
    enum Moment
    {
        kPlay,
        kMaze,
        kSecondSecret
    } moment;
};

const TipArrowRow kTipArrows[] = {
    {"TipHint", "hintbtn", false, 0, 0, TipArrowRow::kPlay},
    {"TipChangeTileset", "strelka", false, 0, 1, TipArrowRow::kPlay},
    {"TipShowVHLines", "showwhlinesbtn", false, 0, 0, TipArrowRow::kPlay},
    {"TipChangeColor", "mosaiccolor1", false, 0, 0, TipArrowRow::kPlay},
    {"TipLabirythmModeSkip", "skipmazebtn", false, 2, 2, TipArrowRow::kMaze},
    {"TipSecretSkip", "skipsecretbtn", false, 0, 3, TipArrowRow::kSecondSecret},
    {"TipMapClickToPlay", "level 1", true, 0, 0, TipArrowRow::kPlay},
    {"TipMapClickToNextStage", "nextcity", true, 0, 0, TipArrowRow::kPlay},
    {"TipMapLockedCities", "nextcity", true, 0, 0, TipArrowRow::kPlay},
};

// An arrow pixel: drawn at all (its soft edge included), and solid.
constexpr Uint32 kArrowTouched = 8;
constexpr Uint32 kArrowSolid = 128;

} // namespace

void FitChecker::CheckTipArrows()
{
    // Every step with an arrow has its row.
    for (const TUIBaseBox* info : TUIInfoHolder::Global().mInfos)
        if (info && info->mType == kUITutorial && !static_cast<const TUITutorial*>(info)->mArrows.empty() &&
            std::none_of(std::begin(kTipArrows), std::end(kTipArrows),
                         [&](const TipArrowRow& row) { return info->mName == row.step; }))
            mMeter->Problem("ui/interface.xml: tutorial step " + info->mName +
                            " has an arrow but no control in the check's table");
    TUserInfo* user = TUserInfo::Instance();
    for (const TipArrowRow& row : kTipArrows)
    {
        // Each moment on a window manager of its own.
        TMyWindowManager* manager = TMyWindowManager::Instance();
        const std::string where = std::string("ui/interface.xml: tutorial step ") + row.step;
        const auto* step = static_cast<const TUITutorial*>(TUIInfoHolder::Global().FindInfo(row.step));
        if (!step || step->mType != kUITutorial)
        {
            mMeter->Problem(where + ": no such step");
            continue;
        }
        user->mMode = 0;
        user->CurrentMode().mStage = row.stage;
        user->CurrentMode().mLevel = row.level;
        orv::SeedRand(1);
        // The moment the step shows, and the control as it stands then.
        FitBox control;
        bool visible = false;
        if (row.map)
        {
            auto* map = new TMapWindow();
            manager->AddWindow(map, false, 0);
            for (int i = 0; i < 30; ++i)
                manager->Update(0.016f);
            if (std::string(row.control) == "level 1")
            {
                visible = !map->mItems.empty();
                if (visible)
                    control = FitBox{map->mItems[0]->x, map->mItems[0]->y, map->mItems[0]->w, map->mItems[0]->h};
            }
            else if (TMyWindow* c = map->FindChildByName(row.control))
            {
                visible = c->mVisible && c->mDrawable;
                control = FitBox{map->mX + c->mX, map->mY + c->mY, c->mW, c->mH};
            }
        }
        else
        {
            auto* window = new TRoomWindow();
            manager->AddWindow(window, false, 0);
            auto playing = [] {
                return TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying;
            };
            for (int i = 0; i < 3000 && !playing(); ++i)
                manager->Update(0.016f);
            TBoardMahjong* board = TBoardMahjong::Existing();
            if (!playing() || !board)
            {
                mMeter->Problem(where + ": its level never comes to play");
                TMyWindowManager::Destroy();
                continue;
            }
            MosaicLayout_t* layout = board->GetLayout();
            if (row.moment == TipArrowRow::kMaze)
                board->OnLayoutSolved(layout);
            if (row.moment == TipArrowRow::kSecondSecret && !layout->mSecrets.empty())
            {
                // The player opened a secret before: this is the second opening.
                user->mLayoutChanges = 1;
                MosaicLayout_t* secret = layout->mSecrets[0];
                layout->mActiveSecret = secret;
                secret->OpenSecret();
                board->OnActiveLayoutChanged(secret);
            }
            for (int i = 0; i < 30; ++i)
                manager->Update(0.016f);
            if (TMyWindow* c = window->FindChildByName(row.control))
            {
                visible = c->mVisible && c->mDrawable;
                control = FitBox{window->mX + c->mX, window->mY + c->mY, c->mW, c->mH};
            }
        }
        // The step shown as the game shows it (whatever the player saw).
        if (TMyTutorialWindow* up = TMyTutorialWindow::Existing())
            up->Reset(0.0f);
        const std::vector<TUserInfoPair> pairs = user->mPairs;
        user->mPairs.clear();
        ShowTutorial(row.step, false, row.map ? kMapWindowId : -1, "");
        user->mPairs = pairs;
        TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        for (int i = 0; i < 300 && tutorial && tutorial->GetFlightState() != kFlyStaying; ++i)
            manager->Update(0.016f);
        if (!tutorial || tutorial->GetFlightState() != kFlyStaying || tutorial->mArrows.empty())
        {
            mMeter->Problem(where + ": its panel does not come to rest with its arrows");
            TMyWindowManager::Destroy();
            continue;
        }
        if (!visible)
            mMeter->Problem(where + ": its control " + row.control + " is not visible when the step shows");
        const FitBox panel = WindowBox(*tutorial);
        if (visible && Overlap(panel, control))
            mMeter->Problem(where + ": its panel at " + std::to_string(panel.x) + "," + std::to_string(panel.y) +
                            " covers its control " + row.control);
        // Design boxes as pixels of this desktop.
        auto pixels = [](const FitBox& b) {
            return SDL_Rect{int(std::floor(b.x * scalex)), int(std::floor(b.y * scaley)),
                            int(std::ceil(b.Right() * scalex)) - int(std::floor(b.x * scalex)),
                            int(std::ceil(b.Bottom() * scaley)) - int(std::floor(b.y * scaley))};
        };
        const SDL_Rect panelPixels = pixels(panel);
        const SDL_Rect controlPixels = pixels(control);
        const int W = mMeter->Width();
        for (size_t a = 0; a < tutorial->mArrows.size(); ++a)
        {
            TTutorialArrow& arrow = *tutorial->mArrows[a];
            const std::string said = where + ": arrow " + std::to_string(a + 1) + " at " + std::to_string(arrow.mX) +
                                     "," + std::to_string(arrow.mY) + " turned " + std::to_string(arrow.mAngle);
            // Its picture points down unturned; turned clockwise as drawn.
            const double turn = arrow.mAngle * 3.14159265358979 / 180.0;
            const double dx = -std::sin(turn) * scalex;
            const double dy = std::cos(turn) * scaley;
            bool overPanel = false;
            bool offControl = false;
            SDL_Point point{0, 0};
            for (float scale : {arrow.mScaleMin, arrow.mScaleMax})
            {
                arrow.mScaleSwinger.mValue.mCurrent = scale;
                arrow.mAlphaSwinger.mValue.mCurrent = 1.0f;
                std::vector<Uint32> drawn;
                mMeter->Drawn([&arrow] {
                    ResetViewport();
                    arrow.Draw(1.0f);
                },
                              0x00000000u, drawn);
                // Its point: the solid pixels farthest the way it points.
                double best = -1e18;
                double sumX = 0.0, sumY = 0.0;
                int ties = 0;
                for (size_t i = 0; i < drawn.size(); ++i)
                {
                    const Uint32 alpha = drawn[i] >> 24;
                    const SDL_Point p{int(i % size_t(W)), int(i / size_t(W))};
                    if (alpha >= kArrowTouched && SDL_PointInRect(&p, &panelPixels))
                        overPanel = true;
                    if (alpha < kArrowSolid)
                        continue;
                    const double along = p.x * dx + p.y * dy;
                    if (along > best + 0.5)
                    {
                        best = along;
                        sumX = sumY = 0.0;
                        ties = 0;
                    }
                    if (along >= best - 0.5)
                    {
                        sumX += p.x;
                        sumY += p.y;
                        ++ties;
                    }
                }
                if (ties == 0)
                {
                    offControl = true;
                    continue;
                }
                const SDL_Point tip{int(std::lround(sumX / ties)), int(std::lround(sumY / ties))};
                if (!SDL_PointInRect(&tip, &controlPixels))
                {
                    offControl = true;
                    point = tip;
                }
            }
            if (overPanel)
                mMeter->Problem(said + ": its picture reaches into its panel at " + std::to_string(panel.x) + "," +
                                std::to_string(panel.y) + " " + std::to_string(panel.w) + "x" +
                                std::to_string(panel.h));
            if (offControl)
                mMeter->Problem(said + ": its point (" + std::to_string(int(std::lround(point.x / scalex))) + "," +
                                std::to_string(int(std::lround(point.y / scaley))) + ") is not on " + row.control +
                                " at " + std::to_string(control.x) + "," + std::to_string(control.y) + " " +
                                std::to_string(control.w) + "x" + std::to_string(control.h));
        }
        TMyWindowManager::Destroy();
    }
    user->mMode = 0;
}
