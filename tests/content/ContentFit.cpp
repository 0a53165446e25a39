/*
 * Checks that the game's bundled screens, message boxes, tutorial steps, history and help pages
 * and puzzle boards still fit the 1366x768 design once it is stretched to a desktop, and gathers
 * one problem line per misfit. FitChecker::Run walks these kinds in a fixed order. Each check
 * builds windows as the game does, lets the window manager settle them, then compares control
 * boxes with their window, text extents with their boxes, titles with header bands found in window
 * pictures, and each level's grid and clues with its frame picture's transparent opening. When a
 * contrast meter is set, the same settled windows are also handed to the contrast measurements.
 * The free functions at the end give the desktops and the language count, and load one language
 * column of termins.xml into the termin table.
 */
#include "content/ContentFit.h"
#include "content/FitChecker.h"

#include "content/BundledScreens.h"

#include "app/StringUtils.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/ContentNames.h"
#include "game/PageBook.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/StageInfo.h"
#include "mosaic/Tileset.h"
#include "ui/ClassicWindow.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"
#include "ui/MyImage.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIButtonInfo.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

#include <SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Every box is in these design points; the scale factors divide the desktop by them, so 1024x768
// gives mScaleX 0.75 and mScaleY 1.0.
constexpr int kDesignW = 1366;
constexpr int kDesignH = 768;
// How far a level's picture may sit off the middle of its frame's opening.
constexpr int kCentreSlack = 4;

