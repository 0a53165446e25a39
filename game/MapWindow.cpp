/*
 * Builds the campaign map. It lays out a grid of level frames for one stage, each with stars, a
 * thumbnail and a hover caption. Beside the grid it shows a slide show and a paged history text
 * for the stage, the city and page buttons, and the switch between the two campaign modes.
 * SelectStage and OnShow rebuild the grid through BuildLevelGrid, which reads the current mode's
 * progress. A click on a frame stores the stage and level in that progress and opens the room
 * window. OnShow also measures the frame texture and starts the tutorial tip timers.
 */
#include "game/MapWindow.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "app/Settings.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/EffectChange3One.h"
#include "game/HelpWindow.h"
#include "game/RoomWindow.h"
#include "game/ScreenHooks.h"
#include "media/SoundManager.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "ui/GameCursors.h"
#include "ui/MyButton.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/TipWindow.h"
#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

#include <algorithm>

namespace {
// A slide show file of more pictures than this is damaged: the rest is not read.
constexpr int32_t kMaxSlides = 64;

// The tutorial window closes only when the window manager still has it.
void CloseMapTutorial()
{
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        tutorial && TMyWindowManager::Instance()->FindWindowById(kTutorialWindowId) == tutorial)
        tutorial->CloseWithResult(0);
}

std::string FileStem(const std::string& path)
{
    // Strips the directory and the last extension: "levels/a/rome.map.xml" gives "rome.map". A
    // name without a dot is kept whole.
    const size_t slash = path.find_last_of('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = stem.find_last_of('.');
    if (dot != std::string::npos)
        stem.erase(dot);
    return stem;
}

constexpr float kCaptionWidth = 300.0f;

std::string CaptionKeyOfGameType(int32_t gameType)
{
    switch (gameType)
    {
    // Types 1, 10 and 11 share one caption. Any type not listed, including 0 for levels that are
    // not mosaics, gets no caption.
    case 1:
    case 10:
    case 11:
        return "GameThreeColor";
    case 5:
        return "GameRome";
    case 6:
        return "GameLabyrinth";
    case 7:
        return "GameMysteryLands";
    case 8:
        return "GameMixColors";
    default:
        return "";
    }
}
} // namespace

std::string MapPreviewOfGameType(int32_t gameType)
{
    switch (gameType)
    {
    case 5:
        return "textures/map/prevrome";
    case 6:
        return "textures/map/prevlabyrinth";
    case 7:
        return "textures/map/prevshema";
    // Type 11 has its own preview even though it shares a caption with 1 and 10. Every type not
    // listed, 0 included, falls back to prevtreecolor.
    case 11:
        return "textures/map/prevgorod";
    default:
        return "textures/map/prevtreecolor";
    }
}

std::string MapUnsolvedPicture(const std::string& layoutFile, int32_t gameType)
{
    // The layout's own unsolved picture wins when its .png exists. The name is returned without an
    // extension, like the other texture names here. For example, "lay/rome1.xml" checks
    // "textures/layouts/unsolved/rome1.png" and returns "textures/layouts/unsolved/rome1".
    if (!layoutFile.empty())
    {
        const std::string own = "textures/layouts/unsolved/" + FileStem(layoutFile);
        if (FileExists(own + ".png"))
            return own;
    }
    return MapPreviewOfGameType(gameType);
}

// ---- level item --------------------------------------------------------------

void MapLevelItem::Draw()
{
    if (frame && frame->GetTexture())
    {
        // The frame texture stacks three equal rows: 0 normal, 1 hover, 2 pressed, and pressed
        // wins over hover. A texture 300 px tall gives 100 px rows, so a pressed frame draws from
        // y 200.
        const int32_t third = frame->GetTexture()->GetHeight() / 3;
        const int32_t k = pressed ? 2 : (hover ? 1 : 0);
        frame->mParams.SetSourceRect(0.0f, float(k * third), float(frame->GetTexture()->GetWidth()), float(third));
        frame->SetPosition(float(x), float(y), 0);
        frame->Draw(1.0f);
    }
    // While the item is pressed, the stars and thumbnail shift 2 px right and down; the frame does
    // not move.
    const int32_t shift = pressed ? 2 : 0;
    for (int32_t i = 0; i < 3; ++i)
    {
        // The first `stars` slots are gold and the rest gray, so 2 stars gives gold, gold, gray.
        // Each star steps right by its own width plus starGap.
        StaticImage* star = i < stars ? goldStar : grayStar;
        if (!star)
            continue;
        star->SetPosition(float(x + starOffsetX + i * (star->GetWidth() + starGap) + shift),
                          float(y + starOffsetY + shift), 0);
        star->Draw(1.0f);
    }
    thumbnail.SetPosition(float(x + thumbOffsetX + shift), float(y + thumbOffsetY + shift), 1);
    thumbnail.Draw(1.0f);
}

