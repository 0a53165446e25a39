/*
 * Drives the game's windows, books and boards off screen so a TContrastMeter can judge whether
 * each drawn text stands out from what lies behind it, and whether tutorial arrows point at their
 * controls. CheckScreenContrast and CheckBoardContrast each build a meter over a screen surface
 * and hand it to a FitChecker, then return the problems it gathered. The screen pass sets up
 * players and difficulty settings before walking the screens, message boxes, tutorial steps,
 * history and help pages. The board pass starts each chosen level in a room window and measures
 * the name window, the board texts, the clue numbers per colour, the secrets and the combo badge.
 * Covering checks read mControls as CheckControls leaves it, and recolouring goes through InkSwap
 * records that keep each text's own colours so they can be put back.
 */
#include "content/ContentFit.h"
#include "content/FitChecker.h"

#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "support/BoardMahjongPeer.h"

#include "app/Renderer.h"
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
    // The meter is held by address, so it must outlive the checker; both entry points below keep
    // it on their stack for the whole run.
    mMeter = &meter;
    mScope = scope;
}

// An empty screen list in the scope means every screen is measured; otherwise only a file named in
// it exactly.
bool FitChecker::Measures(const std::string& file) const
{
    return mScope.screens.empty() ||
           std::find(mScope.screens.begin(), mScope.screens.end(), file) != mScope.screens.end();
}

// Same rule for levels: an empty list plays them all, else only places spelled as RunBoardContrast
// builds them, such as "stages stage 1 level 3".
bool FitChecker::PlaysLevel(const std::string& place) const
{
    return mScope.levels.empty() ||
           std::find(mScope.levels.begin(), mScope.levels.end(), place) != mScope.levels.end();
}

namespace {

// Players as the name box lets them be named (at most ten letters or
// digits), long and wide ones; the third is the current one.
const char* const kPlayers[] = {"Maximilian", "Konstantin", "Wilhelmina", "Gwendolyn", "Alexandria", "Christophe"};
// Index into kPlayers, given to SelectUser and typed into the name box; 2 picks "Wilhelmina".
constexpr int kCurrentPlayer = 2;
// A long run of quick strokes.
constexpr int kComboCount = 12;

} // namespace

void FitChecker::RunContrast()
{
    // The menu, the player list and the name box show the players; the
    // difficulty screen the rules of the difficulties.
    TSettings* settings = CreateSettings("mysettings");
    for (const char* name : kPlayers)
        settings->AddUser(name);
    settings->SelectUser(kCurrentPlayer);
    // The difficulty list is loaded only when the shared settings.xml yields a root; the shared
    // document is freed either way.
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        TDifficultySettingsList::Instance()->Load(root);
    XmlFreeShared();
    // The passes run in this order with the settings above in place; each gets the same players
    // and difficulty rules.
    CheckScreens();
    CheckMessageBoxes();
    CheckTutorialSteps();
    CheckHistoryPages();
    CheckHelpPages();
    // The singletons are torn down after every pass, so a later run starts without these players
    // or rules.
    TDifficultySettingsList::Destroy();
    TUserInfo::Destroy();
    DestroySettings();
}

void FitChecker::MeasureDifficultyScreen(const std::string& file)
{
    // One window per state, each labelled with its own suffix so a problem names the state it came
    // from.
    for (bool own : {false, true})
    {
        auto* window = new TSelectDifficultyModeWindow(nullptr);
        // The second argument follows the first: 3 with own rules, 1 for a preset.
        window->SelectMode(own, own ? 3 : 1);
        ShowAndCheck(file + (own ? " (own rules)" : " (a preset)"), window, true, false);
    }
}