// The "x,y wxh" form every problem line uses, e.g. "24,150 150x130".
std::string BoxText(const FitBox& b)
{
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

// An a with no width or height adds nothing, so a union can start from an empty FitBox; e.g.
// {0,0,10,10} with {5,5,10,10} gives {0,0,15,15}.
FitBox Union(const FitBox& a, const FitBox& b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return FitBox{x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

// A header band of a dialog picture: rows [top, bottom) in the picture.
struct Band
{
    int top = 0;
    int bottom = 0;
};

// The first band of rows near the top of a picture, down its middle column,
// whose colour stands apart from the panel's body (its colour at two thirds
// of the height); outlines of a few rows are no band.
bool FindHeaderBand(const std::string& picture, Band& band)
{
    // Paths are taken under the working directory's assets folder; a picture that does not load or
    // convert yields no band.
    SDL_Surface* loaded = IMG_Load(("assets/" + picture + ".png").c_str());
    if (!loaded)
        return false;
    // RGBA32 lays each pixel out as four bytes in R, G, B, A order whatever the file's format,
    // which the pixel lambda's x * 4 indexing relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s)
        return false;
    auto pixel = [s](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const int cx = s->w / 2;
    // The body colour is sampled once, on the middle column at two thirds of the height, and every
    // row above is compared with it.
    const auto body = pixel(cx, s->h * 2 / 3);
    int run = 0;
    int start = 0;
    bool found = false;
    // Only the top third of the picture is searched, and the loop stops at the first band found.
    for (int y = 0; y < s->h / 3 && !found; ++y)
    {
        const auto c = pixel(cx, y);
        // Colours are compared by the sum of channel differences and must also be nearly opaque;
        // e.g. a body of (240,235,225) against a row of (60,90,128) differs by 180+145+97 = 422,
        // well past 90.
        const int distance = std::abs(c[0] - body[0]) + std::abs(c[1] - body[1]) + std::abs(c[2] - body[2]);
        const bool apart = c[3] > 200 && distance > 90;
        if (apart)
        {
            if (run == 0)
                start = y;
            ++run;
        }
        else
        {
            // A run ends at the first row that is not apart; runs under 8 rows are dropped as
            // outlines, and a kept band is [start, y) with y that first row. A run still open when
            // the top third ends is never taken.
            if (run >= 8)
            {
                band = Band{start, y};
                found = true;
            }
            run = 0;
        }
    }
    SDL_FreeSurface(s);
    return found;
}

// The opening of a frame picture: the transparent middle, found along the
// middle row and column from each edge.
bool FindFrameOpening(const std::string& picture, FitBox& opening)
{
    SDL_Surface* loaded = IMG_Load(("assets/" + picture + ".png").c_str());
    if (!loaded)
        return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s)
        return false;
    auto alpha = [s](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    int left = 0;
    int right = s->w;
    int top = 0;
    int bottom = s->h;
    // Opaque frame pixels (alpha above 127) are skipped inwards from each edge along the middle
    // row and column only, so the opening is treated as a rectangle; e.g. a 400-wide frame with
    // 40-point sides gives left 40, right 360, width 320. A fully opaque picture ends with zero
    // width and answers false.
    while (left < s->w && alpha(left, s->h / 2) > 127)
        ++left;
    while (right > left && alpha(right - 1, s->h / 2) > 127)
        --right;
    while (top < s->h && alpha(s->w / 2, top) > 127)
        ++top;
    while (bottom > top && alpha(s->w / 2, bottom - 1) > 127)
        --bottom;
    opening = FitBox{left, top, right - left, bottom - top};
    SDL_FreeSurface(s);
    return opening.w > 0 && opening.h > 0;
}

} // namespace

// The prefix reads e.g. "1024x768 language 2: "; the scales turn design points into the desktop's
// pixels.
FitChecker::FitChecker(const TDesktopSize& desktop, int language)
    : mScaleX(double(desktop.w) / kDesignW), mScaleY(double(desktop.h) / kDesignH),
      mPrefix(std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + " language " +
              std::to_string(language) + ": ")
{
}

// The checks run in this order, each adding to mProblems; the boards come last, loading and
// releasing the stage catalogue and tilesets themselves.
std::vector<std::string> FitChecker::Run()
{
    CheckScreens();
    CheckMessageBoxes();
    CheckTutorialSteps();
    CheckHistoryPages();
    CheckHelpPages();
    CheckBoards();
    return mProblems;
}

// Whether a box lies inside another once both are stretched to the
// desktop's pixels (edges rounded outwards for the outer box, inwards
// for the inner one, so a point of slack in design space never hides).
bool FitChecker::Inside(const FitBox& in, const FitBox& out) const
{
    // With mScaleX 0.75, an inner left of 101 floors to 75 and passes an outer left of 100 (also
    // 75), but an inner right of 1001 ceils to 751 and fails an outer right of 1000 (750).
    return std::floor(in.x * mScaleX) >= std::floor(out.x * mScaleX) &&
           std::floor(in.y * mScaleY) >= std::floor(out.y * mScaleY) &&
           std::ceil(in.Right() * mScaleX) <= std::ceil(out.Right() * mScaleX) &&
           std::ceil(in.Bottom() * mScaleY) <= std::ceil(out.Bottom() * mScaleY);
}

// The box a text is drawn in, as the text widget lays it out: one line
// centred on the box's height, or a wrapped block centred the same way.
FitBox FitChecker::TextExtent(ImageFont& font, const WString& text, const FitBox& box, bool wrapped, int align) const
{
    // Align 0 centres, 1 right-aligns and anything else left-aligns the line; e.g. box y 100, h 40
    // and ascent 20 put the baseline at 100 + 30 - 1 = 129, and the top at 109 plus the font's
    // ascent padding.
    if (!wrapped)
    {
        const int width = font.GetStringWidth(text);
        const int dx = align == 0 ? (box.w - width) / 2 : align == 1 ? box.w - width : 0;
        const int baseline = box.y + (font.GetAscent() + box.h) / 2 - 1;
        const int top = baseline - font.GetAscent() + font.GetAscentPadding();
        return FitBox{box.x + dx, top, width, baseline + font.GetDescent() - top};
    }
    // The first pass with no callback only answers the block's height; the second reports each
    // wrapped line so the widest can be measured.
    const int height = LayoutWrappedText(font, text, 0, 0, box.w, align, nullptr);
    int widest = 0;
    LayoutWrappedText(font, text, 0, 0, box.w, align, [&](const TWrappedLine& line) {
        widest = std::max(widest, font.GetStringWidth(std::u16string_view(text).substr(line.begin, line.end - line.begin)));
    });
    // The block is centred on the box's height; the -1 and +1 cancel, leaving box.y + (box.h -
    // height) / 2.
    const int dy = (box.h - height) / 2 - 1;
    return FitBox{box.x + (align == 0 ? (box.w - widest) / 2 : align == 1 ? box.w - widest : 0), box.y + dy + 1,
                  widest, height};
}

// One text in its box; answers the drawn extent (empty for no text).
FitBox FitChecker::CheckText(const std::string& where, const std::string& key, const WString& text, ImageFont* font,
                             const FitBox& box, bool wrapped, int align)
{
    // An empty result (width 0) is how callers tell that no text was drawn.
    if (text.empty() || !font)
        return FitBox{};
    const FitBox drawn = TextExtent(*font, text, box, wrapped, align);
    const std::string said = where + ": text " + (key.empty() ? "" : key + " ") + "\"" + WStrToStr(text) + "\"";
    // A line's descent may hang below a low box (the widget sets the
    // baseline), so a one-line text is held to its width and its height.
    const FitBox held = wrapped ? drawn : FitBox{drawn.x, box.y, drawn.w, drawn.h};
    if (!Inside(held, box))
        Problem(said + (wrapped ? " (wrapped)" : " (one line)") + " is " + std::to_string(drawn.w) + "x" +
                std::to_string(drawn.h) + ", wider or taller than its box " + BoxText(box));
    return drawn;
}

// ------------------------------------------------------------- windows

void FitChecker::CheckControls(const std::string& where, const TMyWindowContainer& parent, int ox, int oy,
                               const FitBox& window, std::vector<DrawnText>& texts)
{
    // Depth-first over the children; a hidden or undrawable control is skipped with everything
    // under it, since the recursion below is never reached for it.
    for (const TMyWindow* child : parent.mChildren)
    {
        if (!child->mVisible || !child->mDrawable)
            continue;
        // Absolute children keep their own coordinates; the rest are offset by the parent's
        // position passed in as ox, oy.
        const int x = child->mAbsolute ? child->mX : ox + child->mX;
        const int y = child->mAbsolute ? child->mY : oy + child->mY;
        const FitBox box{x, y, child->mW, child->mH};
        const std::string name = child->mName.empty() ? std::string("(unnamed)") : child->mName;
        // Controls without a size are not held to the window.
        if (box.w > 0 && box.h > 0 && !Inside(box, window))
            Problem(where + ": control " + name + " at " + BoxText(box) + " lies outside its window " +
                    BoxText(window));
        auto* control = const_cast<TMyWindow*>(child);
        // order is the control's index in mControls, that is its place in this depth-first walk of
        // the window.
        const size_t order = mControls.size();
        mControls.push_back(DrawnControl{name, box, control});
        // Drawn as the window draws it: at its parent's own position.
        const int offsetX = child->mAbsolute ? 0 : parent.mX;
        const int offsetY = child->mAbsolute ? 0 : parent.mY;
        if (auto* text = dynamic_cast<TSimpleTextImage*>(control))
        {
            const FitBox drawn = CheckText(where + ": " + name, text->mTextKey, text->mText, text->mFont, box,
                                           text->mWrapped, text->mTextAlignment);
            // Its text alone: a row's fill and frame are no part of it.
            texts.push_back(DrawnText{name, box, drawn, text, text, order, [text, offsetX, offsetY] {
                                          text->mDrawOffsetX = offsetX;
                                          text->mDrawOffsetY = offsetY;
                                          text->TSimpleTextImage::DrawSelf();
                                          text->mDrawOffsetX = 0;
                                          text->mDrawOffsetY = 0;
                                      }});
        }
        // A caption shown as a hint is not checked; a caption's box is the button's position plus
        // its text rectangle's offset.
        if (auto* button = dynamic_cast<TMyButton*>(control); button && button->mCaption && !button->mCaptionAsHint)
        {
            TSimpleTextImage* caption = button->mCaption;
            const FitBox captionBox{x + button->mTextRect.x, y + button->mTextRect.y, caption->mW, caption->mH};
            const FitBox drawn = CheckText(where + ": " + name, caption->mTextKey, caption->mText, caption->mFont,
                                           captionBox, caption->mWrapped, caption->mTextAlignment);
            // The button leaves its caption where it drew it.
            if (drawn.w > 0)
                texts.push_back(DrawnText{name, captionBox, drawn, caption, button, order,
                                          [caption] { caption->DrawSelf(); }});
        }
        if (auto* edit = dynamic_cast<TMyEditWindow*>(control); edit && edit->mTextImage)
        {
            // An entry draws its text twice, four points in, as its text
            // image left it.
            TSimpleTextImage* typed = edit->mTextImage;
            const FitBox typedBox{x + 4, y, typed->mW, typed->mH};
            // mFirstVisible is clamped to [0, text size] so substr never throws; the checked text
            // is the scrolled tail the entry shows.
            const size_t first = std::min(size_t(std::max(edit->mFirstVisible, 0)), edit->mText.size());
            const WString shown = edit->mText.substr(first);
            const FitBox drawn = CheckText(where + ": " + name, "", shown, typed->mFont, typedBox, false,
                                           typed->mTextAlignment);
            if (drawn.w > 0)
                texts.push_back(DrawnText{name, typedBox, drawn, typed, edit, order,
                                          [typed] {
                                              typed->DrawSelf();
                                              typed->DrawSelf();
                                          },
                                          edit});
        }
        // The child's own position becomes the origin for its children.
        CheckControls(where, *child, x, y, window, texts);
    }
}

// A window without a size of its own takes its background picture's size.
FitBox FitChecker::WindowBox(const TClassicWindow& window)
{
    if (window.mW > 0 && window.mH > 0)
        return FitBox{window.mX, window.mY, window.mW, window.mH};
    return FitBox{window.mX, window.mY, window.mBackground.GetWidth(), window.mBackground.GetHeight()};
}

// The window on the screen, its controls inside it and their texts in
// their boxes; answers the texts found.
std::vector<FitChecker::DrawnText> FitChecker::CheckWindow(const std::string& where, const TClassicWindow& window)
{
    const FitBox box = WindowBox(window);
    // Every window is held to the design screen, not to the desktop.
    if (!Inside(box, FitBox{0, 0, kDesignW, kDesignH}))
        Problem(where + ": window at " + BoxText(box) + " lies outside the 1366x768 screen");
    // mControls is cleared here, so it lists only this window's controls.
    mControls.clear();
    std::vector<DrawnText> texts;
    CheckControls(where, window, box.x, box.y, box, texts);
    return texts;
}

// A header band of the window's picture holds a title, drawn inside it.
// A text control left empty by its description is filled by the game
// (a level's name, say) unless the window was given its texts as the
// game gives them (textsAsShown): then an empty one stays empty.
void FitChecker::CheckHeaderBand(const std::string& where, const TClassicWindow& window,
                                 const std::vector<DrawnText>& texts, bool textsAsShown)
{
    // The band's rows are relative to the picture and are moved to the window's top; e.g. band
    // rows 10..50 on a window at y 100 give 110..150.
    const std::string picture = window.mWindowInfo ? window.mWindowInfo->mImage : "";
    Band band;
    if (picture.empty() || !FindHeaderBand(picture, band))
        return;
    const FitBox box = WindowBox(window);
    const FitBox bandBox{box.x, box.y + band.top, box.w, band.bottom - band.top};
    bool titled = false;
    for (const DrawnText& text : texts)
    {
        // A text belongs to the band when its box's vertical middle falls inside it; a box at y
        // 120, h 20 has middle 130 and belongs to 110..150.
        const int middle = text.box.y + text.box.h / 2;
        if (middle < bandBox.y || middle >= bandBox.Bottom())
            continue;
        // An empty text counts as a title only when the game is expected to fill it (textsAsShown
        // false).
        if (text.drawn.w <= 0)
        {
            titled = titled || !textsAsShown;
            continue;
        }
        titled = true;
        if (!Inside(text.drawn, bandBox))
            Problem(where + ": title " + text.name + " drawn at " + BoxText(text.drawn) +
                    " spills out of the header band " + BoxText(bandBox));
    }
    if (!titled)
        Problem(where + ": header band " + BoxText(bandBox) + " of " + picture + " is drawn without a text");
}

// Shows a window as the game does and lets it settle (fly windows end
// their flight), then measures it.
void FitChecker::ShowAndCheck(const std::string& where, TClassicWindow* window, bool overlay, bool textsAsShown)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The window is handed to the manager with mAutoDelete set, and the manager is destroyed after
    // the measuring.
    window->mAutoDelete = true;
    if (overlay)
        manager->AddOverlay(window, 0.0f);
    else
        manager->AddWindow(window, false, 0);
    // Texts are filled before the settling updates, so the layout that is measured is the one
    // holding them.
    if (mMeter)
        FillAsTheGameDoes(where, *window);
    // 120 updates of 1/60 s give two seconds of play time, enough for fly windows to end their
    // flight.
    for (int i = 0; i < 120; ++i)
        manager->Update(1.0f / 60.0f);
    const std::vector<DrawnText> texts = CheckWindow(where, *window);
    CheckHeaderBand(where, *window, texts, textsAsShown);
    if (mMeter)
        MeasureWindow(where, texts, [manager] { manager->Draw(); });
    TMyWindowManager::Destroy();
}

void FitChecker::CheckScreens()
{
    // Message boxes, the tutorial panel and the help window are skipped here because later checks
    // show them with real texts; with a meter, the difficulty screen goes to its own measurement
    // instead of ShowAndCheck.
    for (const TContentScreen& screen : ContentNames().screens)
    {
        // The message boxes and the tutorial panel are measured with the
        // texts the game puts in them, below.
        if (screen.kind.empty() || screen.file == "ui/mbok.xml" || screen.file == "ui/mbokcancel.xml" ||
            screen.file == "ui/tutorial.xml" || !Measures(screen.file))
            continue;
        // The help window is measured with its pages, below.
        if (screen.file == "ui/help.xml")
            continue;
        if (mMeter && screen.file == "ui/selectdifficultymode.xml")
        {
            MeasureDifficultyScreen(screen.file);
            continue;
        }
        // Fly windows are shown as overlays, the others as plain windows; empty texts count as
        // filled by the game.
        ShowAndCheck(screen.file, BuildScreen(screen), screen.kind == "flywindow", false);
    }
}

void FitChecker::CheckMessageBoxes()
{
    // Every message box the game opens, with its caption and message.
    struct Box
    {
        bool cancel;
        const char* caption;
        const char* message;
    };
    // Each entry pairs an optional caption key with a message key; cancel picks the two-button
    // box.
    const Box boxes[] = {
        {false, "", "changedifficultytext"}, {false, "", "wrongresolution"},
        {true, "quit", "sureexit"},          {false, "", "NoMorePlayersAvalible"},
        {true, "", "DeleteWarning"},         {false, "", "EnterCorrectName"},
        {false, "", "timeisovermessageMosaic"}, {false, "", "BombMessageMosaic"},
        {false, "", "ToManyMistakesMosaic"},
    };
    for (const Box& b : boxes)
    {
        // A message whose key is missing from the termin table (keys are lowercased) is not
        // measured, nor one whose box file is out of scope.
        if (TTermins::Instance()->mTexts.count(ToLowerCopy(b.message)) == 0 ||
            !Measures(b.cancel ? "ui/mbokcancel.xml" : "ui/mbok.xml"))
            continue;
        TClassicWindow* window = b.cancel
                                     ? static_cast<TClassicWindow*>(new TMessageBoxOkCancelWindow(nullptr, b.caption, b.message, -1))
                                     : static_cast<TClassicWindow*>(new TMessageBoxOkWindow(nullptr, b.caption, b.message, -1));
        // Shown as overlays with textsAsShown true, so an empty caption stays empty and leaves a
        // header band untitled.
        ShowAndCheck(std::string(b.cancel ? "ui/mbokcancel.xml" : "ui/mbok.xml") + " (" + b.message + ")", window,
                     true, true);
    }
}

// The tutorial panel with each step's two texts.
void FitChecker::CheckTutorialSteps()
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile("assets/ui/interface.xml") != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return;
    const TContentScreen* panel = FindContentScreen("ui/tutorial.xml");
    if (!panel || !Measures("ui/tutorial.xml"))
        return;
    // Each top-level object of interface.xml with a text1 attribute is one step; a fresh panel is
    // built per step, and a step without text2 clears the second text.
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("object"); e;
         e = e->NextSiblingElement("object"))
    {
        const char* text1 = e->Attribute("text1");
        if (!text1)
            continue;
        const char* text2 = e->Attribute("text2");
        TClassicWindow* window = BuildScreen(*panel);
        if (TSimpleTextImage* first = FindTextChild(*window, "tutorialtext1"))
            first->SetTextKey(text1);
        if (TSimpleTextImage* second = FindTextChild(*window, "tutorialtext2"))
            second->SetTextKey(text2 ? text2 : "");
        ShowAndCheck(std::string("ui/tutorial.xml (") + (e->Attribute("name") ? e->Attribute("name") : "") + ")",
                     window, true, true);
    }
}