void MapLevelItem::DrawCaption()
{
    if (!hasCaption)
        return;
    if (plate)
    {
        // The plate is centred at captionCentreX, 14 px below the item's top. BuildLevelGrid has
        // already placed the caption.
        plate->SetPosition(captionCentreX, float(y + 14), 1);
        plate->Draw(1.0f);
    }
    caption.DrawSelf();
}

// ---- slide show --------------------------------------------------------------

void MapSlideShow::Load(const std::string& file)
{
    // Pictures are read only on the first Load; later loads of the same stage reuse them and only
    // restart the show. The shared XML is freed even when loading returned no root.
    if (mImages.empty() && !file.empty())
    {
        if (const TXmlElement* root = XmlLoadShared(file))
        {
            for (const TXmlElement* e = root->FirstChildElement("image"); e; e = e->NextSiblingElement("image"))
            {
                if (int32_t(mImages.size()) >= kMaxSlides)
                {
                    LOG("slide show %s: more than %d pictures, the rest is not read", file.c_str(), kMaxSlides);
                    break;
                }
                auto image = std::make_unique<AlphaStaticImage>();
                image->SetImage(XmlGetString(e, "image", ""));
                image->SetPosition(float(XmlGetInt(e, "x", 0)), float(XmlGetInt(e, "y", 0)),
                                   XmlGetBool(e, "centered", false) ? 1 : 0);
                // Only the first picture starts visible; the others start transparent until they
                // are faded in.
                image->SetAlpha(mImages.empty() ? 1.0f : 0.0f);
                mImages.push_back(std::move(image));
            }
        }
        XmlFreeShared();
    }
    if (!mImages.empty())
        Start();
}

void MapSlideShow::Start()
{
    // Shows picture 0 and sets state 2 with the hold timer running. Because state 2 does not
    // update the next picture, picture 0 holds for one hold time. Then ShowSlide(mCurrent) starts
    // the first real cross-fade. With a single picture, mNext is 0 as well.
    mCurrent = 0;
    mImages[0]->SetAlpha(1.0f);
    mNext = mImages.size() > 1 ? 1 : 0;
    mImages[size_t(mNext)]->Fade(0.0f, 1.0f, 0.5f);
    mState = 2;
    mHoldTimer.StartUnit(mHoldTime);
}

void MapSlideShow::ShowSlide(int32_t k)
{
    if (mImages.empty())
        return;
    // An index past the end wraps to 0. With 3 pictures, ShowSlide(3) shows picture 0 and fades in
    // picture 1, and ShowSlide(2) fades picture 0 in over picture 2.
    mCurrent = k >= 0 && k < int32_t(mImages.size()) ? k : 0;
    mImages[size_t(mCurrent)]->SetAlpha(1.0f);
    mNext = mCurrent + 1 < int32_t(mImages.size()) ? mCurrent + 1 : 0;
    mImages[size_t(mNext)]->Fade(0.0f, 1.0f, 0.5f);
    // State 0 is the cross-fade, 1 is the hold after it, and 2 is the opening hold that Start
    // begins with.
    mState = 0;
}

void MapSlideShow::Update(float dt)
{
    if (mImages.empty() || mCurrent < 0 || mNext < 0)
        return;
    if (mState == 0)
    {
        // One picture is its own next: it is advanced once.
        if (mCurrent != mNext)
            mImages[size_t(mCurrent)]->Update(dt);
        AlphaStaticImage& next = *mImages[size_t(mNext)];
        next.Update(dt);
        // When the incoming picture has fully faded in, the hold begins. After the hold,
        // ShowSlide(mCurrent + 1) makes that picture current, wrapping after the last one.
        if (next.IsFinished())
        {
            mState = 1;
            mHoldTimer.StartUnit(mHoldTime);
        }
        return;
    }
    if (mHoldTimer.Update(dt))
        ShowSlide(mState == 1 ? mCurrent + 1 : mCurrent);
}

