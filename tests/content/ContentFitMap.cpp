// The contrast pass's map, measured as the game draws it.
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

// ------------------------------------------------------------- the map

namespace {

// Where the map's back picture changes by more than this between the three
// pixels on either side of a point (the three channels' means summed) a
// panel ends; its edge is where that change is greatest.
constexpr double kPanelEdge = 12.0;

// Reads the 32-bit pixel at (x, y). The four-byte step holds because MeasureMapStage converts the
// picture to ARGB8888 before any read.
Uint32 BackPixel(SDL_Surface* back, int x, int y)
{
    // Coordinates off the picture are clamped to its border, so BackChange's three-pixel windows
    // near an edge repeat the edge pixel rather than read outside the surface; on a 100-wide
    // picture, x = -2 reads x = 0 and x = 103 reads x = 99.
    x = std::clamp(x, 0, back->w - 1);
    y = std::clamp(y, 0, back->h - 1);
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back->pixels) + y * back->pitch + x * 4);
}

// The change between (x, y) and the next pixel along (dx, dy), a step
// right or down.
double BackChange(SDL_Surface* back, int x, int y, int dx, int dy)
{
    // Works one channel at a time: red at shift 16, green at 8, blue at 0 in ARGB8888. For a step
    // from all-200 pixels to all-180 pixels, each channel gives 20 and the sum is 60, well past
    // kPanelEdge.
    double sum = 0.0;
    for (int shift : {16, 8, 0})
    {
        int before = 0;
        int after = 0;
        for (int k = 0; k < 3; ++k)
        {
            // The before pixels are (x, y) and the two behind it; the after pixels are the three
            // ahead. The boundary measured is therefore the one between (x, y) and its next pixel.
            before += int((BackPixel(back, x - k * dx, y - k * dy) >> shift) & 0xFF);
            after += int((BackPixel(back, x + (k + 1) * dx, y + (k + 1) * dy) >> shift) & 0xFF);
        }
        // Dividing the three-pixel sums by 3 compares their means.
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
        // BackChange only looks forward (right or down). For a left or up walk, this measures from
        // the neighbour back toward (px, py), so a boundary gives the same value whichever side it
        // is met from.
        return dx + dy > 0 ? BackChange(back, px, py, dx, dy) : BackChange(back, px + dx, py + dy, -dx, -dy);
    };
    // Without any edge the walk stops on the picture's last pixel that way, e.g. x = w - 1 when
    // going right.
    while (x + dx >= 0 && x + dx < back->w && y + dy >= 0 && y + dy < back->h)
    {
        double c = change(x, y);
        if (c >= kPanelEdge)
        {
            // Once an edge starts, the walk goes on while the next boundary changes more, so it
            // stops at the steepest one. With changes of 15, 30, then 10, x moves one step and
            // ends on the last pixel before the 30 boundary.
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
    // A horizontal walk answers with x, a vertical one with y.
    return dx != 0 ? x : y;
}

// The pale panel of the map's back picture a point stands on, along its
// row and its column.
FitBox PanelAround(SDL_Surface* back, int x, int y)
{
    // These are picture coordinates, and each end is the panel's last pixel that way. The caller
    // shifts the box by the map window's position.
    const int left = PanelEnd(back, x, y, -1, 0);
    const int right = PanelEnd(back, x, y, 1, 0);
    const int top = PanelEnd(back, x, y, 0, -1);
    const int bottom = PanelEnd(back, x, y, 0, 1);
    // Both end pixels count toward the size: left 10 and right 49 give a width of 40.
    return FitBox{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

// Runs both campaigns, modes 0 and 1. Each one's progress gets a made-up record, every stage's map
// is measured, and then the player's own record is put back. The mode is left at 0.
void FitChecker::MeasureMap()
{
    TUserInfo* user = TUserInfo::Instance();
    for (int mode : {0, 1})
    {
        user->mMode = mode;
        TModeProgress& progress = user->CurrentMode();
        // This copy keeps the made-up record below from outliving the pass.
        const TModeProgress kept = progress;
        // A record with every level solved, with none to three stars: the
        // map shows each level's own picture and its stars.
        size_t levels = 0;
        for (const TStageInfo* stage : StagesOfMode(mode))
            levels += stage->mLevels.size();
        // Only ever grows the list. A longer record keeps its length, and its entries are
        // overwritten below as well.
        progress.mLevels.resize(std::max(progress.mLevels.size(), levels));
        for (size_t g = 0; g < progress.mLevels.size(); ++g)
        {
            // Stars cycle with the index: level 0 has none and score 0, level 5 has one and score
            // 100. Every star count from zero to three therefore appears on each map.
            progress.mLevels[g].bestStars = int32_t(g % 4);
            progress.mLevels[g].bestScore = g % 4 == 0 ? 0 : 100;
        }
        for (size_t s = 0; s < StagesOfMode(mode).size(); ++s)
        {
            // The map opens on stage s, on its first level.
            progress.mStage = int32_t(s);
            progress.mLevel = 0;
            // Labels read like "ui/map.xml (stagesusual stage 2)".
            MeasureMapStage(std::string("ui/map.xml (") + (mode == 0 ? "stages" : "stagesusual") + " stage " +
                            std::to_string(s + 1) + ")");
        }
        progress = kept;
    }
    user->mMode = 0;
}

// Builds one map window and reads its back picture to find the panels. After letting it run, it
// measures its texts' contrast and covering. Each level item is then checked: frame within its
// panel and clear of controls, stars within the frame, and the caption plate within the panel with
// the text on the plate. Last comes the caption's contrast while the item is pointed at.
void FitChecker::MeasureMapStage(const std::string& where)
{
    // A fixed seed makes whatever the map draws from these random numbers the same on every run.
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
    // Converting to ARGB8888 makes BackPixel's four-byte reads and channel shifts right whatever
    // format the file has.
    SDL_Surface* back = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!back)
    {
        mMeter->Problem(where + ": its back picture " + picture + " does not load");
        // The manager is torn down here as at the end, so the next stage starts from a fresh one.
        TMyWindowManager::Destroy();
        return;
    }
    // Thirty steps of 16 ms, about half a second of game time, run before anything is measured.
    for (int i = 0; i < 30; ++i)
        manager->Update(0.016f);
    auto draw = [manager] { manager->Draw(); };
    mControls.clear();
    std::vector<DrawnText> texts;
    // mControls is cleared first, so afterwards it holds this map's controls alone.
    CheckControls(where, *map, map->mX, map->mY, WindowBox(*map), texts);
    MeasureContrast(where, texts, draw);
    CheckCovered(where, texts);
    // The controls as drawn at rest, kept for the per-level checks and as the drawing position of
    // the pointed-at captions below.
    const std::vector<DrawnControl> controls = mControls;
    for (size_t i = 0; i < map->mItems.size(); ++i)
    {
        MapLevelItem& item = *map->mItems[i];
        const std::string level = where + ": level " + std::to_string(i + 1);
        const FitBox frame{item.x, item.y, item.w, item.h};
        // The item's centre is moved from screen to picture coordinates by taking off the window's
        // position; panelShown moves the panel back. With the map at x 100 and a centre at 300,
        // the picture is read at 200.
        const FitBox panel = PanelAround(back, item.x + item.w / 2 - map->mX, item.y + item.h / 2 - map->mY);
        const FitBox panelShown{panel.x + map->mX, panel.y + map->mY, panel.w, panel.h};
        if (!panelShown.Holds(frame))
            mMeter->Problem(level + ": its frame at " + frame.Said() + " runs out of its panel at " +
                            panelShown.Said());
        // Controls with zero width draw nothing there and are skipped.
        for (const DrawnControl& control : controls)
            if (control.box.w > 0 && Overlap(control.box, frame))
                mMeter->Problem(level + ": its frame at " + frame.Said() + " and " + control.name + " at " +
                                control.box.Said() + " cover each other");
        for (int k = 0; k < 3; ++k)
        {
            // The first item.stars slots are gold and the rest grey: two stars give gold, gold,
            // grey. A slot with no image is skipped.
            const StaticImage* star = k < item.stars ? item.goldStar : item.grayStar;
            if (!star)
                continue;
            // Slots are spaced by the star's width plus the gap: width 20 and gap 4 put the stars
            // at offsets 0, 24 and 48.
            const FitBox box{item.x + item.starOffsetX + k * (star->GetWidth() + item.starGap),
                             item.y + item.starOffsetY, star->GetWidth(), star->GetHeight()};
            if (!frame.Holds(box))
                mMeter->Problem(level + ": star " + std::to_string(k + 1) + " at " + box.Said() +
                                " lies outside its frame at " + frame.Said());
        }
        // Items without a caption or its font have nothing more to check.
        if (!item.hasCaption || !item.caption.mFont)
            continue;
        // Pointed at: the caption on its plate, over everything.
        TMouseEvent move;
        // The pointer is put on the item's centre in both window and screen coordinates, so the
        // map shows the caption as it does when the player points at the level.
        move.mX = move.mScreenX = item.x + item.w / 2;
        move.mY = move.mScreenY = item.y + item.h / 2;
        map->OnMouseMove(move);
        const std::string caption = level + " \"" + WStrToStr(item.caption.mText) + "\"";
        if (item.plate && item.plate->GetWidth() > 0)
        {
            // The plate is centred on captionCentreX across and on item.y + 14 down. With a width
            // of 101 about x 200, the left edge is 149.5, which lround makes 150.
            const FitBox plate{int(std::lround(item.captionCentreX - item.plate->GetWidth() * 0.5f)),
                               int(std::lround(float(item.y + 14) - item.plate->GetHeight() * 0.5f)),
                               item.plate->GetWidth(), item.plate->GetHeight()};
            if (!panelShown.Holds(plate))
                mMeter->Problem(caption + ": its caption's plate at " + plate.Said() + " runs out of its panel at " +
                                panelShown.Said());
            const FitBox box{item.caption.GetX(), item.caption.GetY(), item.caption.GetWidth(),
                             item.caption.GetHeight()};
            // Where the caption's glyphs land in its box with its alignment, unwrapped.
            const FitBox drawn = TextExtent(*item.caption.mFont, item.caption.mText, box, false,
                                            item.caption.mTextAlignment);
            if (!plate.Holds(drawn))
                mMeter->Problem(caption + ": drawn at " + drawn.Said() + ", off its plate at " + plate.Said());
        }
        const FitBox box{item.caption.GetX(), item.caption.GetY(), item.caption.GetWidth(), item.caption.GetHeight()};
        TSimpleTextImage* text = &item.caption;
        // The caption is measured alone through its own DrawSelf. Its order is controls.size(), so
        // it counts as drawn after every control, as it is on top of the map.
        std::vector<DrawnText> shown{DrawnText{"level " + std::to_string(i + 1) + " caption (pointed at)", box,
                                               TextExtent(*text->mFont, text->mText, box, false, text->mTextAlignment),
                                               text, nullptr, controls.size(), [text] { text->DrawSelf(); }}};
        MeasureContrast(where, shown, draw);
    }
    // The picture and the manager are released on this path as on the early one.
    SDL_FreeSurface(back);
    TMyWindowManager::Destroy();
}