// ------------------------------------------------------------- page books

void FitChecker::CheckBook(const std::string& where, const PageBook& book, const FitBox& area)
{
    // A text with no font named uses "default"; boxes are placed at the book's origin and held to
    // the given area.
    for (int p = 0; p < book.PageCount(); ++p)
    {
        const BookPage& page = *book.mPages[size_t(p)];
        const std::string at = where + ": page " + std::to_string(p);
        for (const BookText& text : page.texts)
        {
            ImageFont* font = TFontRegistry::Instance()->Find(text.font.empty() ? "default" : text.font);
            const FitBox box{book.mOriginX + text.x, book.mOriginY + text.y, text.w, text.h};
            if (!Inside(box, area))
                Problem(at + ": text box " + BoxText(box) + " of \"" + WStrToStr(text.text) + "\" lies outside " +
                        BoxText(area));
            // As the book draws it: a box of two lines or more wraps.
            const bool wrapped = font && text.h >= 2 * font->GetLineSpacing();
            CheckText(at, "", text.text, font, box, wrapped, text.align);
        }
    }
}

void FitChecker::CheckHistoryPages()
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile("assets/stages.xml") != tinyxml2::XML_SUCCESS || !doc.RootElement() || !Measures("ui/map.xml"))
        return;
    // Both stage lists are read; each stage naming a templeinfo book is checked against the whole
    // design screen.
    for (const char* list : {"stages", "stagesusual"})
        if (const tinyxml2::XMLElement* stages = doc.RootElement()->FirstChildElement(list))
            for (const tinyxml2::XMLElement* s = stages->FirstChildElement("stage"); s;
                 s = s->NextSiblingElement("stage"))
                if (const char* file = s->Attribute("templeinfo"))
                {
                    PageBook book;
                    book.LoadIni(file);
                    CheckBook(std::string("ui/map.xml: history ") + file, book, FitBox{0, 0, kDesignW, kDesignH});
                    if (mMeter)
                        MeasureHistory(std::string("ui/map.xml: history ") + file, book);
                }
}