void MapSlideShow::Draw()
{
    if (mCurrent < 0 || mCurrent >= int32_t(mImages.size()))
        return;
    // The current picture is drawn under the next, so the next one's fade-in covers it.
    mImages[size_t(mCurrent)]->Draw(1.0f);
    if (mNext >= 0 && mNext < int32_t(mImages.size()))
        mImages[size_t(mNext)]->Draw(1.0f);
}

// ---- map window ----------------------------------------------------------------

TMapWindow::TMapWindow() : TClassicWindow("ui/map.xml", true)
{
    mId = kMapWindowId;
    mAutoDelete = true;
    mNextCity = FindScreenButton(*this, "nextcity", "map");
    mPrevCity = FindScreenButton(*this, "prevcity", "map");
    mNextHistory = FindScreenButton(*this, "nexthistory", "map");
    mPrevHistory = FindScreenButton(*this, "prevhistory", "map");
    mMixed = FindScreenButton(*this, "mixed", "map");
    mUsual = FindScreenButton(*this, "usual", "map");
    mMenu = FindScreenButton(*this, "menu", "map");
    // The mode buttons get this window as their button listener, and GetButtonState then draws the
    // active mode's button in state 3.
    for (TMyButton* mode : {mMixed, mUsual})
        if (mode)
        {
            mode->mDrawable = false;
            mode->mButtonListener = this;
        }
    // Layout numbers come from named descriptors of ui/map.xml. Only "Prev" may be missing without
    // a log.
    ReadPoint("BoardXY", mGridX, mGridY, true);
    ReadPoint("BoardSpaceWH", mGapX, mGapY, true);
    ReadPoint("StarXY", mStarOffsetX, mStarOffsetY, true);
    ReadPoint("Prev", mThumbOffsetX, mThumbOffsetY, false);
    int32_t unused = 0;
    // StarSpaceX supplies only the star gap; its y goes into a throwaway variable.
    ReadPoint("StarSpaceX", mStarGap, unused, true);
    // Only a panel with a positive width sets the limits that CaptionCentre keeps captions within.
    if (const TUIBaseBox* panel = mHolder ? mHolder->FindInfo("LevelsPanel") : nullptr)
    {
        if (panel->mW > 0)
        {
            mPanelLeft = panel->mX;
            mPanelRight = panel->mX + panel->mW;
        }
        else
            LOG("map: descriptor \"LevelsPanel\" has no width; the captions keep to the window");
    }
    // There is one slide show slot per stage index, sized for the longer of the two modes' stage
    // lists, so mStageIndex can index it in either mode.
    mSlideShows.resize(std::max(Stages().size(), StagesUsual().size()));
    mFrameImage.resize(1);
    // Every level item points at mFrameImage[0], so this vector must not be resized while items
    // exist.
    mFrameImage[0].SetImage("textures/map/level");
    mGoldStar.SetImage("textures/map/goldstar");
    mGrayStar.SetImage("textures/map/graystar");
    mPlate.SetImage("textures/map/plashka_mini");
    // Opens on the stage stored in the current mode's progress; ValidStage replaces an
    // out-of-range value.
    SelectStage(TUserInfo::Instance()->CurrentMode().mStage);
}

TMapWindow::~TMapWindow()
{
    // Items go first because they point into this window's images.
    mItems.clear();
    mEffects.Clear();
    mSlideShows.clear();
    mHistory.Clear();
}

void TMapWindow::ReadPoint(const char* name, int32_t& x, int32_t& y, bool required)
{
    // A missing descriptor gives (0, 0); only required ones are logged.
    const TUIBaseBox* info = mHolder ? mHolder->FindInfo(name) : nullptr;
    if (!info)
    {
        if (required)
            LOG("map: no descriptor \"%s\" in its description; (0, 0) is used", name);
        x = y = 0;
        return;
    }
    x = info->mX;
    y = info->mY;
}

int32_t TMapWindow::ValidStage(int32_t stageIndex) const
{
    // With 4 stages, 5 or -1 becomes 0 and is logged. With no stages, 0 returns without a log.
    const TStageList& stages = StagesOfMode(TUserInfo::Instance()->mMode);
    if (stageIndex >= 0 && size_t(stageIndex) < stages.size())
        return stageIndex;
    if (!stages.empty() || stageIndex != 0)
        LOG("map: stage %d is not in the campaign; stage 0 is shown", stageIndex);
    return 0;
}

MapSlideShow* TMapWindow::ShownSlideShow()
{
    if (mStageIndex < 0 || size_t(mStageIndex) >= mSlideShows.size())
        return nullptr;
    return &mSlideShows[size_t(mStageIndex)];
}