void FitChecker::FillAsTheGameDoes(const std::string& file, TClassicWindow& window)
{
    // Without settings there is nothing to fill, and the window is measured as it was built.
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
    // A null ink puts back each widget's saved colours; a given ink paints the normal, hover and
    // selected states and an edit box's text colour all alike, so a text looks the same whatever
    // state it is in.
    for (InkSwap& s : swaps)
    {
        // Writes go through the widget pointers taken in Swaps, so those widgets must still exist
        // whenever Paint runs.
        s.widget->mNormalColor = ink ? *ink : s.normal;
        s.widget->mHoverColor = ink ? *ink : s.hover;
        s.widget->mSelectedColor = ink ? *ink : s.selected;
        if (s.edit)
            s.edit->mColors[kEditText] = ink ? *ink : s.editText;
    }
}

// Must be called before any Paint with an ink, since it records the colours the widgets hold at
// that moment as the ones to restore.
std::vector<FitChecker::InkSwap> FitChecker::Swaps(const std::vector<DrawnText>& texts)
{
    std::vector<InkSwap> swaps;
    // Texts without a widget get no record and so keep their colours through any painting.
    for (const DrawnText& text : texts)
        if (text.widget)
            swaps.push_back(InkSwap{text.widget, text.widget->mNormalColor, text.widget->mHoverColor,
                                    text.widget->mSelectedColor, text.edit,
                                    text.edit ? text.edit->mColors[kEditText] : TUIColor{}});
    return swaps;
}

TContrastText FitChecker::Measured(const std::string& where, const DrawnText& text)
{
    // Labels read like "ui/mainmenu.xml: namelbl \"Wilhelmina\"", with the drawn glyph extent as
    // the box and the contrast the meter wants for that widget's font.
    return TContrastText{where + ": " + text.name + " \"" + WStrToStr(text.widget->mText) + "\"", text.drawn.x,
                         text.drawn.y, text.drawn.w, text.drawn.h, mMeter->Wanted(text.widget->mFont)};
}

// The window's texts measured on the screen as draw paints it.
void FitChecker::MeasureContrast(const std::string& where, const std::vector<DrawnText>& texts,
                                 const std::function<void()>& draw)
{
    std::vector<TContrastText> measured;
    std::vector<const DrawnText*> shown;
    // Only texts with a widget and a drawn box of positive width and height are measured; the
    // others are skipped silently.
    for (const DrawnText& text : texts)
        if (text.widget && text.drawn.w > 0 && text.drawn.h > 0)
        {
            measured.push_back(Measured(where, text));
            // Pointers into texts stay valid because the caller's vector outlives this call and
            // the meter's callbacks.
            shown.push_back(&text);
        }
    // Swaps are built from all texts, not just the measured ones, so painting covers every widget
    // in the window.
    std::vector<InkSwap> swaps = Swaps(texts);
    // The meter gets the full draw, the painter, the measured boxes, and a callback that resets
    // the viewport and draws only each shown text on its own.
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
    // Contrast comes first with the controls at rest, then overlap checks, then the hovered look,
    // which changes widget state and puts it back.
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    MeasureHovered(where, texts, draw);
}