void FitChecker::CheckHelpPages()
{
    const TContentScreen* help = FindContentScreen("ui/help.xml");
    if (!help || !Measures("ui/help.xml"))
        return;
    // The help window is shown and settled first, so the book's origin is the window's settled
    // position.
    TClassicWindow* window = BuildScreen(*help);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    window->mAutoDelete = true;
    manager->AddOverlay(window, 0.0f);
    for (int i = 0; i < 120; ++i)
        manager->Update(1.0f / 60.0f);
    PageBook book;
    book.LoadXml("help.xml");
    book.mOriginX = window->GetX();
    book.mOriginY = window->GetY();
    // The help window's title is its book's: its band is measured
    // with each page's texts.
    CheckWindow("ui/help.xml", *window);
    // Page texts are held to the help window's box.
    CheckBook("ui/help.xml: help.xml", book, WindowBox(*window));
    for (int p = 0; p < book.PageCount(); ++p)
    {
        std::vector<DrawnText> texts;
        // Texts whose font is not found are left out; an empty text gets an empty extent and, with
        // textsAsShown true, does not title the band.
        for (const BookText& text : book.mPages[size_t(p)]->texts)
            if (ImageFont* font = TFontRegistry::Instance()->Find(text.font.empty() ? "default" : text.font))
            {
                const FitBox box{book.mOriginX + text.x, book.mOriginY + text.y, text.w, text.h};
                const bool wrapped = text.h >= 2 * font->GetLineSpacing();
                texts.push_back(DrawnText{"page " + std::to_string(p) + " \"" + WStrToStr(text.text) + "\"", box,
                                          text.text.empty() ? FitBox{} : TextExtent(*font, text.text, box, wrapped, text.align)});
            }
        // Each page's texts are matched against the window's header band on their own.
        CheckHeaderBand("ui/help.xml: page " + std::to_string(p), *window, texts, true);
    }
    if (mMeter)
    {
        // The help window draws its page over its own picture, under its buttons.
        const std::vector<DrawnText> own = CheckWindow("ui/help.xml", *window);
        for (int p = 0; p < book.PageCount(); ++p)
            MeasureBook("ui/help.xml: help.xml", book, p, p == 0 ? own : std::vector<DrawnText>{});
    }
    TMyWindowManager::Destroy();
}