void TMapWindow::SelectStage(int32_t stageIndex)
{
    BuildLevelGrid(stageIndex);
    const TStageList& stages = StagesOfMode(TUserInfo::Instance()->mMode);
    // This uses the index BuildLevelGrid validated. With an empty stage list, stage is null: no
    // slide show loads and the history gets an empty name.
    const TStageInfo* stage = size_t(mStageIndex) < stages.size() ? stages[size_t(mStageIndex)] : nullptr;
    if (MapSlideShow* show = ShownSlideShow(); show && stage)
        show->Load(stage->mSlideShow);
    mHistory.LoadIni(stage ? stage->mTempleInfo : std::string());
    UpdatePageButtons();
}

float TMapWindow::CaptionCentre(float centre) const
{
    // The wider of the plate and the caption's box stays inside the grid's
    // panel: a caption at the grid's edge must not run onto the page beside it.
    const bool panel = mPanelRight > mPanelLeft;
    const float leftEdge = panel ? float(mPanelLeft) : 0.0f;
    const float rightEdge = panel ? float(mPanelRight) : float(GetWidth());
    // The half-width is half of the wider of the plate and the 300 px caption box. With a 200 px
    // plate and a panel spanning 100 to 900, centres clamp to 250..750, so 120 becomes 250.
    const float half = std::max(float(mPlate.GetWidth()), kCaptionWidth) * 0.5f;
    const float left = leftEdge + half;
    const float right = rightEdge - half;
    // A panel narrower than the caption leaves the centre unclamped.
    if (right < left)
        return centre;
    return std::clamp(centre, left, right);
}

void TMapWindow::BuildLevelGrid(int32_t stageIndex)
{
    mEffects.Clear();
    mStageIndex = ValidStage(stageIndex);
    mItems.clear();
    TUserInfo* user = TUserInfo::Instance();
    const TStageList& stages = StagesOfMode(user->mMode);
    // `before` is the global index of the stage's first level, so g numbers levels across all
    // stages for the progress and level lookups.
    const int32_t n = CountStageLevels(stages, mStageIndex);
    const int32_t before = GetLevelIndex(mStageIndex, 0, stages);
    const TModeProgress& progress = user->CurrentMode();
    bool ringPlaced = false;
    for (int32_t i = 0; i < n; ++i)
    {
        // Items are placed row by row: with 5 columns, level 7 is row 1, column 2.
        const int32_t row = i / mColumns;
        const int32_t column = i % mColumns;
        const int32_t g = before + i;
        const TLevelInfo* level = GetLevelByIndex(g, stages);
        const TLevelProgress* entry = progress.GetLevel(g);
        auto item = std::make_unique<MapLevelItem>();
        item->x = mGridX + (mFrameWidth + mGapX) * column;
        item->y = mGridY + (mFrameHeight + mGapY) * row;
        item->w = mFrameWidth;
        item->h = mFrameHeight;
        item->frame = &mFrameImage[0];
        item->goldStar = &mGoldStar;
        item->grayStar = &mGrayStar;
        item->plate = &mPlate;
        item->starOffsetX = mStarOffsetX;
        item->starOffsetY = mStarOffsetY;
        item->starGap = mStarGap;
        item->thumbOffsetX = mThumbOffsetX;
        item->thumbOffsetY = mThumbOffsetY;
        // Stars are clamped to 0..3, and a level with no progress entry shows 0.
        item->stars = entry ? std::clamp(entry->bestStars, 0, 3) : 0;
        // Only mosaic levels (kind 3) carry a game type; all others use 0, which means no caption
        // and the default preview.
        const int32_t gameType =
            level && level->mKind == 3 ? static_cast<const TLevelInfoMosaic*>(level)->mLayType : 0;
        // A level with stars shows its layout picture. Otherwise it shows the layout's unsolved
        // picture, or the preview for its type.
        if (item->stars > 0 && level)
            item->thumbnail.SetImage("textures/layouts/" + FileStem(level->mFilename));
        else
            item->thumbnail.SetImage(MapUnsolvedPicture(level ? level->mFilename : std::string(), gameType));
        item->caption.SetFont("default1");
        item->caption.SetBounds(0, 0, int32_t(kCaptionWidth), 20);
        item->caption.mTextAlignment = 0;
        item->caption.mNormalColor = TUIColor{63.0f / 255.0f, 29.0f / 255.0f, 56.0f / 255.0f, 1.0f};
        item->caption.mHoverColor = item->caption.mNormalColor;
        const std::string captionKey = CaptionKeyOfGameType(gameType);
        item->caption.SetTextKey(captionKey);
        item->hasCaption = !captionKey.empty();
        item->captionCentreX = CaptionCentre(float(item->x) + float(item->w) * 0.5f);
        // The 300 px caption box is centred on the clamped centre, at the item's top.
        item->caption.SetPosition(int32_t(item->captionCentreX - kCaptionWidth * 0.5f), item->y);
        // The ring effect, with repeat count -1, goes only on the first level in grid order that
        // has no stars.
        if (item->stars == 0 && !ringPlaced)
        {
            ringPlaced = true;
            auto* ring = new EffectChange3One(item->x + item->w / 2, item->y + item->h / 2, 0, 0, 3.0f, 1.0f);
            ring->mRepeatCount = -1;
            mEffects.Add(0.0f, ring);
        }
        mItems.push_back(std::move(item));
    }
    TBoardMahjong::Instance();
}