void FitChecker::CheckCovered(const std::string& where, const std::vector<DrawnText>& texts)
{
    // mControls lists the controls in the order they were drawn; text.order is this text's place
    // in that list, so lower indices lie under it and higher ones over it.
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
                // A label not found among the texts gets an empty box and is passed over below.
                box = label != texts.end() ? label->drawn : FitBox{};
            }
            // A control under the text is reported only when it overlaps without holding it: a
            // panel at 0,0 200x100 holds a text at 10,10 50x20 and passes; a box at 40,0 30x30
            // crosses it and is reported.
            if (under.widget == text.owner || box.w <= 0 || box.h <= 0 || !Overlap(box, text.drawn) ||
                box.Holds(text.drawn))
                continue;
            mMeter->Problem(where + ": " + text.name + " \"" + WStrToStr(text.widget->mText) +
                            "\": crossed by the edge of " + under.name + " at " + std::to_string(box.x) + "," +
                            std::to_string(box.y) + " " + std::to_string(box.w) + "x" + std::to_string(box.h) +
                            " drawn before it");
        }
        // Any control drawn later that overlaps the text is reported, whether or not it holds the
        // text.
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
        // The probe uses the layout box, not the drawn extent: a box at 100,40 80x20 is probed at
        // 140,50.
        TMyWindow* target = manager->FindWindowAt(text.box.x + text.box.w / 2, text.box.y + text.box.h / 2, nullptr,
                                                  nullptr);
        // Skipped when the window found there is not the text's owner (something else catches the
        // pointer), or when it is disabled.
        if (!target || target != text.owner || target->mDisabled)
            continue;
        // A label changes only its colour; a button its picture.
        const bool label = target == text.widget;
        const TUIColor& normal = text.widget->mNormalColor;
        const TUIColor& hover = text.widget->mHoverColor;
        // Only RGB is compared, so a label whose hover differs in alpha alone is left out; buttons
        // are always kept.
        if (label && normal.r == hover.r && normal.g == hover.g && normal.b == hover.b)
            continue;
        // Several texts can share one owner; each owner is entered once below.
        if (std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
        // A copy is stored so the added suffix leaves the caller's texts untouched.
        lit.push_back(text);
        lit.back().name += " (pointed at)";
    }
    if (lit.empty())
        return;
    // Hover flags and enter events are set before measuring and cleared after, so later passes see
    // the widgets at rest.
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
    // page must be a valid index into mPages; it is cast to size_t without a bound check.
    BookPage& shown = *book.mPages[size_t(page)];
    std::vector<std::array<float, 3>> colours;
    for (const BookText& text : shown.texts)
    {
        // The colour is saved for every page text before any skip, so colours[i] stays aligned
        // with shown.texts[i] when the painter restores them.
        colours.push_back({text.r, text.g, text.b});
        // A text with no font name uses the "default" font; one whose font is not registered or
        // whose text is empty is not measured but is still recoloured.
        ImageFont* font = TFontRegistry::Instance()->Find(text.font.empty() ? "default" : text.font);
        if (!font || text.text.empty())
            continue;
        const FitBox box{book.mOriginX + text.x, book.mOriginY + text.y, text.w, text.h};
        // The wrap flag is set when the box is at least two line spacings tall: with a spacing of
        // 20, a height of 40 wraps and 39 does not.
        const FitBox drawn = TextExtent(*font, text.text, box, text.h >= 2 * font->GetLineSpacing(), text.align);
        measured.push_back(TContrastText{where + ": page " + std::to_string(page) + " \"" + WStrToStr(text.text) +
                                             "\"",
                                         drawn.x, drawn.y, drawn.w, drawn.h, mMeter->Wanted(font)});
    }
    std::vector<InkSwap> swaps = Swaps(windowTexts);
    // The full draw paints the window manager first and then the page at full alpha, as it stands
    // over the map.
    mMeter->MeasureTexts([&] {
        manager->Draw();
        book.Draw(1.0f, page);
    },
                         [&](const TUIColor* ink) {
                             // Window texts and page texts get the same ink, and a null ink
                             // returns page texts to the colours saved above.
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
                             // Window texts are drawn alone only when their drawn width is
                             // positive.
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
    // Without a map screen in the content there is no window to lay the pages over, and the
    // history is not measured.
    const TContentScreen* map = FindContentScreen("ui/map.xml");
    if (!map)
        return;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    TClassicWindow* window = BuildScreen(*map);
    // The window is marked for auto deletion before it goes to the manager that is destroyed
    // below.
    window->mAutoDelete = true;
    manager->AddWindow(window, false, 0);
    // 120 updates of 1/60 s give it two seconds of animation before measuring.
    for (int i = 0; i < 120; ++i)
        manager->Update(1.0f / 60.0f);
    for (int p = 0; p < book.PageCount(); ++p)
        MeasureBook(where, book, p, {});
    // Destroying the manager ends this map window, so the next measurement starts with a new
    // manager.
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
    // Mode 0 is labelled "stages" and mode 1 "stagesusual" in the place strings that PlaysLevel
    // matches.
    for (int mode : {0, 1})
    {
        user->mMode = mode;
        const TStageList& stages = StagesOfMode(mode);
        for (size_t s = 0; s < stages.size(); ++s)
            for (size_t l = 0; l < stages[s]->mLevels.size(); ++l)
            {
                // Each level entry is taken to be a mosaic level; only its file name is used here.
                const auto& level = *static_cast<const TLevelInfoMosaic*>(stages[s]->mLevels[l]);
                const std::string place = std::string(mode == 0 ? "stages" : "stagesusual") + " stage " +
                                          std::to_string(s + 1) + " level " + std::to_string(l + 1);
                if (!PlaysLevel(place))
                    continue;
                // The current mode's progress is pointed at this stage and level before PlayLevel
                // builds its room window.
                TModeProgress& progress = user->CurrentMode();
                progress.mStage = int32_t(s);
                progress.mLevel = int32_t(l);
                // The combo badge is measured only at stage 1 level 1 of each campaign.
                MeasureLevel("board: " + place + " " + level.mFilename, s == 0 && l == 0);
            }
    }
    // Both loops leave mMode at 1, so it is set back to 0 before the moments, arrows and map run.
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
    // Playing means a board exists and its state is kBoardPlaying.
    auto playing = [] { return TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying; };
    bool named = false;
    // Up to 3000 steps of 0.016 s, about 48 seconds of game time, are allowed for the level to
    // reach play.
    for (int i = 0; i < 3000 && !playing(); ++i)
    {
        manager->Update(0.016f);
        auto* name = dynamic_cast<TLevelNameWindow*>(manager->FindWindowById(kLevelNameWindowId));
        // The name window is measured once, on the first step it is found at rest, and only if a
        // measuring callback was given.
        if (!named && name && name->GetFlightState() == kFlyStaying)
        {
            named = true;
            if (measureName)
                measureName();
        }
    }
    // On failure the manager is destroyed and null is returned, so callers must check before using
    // the window.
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
    // The cross-fader is stepped directly in 0.05 s steps until half a second past its fade time:
    // a 1.0 s fade takes about 30 steps.
    for (float t = 0.0f; t < backdrop.mCrossFadeTime + 0.5f; t += 0.05f)
        backdrop.Update(0.05f);
    return window;
}

void FitChecker::MeasureLevel(const std::string& where, bool withCombo)
{
    // The name window is measured from inside PlayLevel, while it is still at rest before play.
    TRoomWindow* window = PlayLevel(where, [&] { MeasureLevelName(where); });
    if (!window)
        return;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    TBoardMahjong* board = TBoardMahjong::Existing();
    auto draw = [manager] { manager->Draw(); };
    // Hover is measured on the plain board only; for open secrets it is passed over.
    MeasureBoardTexts(where, *window, true);
    MosaicLayout_t* layout = board->GetLayout();
    MeasureClues(where, *layout, draw);
    if (withCombo)
        MeasureCombo(where, *board, *window);
    for (size_t i = 0; i < layout->mSecrets.size(); ++i)
    {
        // Opened as a click on its cell opens it.
        MosaicLayout_t* secret = layout->mSecrets[i];
        // Each secret is made active, opened and announced to the board in turn, then given 60
        // steps to settle before it is measured.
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
    // Destroying the manager frees the room window and its board before the next level.
    TMyWindowManager::Destroy();
}

void FitChecker::MeasureBoardTexts(const std::string& where, TClassicWindow& window, bool pointedAt,
                                   const std::vector<DrawnControl>& drawnFirst)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // mControls starts from the controls the caller says were drawn before this window, and
    // CheckControls adds this window's own controls and texts.
    mControls = drawnFirst;
    std::vector<DrawnText> texts;
    CheckControls(where, window, window.mX, window.mY, WindowBox(window), texts);
    auto draw = [manager] { manager->Draw(); };
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    // Grounds are checked after covering, against the same mControls.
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
        // Only names of "imageground" followed by one or more digits count: "imageground3" does,
        // while "imageground" and "imageground3a" do not.
        if (ground.name.size() <= prefix.size() || ground.name.compare(0, prefix.size(), prefix) != 0 ||
            ground.name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        // A ground carries a text when some drawn, non-empty text overlaps its box.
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

// The level's name window over the board, with the stage, the game type
// and the star goals the game put in it.
void FitChecker::MeasureLevelName(const std::string& where)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // PlayLevel calls this only after its dynamic_cast found the name window, so the static_cast
    // here has a window to work on.
    auto* name = static_cast<TLevelNameWindow*>(manager->FindWindowById(kLevelNameWindowId));
    // Cleared so the name window's texts are checked against its own controls, not against the
    // board's.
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
    // The badge is created on the board and reached through the peer, which can leave it null;
    // then nothing is measured.
    board.CreateBonusTimeEffect();
    EffectBonusTime* badge = BoardMahjongPeer(board).mBonusTimeEffect;
    if (!badge)
        return;
    // Pairs are added until the count reaches kComboCount (12); a badge already at 12 or more gets
    // none.
    while (badge->mCount < kComboCount)
        badge->AddPair();
    // Up to 120 steps wait for the badge to leave phase 0.
    for (int i = 0; i < 120 && badge->mPhase == 0; ++i)
        manager->Update(0.016f);
    mControls.clear();
    std::vector<DrawnText> texts;
    CheckControls(where + " combo", window, window.mX, window.mY, WindowBox(window), texts);
    TSimpleTextImage& number = badge->mNumber;
    const FitBox box{number.GetX(), number.GetY(), number.GetWidth(), number.GetHeight()};
    // The number's order is mControls.size(), so it counts as drawn after every board control.
    if (number.mFont)
        texts.push_back(DrawnText{"combo number", box,
                                  TextExtent(*number.mFont, number.mText, box, false, number.mTextAlignment), &number,
                                  nullptr, mControls.size(), [&number] { number.DrawSelf(); }});
    MeasureContrast(where + " combo", texts, [manager] { manager->Draw(); });
    // The badge is removed so the secrets are measured without it.
    board.DeleteBonusTimeEffect();
}

// Each colour's clue numbers, that colour chosen.
void FitChecker::MeasureClues(const std::string& where, MosaicLayout_t& layout, const std::function<void()>& draw)
{
    // The chosen colour is saved and put back at the end, so later draws show the layout's own
    // colour.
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
                    // Numbers of zero or less are not measured or drawn.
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
        // Each colour is its own measurement, the label naming the layout and the colour counted
        // from 1.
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
    // Problem lines are prefixed with the desktop size, such as "1024x768: ".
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
    // The tutorial step's name, as looked up in the UI info holder.
    const char* step;
    // A child window name, or the special "level 1" that picks the map's first item.
    const char* control;
    // True puts the step over a map window; false over a room window in play.
    bool map;
    // Written directly into the first campaign's stage index, counted from 0.
    int stage;
    // Written directly into the level index, counted from 0.
    int level;
    enum Moment
    {
        // The board just in play.
        kPlay,
        // The main layout reported solved to the board.
        kMaze,
        // The first secret opened with one earlier opening recorded.
        kSecondSecret
    } moment;
};

// Each row is checked on its own window manager; the check below reports any tutorial step with
// arrows that has no row here.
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
// Alpha thresholds out of 255: a pixel at kArrowTouched or more counts as reaching the panel, and
// one at kArrowSolid or more counts toward the point.
constexpr Uint32 kArrowSolid = 128;

} // namespace

// A step with arrows that no row names is reported before any row is run.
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
        // Every problem for this row starts with the step's name.
        const std::string where = std::string("ui/interface.xml: tutorial step ") + row.step;
        const auto* step = static_cast<const TUITutorial*>(TUIInfoHolder::Global().FindInfo(row.step));
        if (!step || step->mType != kUITutorial)
        {
            mMeter->Problem(where + ": no such step");
            continue;
        }
        // Rows all play in mode 0 with progress at the row's stage and level, and each reseeds for
        // repeatable draws.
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
                // The map's first item stands for the control; with no items it counts as not
                // visible.
                visible = !map->mItems.empty();
                if (visible)
                    control = FitBox{map->mItems[0]->x, map->mItems[0]->y, map->mItems[0]->w, map->mItems[0]->h};
            }
            else if (TMyWindow* c = map->FindChildByName(row.control))
            {
                // A named child is visible only if it is both visible and drawable; its box is
                // made absolute by adding the map's position.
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
            // Same wait as PlayLevel: up to 3000 steps for the board to come to play.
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
        // The recorded pairs are emptied while the step is shown and restored after, so
        // ShowTutorial sees none of them.
        const std::vector<TUserInfoPair> pairs = user->mPairs;
        user->mPairs.clear();
        ShowTutorial(row.step, false, row.map ? kMapWindowId : -1, "");
        user->mPairs = pairs;
        TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        // Up to 300 steps wait for the panel to come to rest.
        for (int i = 0; i < 300 && tutorial && tutorial->GetFlightState() != kFlyStaying; ++i)
            manager->Update(0.016f);
        // A panel that never rests, or rests without arrows, is reported and the row ends there.
        if (!tutorial || tutorial->GetFlightState() != kFlyStaying || tutorial->mArrows.empty())
        {
            mMeter->Problem(where + ": its panel does not come to rest with its arrows");
            TMyWindowManager::Destroy();
            continue;
        }
        if (!visible)
            mMeter->Problem(where + ": its control " + row.control + " is not visible when the step shows");
        const FitBox panel = WindowBox(*tutorial);
        // Overlap is checked only for a visible control, whose box is known.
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
        // The meter's width turns a pixel's index in the drawn buffer into x and y.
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
            // The arrow is drawn at both ends of its swing, fully opaque, and must meet the rules
            // at each.
            for (float scale : {arrow.mScaleMin, arrow.mScaleMax})
            {
                arrow.mScaleSwinger.mValue.mCurrent = scale;
                arrow.mAlphaSwinger.mValue.mCurrent = 1.0f;
                std::vector<Uint32> drawn;
                // Each draw is on a cleared viewport with a zero clear colour, so any non-zero
                // alpha comes from the arrow.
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
                    // The top byte of each pixel is taken as its alpha.
                    const Uint32 alpha = drawn[i] >> 24;
                    const SDL_Point p{int(i % size_t(W)), int(i / size_t(W))};
                    // Any touched pixel inside the panel marks the arrow as reaching into it, soft
                    // edges included.
                    if (alpha >= kArrowTouched && SDL_PointInRect(&p, &panelPixels))
                        overPanel = true;
                    if (alpha < kArrowSolid)
                        continue;
                    // Each solid pixel's projection on the pointing direction; pixels within 0.5
                    // of the farthest are averaged, and one more than 0.5 beyond restarts the sum:
                    // projections 100.0 and 100.3 both count, and a later 101.0 starts over.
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
                // An arrow with no solid pixels at some scale has no point and counts as off its
                // control.
                if (ties == 0)
                {
                    offControl = true;
                    continue;
                }
                // The tip is the rounded mean of the farthest pixels, and it must fall inside the
                // control's pixel box.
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
        // Each row ends by destroying its manager, so the next starts from a new one.
        TMyWindowManager::Destroy();
    }
    // Mode is set back to 0 once all rows are done.
    user->mMode = 0;
}