// ------------------------------------------------------------- the board

// The grid and everything drawn for its clues: the backgrounds, their
// lines and every colour's clue numbers.
FitBox FitChecker::PuzzleExtent(const MosaicLayout_t& layout)
{
    // Starts from the grid and grows by every row and column back and line that has a width
    // (positions rounded) and by every colour's clue numbers.
    FitBox out{layout.mGridX, layout.mGridY, layout.mGridWidth, layout.mGridHeight};
    for (const std::vector<StaticImage>* images :
         {&layout.mRowBacks, &layout.mColumnBacks, &layout.mRowLines, &layout.mColumnLines})
        for (const StaticImage& image : *images)
            if (image.GetWidth() > 0)
                out = Union(out, FitBox{int(std::lround(image.GetX())), int(std::lround(image.GetY())),
                                        image.GetWidth(), image.GetHeight()});
    for (const MosaicColorClues_t* clues : layout.mColorClues)
        for (const auto* lines : {&clues->mRowNumbers, &clues->mColumnNumbers})
            for (const auto& line : *lines)
                for (const TMosaicNumberItem* number : line)
                    out = Union(out, FitBox{number->mX, number->mY, number->mWidth, number->mHeight});
    return out;
}

// The board's own controls, made from their shared descriptors as the
// board makes them, on a window of the board's size.
void FitChecker::MakeBoardControls(TClassicWindow& board)
{
    // Only these names are made, and only when their descriptor exists with a matching type; a
    // missing one is skipped.
    const char* buttons[] = {"hintbtn", "menubtn", "strelka", "showwhlinesbtn"};
    for (const char* name : buttons)
        if (TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(name);
            info && (info->mType == kUIButton || info->mType == kUIRegenerateButton || info->mType == kUILockButton))
            TMyButton::CreateFromInfo(static_cast<TUIMyButton*>(info), &board);
    for (const char* name : {"GameTypeLbl", "TimerValueLbl"})
        if (TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(name);
            info && (info->mType == kUIText || info->mType == kUIImageText))
            TSimpleTextImage::CreateFromInfo(static_cast<TUIText*>(info), &board);
    // Twelve images: the back, six colour swatches and five error marks.
    std::vector<std::string> images = {"imageback"};
    for (int n = 1; n <= 6; ++n)
        images.push_back("mosaiccolor" + std::to_string(n));
    for (int n = 1; n <= 5; ++n)
        images.push_back("mosaicerror" + std::to_string(n));
    for (const std::string& name : images)
        if (TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(name); info && info->mType == kUIImage)
            TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), &board);
}