void TMapWindow::UpdateCityButtons()
{
    // With 3 stages, last is 2: Next is disabled at 2 and Prev at 0. An empty list gives -1, which
    // disables Next.
    const int32_t last = int32_t(StagesOfMode(TUserInfo::Instance()->mMode).size()) - 1;
    if (mNextCity)
        mNextCity->mDisabled = mStageIndex >= last;
    if (mPrevCity)
        mPrevCity->mDisabled = mStageIndex == 0;
}

void TMapWindow::UpdatePageButtons()
{
    const bool several = mHistory.PageCount() > 1;
    SetShown(mNextHistory, several);
    SetShown(mPrevHistory, several);
    if (mNextHistory)
        mNextHistory->mDisabled = mHistory.mCurrentPage >= mHistory.PageCount() - 1;
    if (mPrevHistory)
        mPrevHistory->mDisabled = mHistory.mCurrentPage <= 0;
}

bool TMapWindow::Update(float dt)
{
    const bool close = TClassicWindow::Update(dt);
    // The click-to-play tip fires once, 1.5 s after OnShow, and only when the stage has levels.
    if (mClickToPlayTimer > 0.0f)
    {
        mClickToPlayTimer -= dt;
        if (mClickToPlayTimer <= 0.0f && !mItems.empty())
            ShowTutorial("TipMapClickToPlay", true, kMapWindowId, "showtutorial");
    }
    if (mNextStageTimer > 0.0f)
    {
        mNextStageTimer -= dt;
        if (mNextStageTimer <= 0.0f)
        {
            // Both timers start at 1.5 s in OnShow and run out in the same frame. The next-stage
            // tip follows only when the current mode has five completed levels.
            mClickToPlayTimer = 0.0f;
            if (TUserInfo::Instance()->CurrentMode().HasFiveCompletedLevels(TUserInfo::Instance()->mMode))
                ShowTutorial("TipMapClickToNextStage", true, kMapWindowId, "showtutorial");
        }
    }
    mEffects.Update(dt);
    if (MapSlideShow* show = ShownSlideShow())
        show->Update(dt);
    return close;
}

void TMapWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
    // The grid is drawn first, then the slide show, the history page and the effects. Hover
    // captions wait for DrawAfterChildren so that child widgets do not cover them.
    for (auto& item : mItems)
        item->Draw();
    if (MapSlideShow* show = ShownSlideShow())
        show->Draw();
    mHistory.Draw(1.0f, mHistory.mCurrentPage);
    mEffects.Draw();
}

void TMapWindow::DrawAfterChildren()
{
    for (auto& item : mItems)
        if (item->hover)
            item->DrawCaption();
}

bool TMapWindow::GetButtonState(TMyWindow* widget, int32_t& state)
{
    auto* button = static_cast<TMyButton*>(widget);
    const int32_t mode = TUserInfo::Instance()->mMode;
    // Pressed-and-hovered or locked buttons draw in state 2, and disabled ones in state 3. Hovered
    // buttons draw in state 1. The active mode's button draws in state 3 (mMixed in mode 1, mUsual
    // in mode 0); anything else draws in state 0.
    if (button->mPressed && button->mHover && !button->mDisabled)
        state = 2;
    else if (button->mLocked)
        state = 2;
    else if (button->mDisabled)
        state = 3;
    else if (button->mHover)
        state = 1;
    else if ((button == mMixed && mode == 1) || (button == mUsual && mode == 0))
        state = 3;
    else
        state = 0;
    return true;
}

