#pragma once
// The measurer behind ContentFit.h: its fit checks live in ContentFit.cpp,
// its contrast pass in ContentFitContrast.cpp. Included by those two alone.
#include "content/ContentContrast.h"
#include "content/ContentFit.h"

#include "app/StringUtils.h"
#include "ui/UIStyle.h"

#include <functional>
#include <string>
#include <vector>

class ImageFont;
class MosaicLayout_t;
class PageBook;
class TBoardMahjong;
class TClassicWindow;
class TLevelInfoMosaic;
class TMyEditWindow;
class TMyWindow;
class TMyWindowContainer;
class TRoomWindow;
class TSimpleTextImage;

struct FitBox
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    // Whether the other box lies wholly inside this one.
    bool Holds(const FitBox& in) const
    {
        return in.x >= x && in.y >= y && in.Right() <= Right() && in.Bottom() <= Bottom();
    }
    // "x,y wxh", as the problem lines say a box.
    std::string Said() const
    {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
    }
};

class FitChecker
{
public:
    FitChecker(const TDesktopSize& desktop, int language);
    FitChecker(const TDesktopSize& desktop, TContrastMeter& meter, const TContrastScope& scope = {});

    void RunContrast();
    std::vector<std::string> Run();
    void RunBoardContrast();

private:
    void Problem(const std::string& line) { mProblems.push_back(mPrefix + line); }

    bool Inside(const FitBox& in, const FitBox& out) const;
    FitBox TextExtent(ImageFont& font, const WString& text, const FitBox& box, bool wrapped, int align) const;
    FitBox CheckText(const std::string& where, const std::string& key, const WString& text, ImageFont* font,
                     const FitBox& box, bool wrapped, int align);

    // ------------------------------------------------------------- windows

    struct DrawnText
    {
        std::string name;
        FitBox box;
        FitBox drawn;
        // The widget that draws it, for the contrast pass.
        TSimpleTextImage* widget = nullptr;
        // The control it belongs to (a caption's button, an entry's box, or
        // the widget itself), its place in the drawing order, and how it is
        // drawn alone as it is on the screen.
        TMyWindow* owner = nullptr;
        size_t order = 0;
        std::function<void()> alone{};
        // An entry draws its text in the entry's own text colour.
        TMyEditWindow* edit = nullptr;
    };

    // A control of a screen as drawn, in the order drawn.
    struct DrawnControl
    {
        std::string name;
        FitBox box;
        TMyWindow* widget = nullptr;
    };

    void CheckControls(const std::string& where, const TMyWindowContainer& parent, int ox, int oy, const FitBox& window,
                       std::vector<DrawnText>& texts);
    // The controls CheckControls met since it was last cleared, in the
    // order they are drawn.
    std::vector<DrawnControl> mControls;
    static FitBox WindowBox(const TClassicWindow& window);
    std::vector<DrawnText> CheckWindow(const std::string& where, const TClassicWindow& window);
    void CheckHeaderBand(const std::string& where, const TClassicWindow& window, const std::vector<DrawnText>& texts,
                         bool textsAsShown);
    void ShowAndCheck(const std::string& where, TClassicWindow* window, bool overlay, bool textsAsShown);
    void CheckScreens();
    void CheckMessageBoxes();
    void CheckTutorialSteps();

    // ------------------------------------------------------------- page books

    void CheckBook(const std::string& where, const PageBook& book, const FitBox& area);
    void CheckHistoryPages();
    void CheckHelpPages();

    // ------------------------------------------------------------- the board

    static FitBox PuzzleExtent(const MosaicLayout_t& layout);
    void MakeBoardControls(TClassicWindow& board);
    static bool Overlap(const FitBox& a, const FitBox& b);
    void CheckBoardControls(const std::string& where, TClassicWindow& board, const TLevelInfoMosaic& level,
                            const std::string& frameId);
    void CheckBoard(const std::string& where, const TLevelInfoMosaic& level, const std::string& frameId,
                    const std::string& secretFrameId);
    void CheckFramed(const std::string& where, const MosaicLayout_t& puzzleLayout, const std::string& frameId);
    void CheckBoards();

    // ------------------------------------------------------------- contrast

    // A text widget's colours swapped for a probe ink and put back.
    struct InkSwap
    {
        TSimpleTextImage* widget;
        TUIColor normal;
        TUIColor hover;
        TUIColor selected;
        TMyEditWindow* edit;
        TUIColor editText;
    };

    static void Paint(std::vector<InkSwap>& swaps, const TUIColor* ink);
    static std::vector<InkSwap> Swaps(const std::vector<DrawnText>& texts);
    TContrastText Measured(const std::string& where, const DrawnText& text);
    void MeasureContrast(const std::string& where, const std::vector<DrawnText>& texts, const std::function<void()>& draw);
    // Every text under a control drawn later, and every text an earlier
    // control runs into without holding it, each one line.
    void CheckCovered(const std::string& where, const std::vector<DrawnText>& texts);
    // The texts whose control the pointer lights, measured lit (all at once:
    // each face is its control's own).
    void MeasureHovered(const std::string& where, const std::vector<DrawnText>& texts,
                        const std::function<void()>& draw);
    // The difficulty screen as the game shows it: with a preset's lines,
    // and with the controls of the player's own rules.
    void MeasureDifficultyScreen(const std::string& file);
    // A screen's texts the game fills in, filled as it fills them.
    void FillAsTheGameDoes(const std::string& file, TClassicWindow& window);
    // The contrast pass on one window shown on the screen.
    void MeasureWindow(const std::string& where, const std::vector<DrawnText>& texts,
                       const std::function<void()>& draw);
    void MeasureBook(const std::string& where, PageBook& book, int page, const std::vector<DrawnText>& windowTexts);
    void MeasureHistory(const std::string& where, PageBook& book);

    // ------------------------------------------------------------- boards in play

    // Whether the scope measures a screen (its file), a level (its place).
    bool Measures(const std::string& file) const;
    bool PlaysLevel(const std::string& place) const;
    void MeasureLevel(const std::string& where, bool withCombo);
    // The current level started as the map starts it and played until it
    // takes strokes; measure, when given, runs when its name window rests.
    // Null (and a line) when it never comes to play.
    TRoomWindow* PlayLevel(const std::string& where, const std::function<void()>& measureName);
    // The board's texts as drawn now, measured; pointedAt: lit as well;
    // drawnFirst: what the board draws under its controls, as controls.
    void MeasureBoardTexts(const std::string& where, TClassicWindow& window, bool pointedAt,
                           const std::vector<DrawnControl>& drawnFirst = {});
    // Every ground of the board among the controls carries a text.
    void CheckGrounds(const std::string& where, const std::vector<DrawnText>& texts);
    // The board in moments of play the levels' pass does not meet: the
    // controls hidden at rest shown as play shows them, none over another.
    void MeasureBoardMoments();
    // The map of each stage of each campaign as the game draws it.
    void MeasureMap();
    void MeasureMapStage(const std::string& where);
    void MeasureLevelName(const std::string& where);
    void MeasureCombo(const std::string& where, TBoardMahjong& board, TClassicWindow& window);
    // Every tutorial step with an arrow at the moment it shows: its arrow
    // outside its panel and pointing at its control, which is visible.
    void CheckTipArrows();
    void MeasureClues(const std::string& where, MosaicLayout_t& layout, const std::function<void()>& draw);

    double mScaleX;
    double mScaleY;
    std::string mPrefix;
    std::vector<std::string> mProblems;
    TContrastMeter* mMeter = nullptr;
    TContrastScope mScope;
};