bool FitChecker::Overlap(const FitBox& a, const FitBox& b)
{
    // Strict comparisons, so boxes that only touch do not overlap: a right edge at 100 and a left
    // edge at 100 give false.
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// No control of the board stands over the frame a level is played in;
// a label by the text it shows for that level.
void FitChecker::CheckBoardControls(const std::string& where, TClassicWindow& board, const TLevelInfoMosaic& level,
                                    const std::string& frameId)
{
    const TFrameInfo* frame = FindFrameInfo(frameId);
    if (!frame)
        return;
    SDL_Surface* picture = IMG_Load(("assets/" + frame->mFrame + ".png").c_str());
    if (!picture)
        return;
    // The frame's box is its picture's size placed at the frame's position.
    const FitBox frameBox{frame->mX, frame->mY, picture->w, picture->h};
    SDL_FreeSurface(picture);
    for (TMyWindow* child : board.mChildren)
    {
        FitBox box{child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight()};
        if (auto* label = dynamic_cast<TSimpleTextImage*>(child))
        {
            // The game-type label is given the level's text each time, since one board window
            // serves every level.
            if (label->mName == "GameTypeLbl")
                label->SetTextKey(TBoardMahjong::GetGameTypeTerm(level.mLayType));
            if (label->mText.empty() || !label->mFont)
                continue;
            // A label is judged by where its text is drawn, not by its control box; an empty label
            // is skipped.
            box = TextExtent(*label->mFont, label->mText, box, label->mWrapped, label->mTextAlignment);
        }
        if (box.w > 0 && box.h > 0 && Overlap(box, frameBox))
            Problem(where + ": control " + child->mName + " at " + BoxText(box) + " stands over the frame " +
                    frameId + " at " + BoxText(frameBox));
    }
}

void FitChecker::CheckBoard(const std::string& where, const TLevelInfoMosaic& level, const std::string& frameId,
                            const std::string& secretFrameId)
{
    // Layout type 5 loads as a Rome layout; the unique_ptr frees either kind.
    std::unique_ptr<MosaicLayout_t> layout(level.mLayType == 5 ? new MosaicLayoutRome_t() : new MosaicLayout_t());
    if (!layout->Load(level.mFilename, &level, level.mTileset, nullptr, false))
    {
        Problem(where + ": layout does not load");
        return;
    }
    // The level is checked in its frame, then each secret in the secret frame.
    CheckFramed(where, *layout, frameId);
    // An open secret stands in the level's secret frame.
    for (size_t i = 0; i < layout->mSecrets.size(); ++i)
        CheckFramed(where + " secret " + std::to_string(i + 1) + " " + layout->mSecrets[i]->mFileName,
                    *layout->mSecrets[i], secretFrameId);
}

void FitChecker::CheckFramed(const std::string& where, const MosaicLayout_t& puzzleLayout, const std::string& frameId)
{
    const MosaicLayout_t* layout = &puzzleLayout;
    const TFrameInfo* frame = FindFrameInfo(frameId);
    FitBox opening;
    // The opening is found in picture coordinates and then moved by the frame's position.
    if (!frame || !FindFrameOpening(frame->mFrame, opening))
    {
        Problem(where + ": no frame picture for frame " + frameId);
        return;
    }
    opening.x += frame->mX;
    opening.y += frame->mY;
    const FitBox puzzle = PuzzleExtent(*layout);
    const std::string said = where + " \"" + layout->mDisplayName + "\" (" + std::to_string(layout->mRows) + "x" +
                             std::to_string(layout->mCols) + ")";
    if (!Inside(puzzle, opening))
    {
        Problem(said + ": grid with clues at " + BoxText(puzzle) + " lies outside its frame's opening " +
                BoxText(opening));
        // An unfitting puzzle gives no off-centre line as well.
        return;
    }
    // The offset is half the difference between the left and right margins, in desktop pixels;
    // e.g. margins of 20 and 0 at mScaleX 0.75 give 7.5, past the slack of 4, reported as 8.
    const double offX = ((puzzle.x - opening.x) - (opening.Right() - puzzle.Right())) * 0.5 * mScaleX;
    const double offY = ((puzzle.y - opening.y) - (opening.Bottom() - puzzle.Bottom())) * 0.5 * mScaleY;
    if (std::fabs(offX) > kCentreSlack || std::fabs(offY) > kCentreSlack)
        Problem(said + ": grid with clues at " + BoxText(puzzle) + " sits off the middle of its frame's opening " +
                BoxText(opening) + " by " + std::to_string(int(std::lround(offX))) + "," +
                std::to_string(int(std::lround(offY))) + " pixels");
}

void FitChecker::CheckBoards()
{
    // Loads what layouts need before any level, builds one board window for all levels, and
    // releases everything after the last.
    TDeziroVtar::InitStars();
    LoadStages();
    LoadTilesets("tilesets/tilesets.xml");
    TClassicWindow board("board");
    MakeBoardControls(board);
    for (const TStageList* list : {&Stages(), &StagesUsual()})
        for (size_t s = 0; s < list->size(); ++s)
        {
            const TStageInfo& stage = *(*list)[s];
            for (size_t l = 0; l < stage.mLevels.size(); ++l)
            {
                const auto& level = *static_cast<const TLevelInfoMosaic*>(stage.mLevels[l]);
                // Lines read "board: stages stage S level L file", with S and L counted from 1.
                const std::string where = std::string("board: ") + (list == &Stages() ? "stages" : "stagesusual") +
                                          " stage " + std::to_string(s + 1) + " level " + std::to_string(l + 1) +
                                          " " + level.mFilename;
                // A level without its own frame uses its stage's; a level without a pocket frame
                // puts its secrets in the stage's frame too.
                const std::string& frame = level.mFrame.empty() ? stage.mFrame : level.mFrame;
                CheckBoard(where, level, frame, level.mFramePocket.empty() ? stage.mFrame : level.mFramePocket);
                CheckBoardControls(where, board, level, frame);
            }
        }
    ReleaseStageCatalogue();
    FreeTilesets();
    TDeziroVtar::ReleaseStars();
}

const std::vector<TDesktopSize>& DesktopSizes()
{
    // 1024x768 comes first: it scales x by 0.75 and y by 1.0, stretching the design unevenly.
    static const std::vector<TDesktopSize> sizes = {{1024, 768}, {1366, 768}, {1920, 1080}};
    return sizes;
}

int LanguageCount()
{
    // A missing or unreadable termins.xml gives 0 languages.
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile("assets/termins.xml") != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return 0;
    const tinyxml2::XMLElement* sheet = doc.RootElement()->FirstChildElement("Worksheet");
    const tinyxml2::XMLElement* table = sheet ? sheet->FirstChildElement("Table") : nullptr;
    int columns = 0;
    for (const tinyxml2::XMLElement* row = table ? table->FirstChildElement("Row") : nullptr; row;
         row = row->NextSiblingElement("Row"))
    {
        int cells = 0;
        for (const tinyxml2::XMLElement* c = row->FirstChildElement("Cell"); c; c = c->NextSiblingElement("Cell"))
            ++cells;
        // The first cell of a row is its key, so languages are the widest row's cells minus one.
        columns = std::max(columns, cells - 1);
    }
    return columns;
}

void UseLanguage(int column)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile("assets/termins.xml") != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return;
    const tinyxml2::XMLElement* sheet = doc.RootElement()->FirstChildElement("Worksheet");
    const tinyxml2::XMLElement* table = sheet ? sheet->FirstChildElement("Table") : nullptr;
    auto& texts = TTermins::Instance()->mTexts;
    for (const tinyxml2::XMLElement* row = table ? table->FirstChildElement("Row") : nullptr; row;
         row = row->NextSiblingElement("Row"))
    {
        const tinyxml2::XMLElement* cell = row->FirstChildElement("Cell");
        const tinyxml2::XMLElement* keyData = cell ? cell->FirstChildElement("Data") : nullptr;
        if (!keyData || !keyData->GetText())
            continue;
        // Column k counts cells after the key cell, so column 1 is the first language; a row short
        // of that column keeps its old text.
        for (int k = 0; k < column && cell; ++k)
            cell = cell->NextSiblingElement("Cell");
        const tinyxml2::XMLElement* data = cell ? cell->FirstChildElement("Data") : nullptr;
        if (!data || !data->GetText())
            continue;
        std::string text = data->GetText();
        // '#' in a cell stands for a line break; keys are stored lowercased, as CheckMessageBoxes
        // looks them up.
        std::replace(text.begin(), text.end(), '#', '\n');
        texts[ToLowerCopy(keyData->GetText())] = Utf8ToWide(text);
    }
}

std::vector<std::string> CheckContentFit(const TDesktopSize& desktop, int language)
{
    // A new checker per call, so problems from one desktop or language never carry into another.
    return FitChecker(desktop, language).Run();
}
