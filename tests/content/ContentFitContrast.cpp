#include "content/ContentFit.h"
#include "content/FitChecker.h"

#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "support/BoardMahjongPeer.h"

#include "app/StringUtils.h"
#include "game/BoardMahjong.h"
#include "game/ContentNames.h"
#include "game/PageBook.h"
#include "game/RoomWindow.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/StageInfo.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "ui/ClassicWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

#include <array>
#include <functional>

// The contrast pass: each window is drawn and its texts measured by the
// meter; its lines are the meter's.
FitChecker::FitChecker(const TDesktopSize& desktop, TContrastMeter& meter) : FitChecker(desktop, 1)
{
    mMeter = &meter;
}

void FitChecker::RunContrast()
{
    CheckScreens();
    CheckMessageBoxes();
    CheckTutorialSteps();
    CheckHistoryPages();
    CheckHelpPages();
}

// ------------------------------------------------------------- contrast

void FitChecker::Paint(std::vector<InkSwap>& swaps, const TUIColor* ink)
{
    for (InkSwap& s : swaps)
    {
        s.widget->mNormalColor = ink ? *ink : s.normal;
        s.widget->mHoverColor = ink ? *ink : s.hover;
        s.widget->mSelectedColor = ink ? *ink : s.selected;
    }
}

std::vector<FitChecker::InkSwap> FitChecker::Swaps(const std::vector<DrawnText>& texts)
{
    std::vector<InkSwap> swaps;
    for (const DrawnText& text : texts)
        if (text.widget)
            swaps.push_back(InkSwap{text.widget, text.widget->mNormalColor, text.widget->mHoverColor,
                                    text.widget->mSelectedColor});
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
    for (const DrawnText& text : texts)
        if (text.widget && text.drawn.w > 0 && text.drawn.h > 0)
            measured.push_back(Measured(where, text));
    std::vector<InkSwap> swaps = Swaps(texts);
    mMeter->MeasureTexts(draw, [&swaps](const TUIColor* ink) { Paint(swaps, ink); }, measured);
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
                         measured);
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

// Every level of every campaign started as the map starts it and
// played up to its first stroke, then drawn: the board window's texts,
// and every colour's clue numbers of the level and of each of its
// secrets opened, on the board as it shows them in play.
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
                TModeProgress& progress = user->CurrentMode();
                progress.mStage = int32_t(s);
                progress.mLevel = int32_t(l);
                MeasureLevel(std::string("board: ") + (mode == 0 ? "stages" : "stagesusual") + " stage " +
                             std::to_string(s + 1) + " level " + std::to_string(l + 1) + " " + level.mFilename);
            }
    }
    user->mMode = 0;
}

void FitChecker::MeasureLevel(const std::string& where)
{
    // Each level from the same draw of the game's generator (its backdrop's
    // particles), whatever was measured before it.
    orv::SeedRand(1);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* window = new TRoomWindow();
    manager->AddWindow(window, false, 0);
    auto playing = [] { return TBoardMahjong::Existing() && TBoardMahjong::Existing()->GetState() == kBoardPlaying; };
    for (int i = 0; i < 3000 && !playing(); ++i)
        manager->Update(0.016f);
    if (!playing())
    {
        mMeter->Problem(where + ": the level never comes to play");
        TMyWindowManager::Destroy();
        return;
    }
    // Past the fade-in: the board as it stands through play.
    for (int i = 0; i < 60; ++i)
        manager->Update(0.016f);
    TBoardMahjong* board = TBoardMahjong::Existing();
    // The backdrop cross-fades from the level before for a while yet:
    // the texts stand on the level's own backdrop through play.
    TBoardCrossFader& backdrop = BoardMahjongPeer(*board).mCrossFader;
    for (float t = 0.0f; t < backdrop.mCrossFadeTime + 0.5f; t += 0.05f)
        backdrop.Update(0.05f);
    auto draw = [manager] { manager->Draw(); };
    std::vector<DrawnText> texts;
    CheckControls(where, *window, window->mX, window->mY, WindowBox(*window), texts);
    MeasureContrast(where, texts, draw);
    MosaicLayout_t* layout = board->GetLayout();
    MeasureClues(where, *layout, draw);
    for (size_t i = 0; i < layout->mSecrets.size(); ++i)
    {
        // Opened as a click on its cell opens it.
        MosaicLayout_t* secret = layout->mSecrets[i];
        layout->mActiveSecret = secret;
        secret->OpenSecret();
        board->OnActiveLayoutChanged(secret);
        for (int k = 0; k < 60; ++k)
            manager->Update(0.016f);
        MeasureClues(where + " secret " + std::to_string(i + 1) + " " + secret->mFileName, *secret, draw);
    }
    TMyWindowManager::Destroy();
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

std::vector<std::string> CheckScreenContrast(const TDesktopSize& desktop, SDL_Surface* screen)
{
    TContrastMeter meter(screen, std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ");
    FitChecker(desktop, meter).RunContrast();
    return meter.Problems();
}

std::vector<std::string> CheckBoardContrast(const TDesktopSize& desktop, SDL_Surface* screen)
{
    TContrastMeter meter(screen, std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ");
    FitChecker(desktop, meter).RunBoardContrast();
    return meter.Problems();
}