void TMapWindow::OnMouseMove(const TMouseEvent& event)
{
    TMyWindow::OnMouseMove(event);
    // Leaving an item clears both hover and pressed, so a press dragged off a frame does not stay
    // pressed.
    bool overLevel = false;
    for (auto& item : mItems)
    {
        if (item->Contains(event.mX, event.mY))
        {
            item->hover = true;
            overLevel = true;
        }
        else
        {
            item->hover = false;
            item->pressed = false;
        }
    }
    TGameCursors* cursors = TGameCursors::Instance();
    if (overLevel)
        cursors->SelectCursor("hand");
    else
        cursors->SetDefaultCursor();
}

void TMapWindow::OnMouseDown(const TMouseEvent& event)
{
    TMyWindow::OnMouseDown(event);
    if (event.mButton != 1)
        return;
    for (auto& item : mItems)
    {
        const bool hit = item->Contains(event.mX, event.mY);
        // Only the first item that is hit gets marked; items after it keep their old flags.
        item->hover = item->pressed = hit;
        if (hit)
            break;
    }
}

void TMapWindow::OnMouseUp(const TMouseEvent& event)
{
    TMyWindow::OnMouseUp(event);
    if (event.mButton != 1)
        return;
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        MapLevelItem& item = *mItems[i];
        // Items up to the one hit are released. A release over a frame opens that level even when
        // the press began elsewhere.
        item.hover = item.pressed = false;
        if (!item.Contains(event.mX, event.mY))
            continue;
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        // The stage and the level's index within it are written to the current mode's progress
        // before the room window opens.
        progress.mStage = mStageIndex;
        progress.mLevel = int32_t(i);
        CloseMapTutorial();
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), true, 1);
        return;
    }
}

void TMapWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    TUserInfo* user = TUserInfo::Instance();
    switch (buttonId)
    {
    // Button ids: 1 is the menu, 20 and 21 are previous and next city, 11 and 12 are previous and
    // next history page, 100 and 101 are the modes.
    case 1:
        CloseTutorialWindow();
        CloseMapTutorial();
        if (TMyWindow* menu = CreateMainMenuScreen())
            TMyWindowManager::Instance()->AddWindow(menu, true, 1);
        break;
    case 20:
        if (mStageIndex > 0)
        {
            SelectStage(mStageIndex - 1);
            UpdateCityButtons();
        }
        break;
    case 21:
        // The next city stays locked until the current mode's first stage is complete, and the tip
        // explains this.
        if (!user->CurrentMode().IsFirstStageComplete(user->mMode))
        {
            ShowTutorial("TipMapLockedCities", false, -1, "showtutorial");
            break;
        }
        CloseMapTutorial();
        CloseTutorialWindow();
        if (mStageIndex < int32_t(StagesOfMode(user->mMode).size()) - 1)
        {
            SelectStage(mStageIndex + 1);
            UpdateCityButtons();
        }
        break;
    case 11:
        mHistory.PrevPage();
        UpdatePageButtons();
        break;
    case 12:
        mHistory.NextPage();
        UpdatePageButtons();
        break;
    case 100:
    case 101:
        // Id 100 selects mode 0 and 101 selects mode 1; the map then jumps to that mode's stored
        // stage.
        user->mMode = buttonId - 100;
        SelectStage(user->CurrentMode().mStage);
        UpdateCityButtons();
        break;
    default:
        break;
    }
}

void TMapWindow::OnShow()
{
    TClassicWindow::OnShow();
    mEffects.Clear();
    // Item size comes from the frame texture: its width, and a third of its height because it
    // stacks three states.
    if (const TTexture* frame = mFrameImage[0].GetTexture())
    {
        mFrameWidth = frame->GetWidth();
        mFrameHeight = frame->GetHeight() / 3;
    }
    // The grid is rebuilt here so the items use the measured frame size and the current progress.
    BuildLevelGrid(TUserInfo::Instance()->CurrentMode().mStage);
    mClickToPlayTimer = 1.5f;
    mNextStageTimer = 1.5f;
    UpdateCityButtons();
    if (TSoundManager* sounds = TSoundManager::Existing(); sounds && !sounds->IsMusicPlaying("mainmenu"))
        sounds->PlayMusic("mainmenu");
}

void TMapWindow::OnHide()
{
    TClassicWindow::OnHide();
    // Any tutorials still open are closed when the map leaves the screen.
    CloseTutorialWindow();
    CloseMapTutorial();
}
