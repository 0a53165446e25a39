#pragma once
// The map: one stage ("city") of the current campaign at a time, its levels
// as a grid of framed thumbnails with their stars, a slide show of stage
// pictures and a book of history pages. A level click starts that level in
// the board window.
#include "game/PageBook.h"
#include "graphics/AlphaStaticImage.h"
#include "graphics/IncValue.h"
#include "graphics/ObjectsManager.h"
#include "graphics/StaticImage.h"
#include "ui/ClassicWindow.h"
#include "ui/SimpleTextImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMyButton;

inline constexpr int32_t kMapWindowId = 6;

// One level of the grid.
class MapLevelItem
{
public:
    void Draw();
    void DrawCaption();
    bool Contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    StaticImage* frame = nullptr;
    StaticImage* goldStar = nullptr;
    StaticImage* grayStar = nullptr;
    StaticImage* plate = nullptr;
    StaticImage thumbnail;
    bool hover = false;
    bool pressed = false;
    int32_t stars = 0;
    int32_t starOffsetX = 0;
    int32_t starOffsetY = 0;
    int32_t starGap = 0;
    int32_t thumbOffsetX = 0;
    int32_t thumbOffsetY = 0;
    TSimpleTextImage caption;
    // A game type without a caption gets no plate either.
    bool hasCaption = false;
    // The plate's centre: over the item, moved in as far as the edges of the
    // grid's panel need.
    float captionCentreX = 0.0f;
};

// The pictures of one stage, each faded in over the one before.
class MapSlideShow
{
public:
    // Reads the file only while the show has no pictures; then starts it.
    void Load(const std::string& file);
    void Start();
    void ShowSlide(int32_t k);
    void Update(float dt);
    void Draw();

    std::vector<std::unique_ptr<AlphaStaticImage>> mImages;
    int32_t mCurrent = -1;
    int32_t mNext = -1;
    int32_t mState = 0;
    IncValue mHoldTimer;
    float mHoldTime = 5.0f;
};

class TMapWindow : public TClassicWindow, public TMyWindowListener
{
public:
    TMapWindow();
    ~TMapWindow() override;

    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawAfterChildren() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override { OnMouseMove(event); }
    void OnShow() override;
    void OnHide() override;
    bool OnKeyUp(const TKeyEvent&) override { return false; }

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    bool GetButtonState(TMyWindow* button, int32_t& state) override;

    void SelectStage(int32_t stageIndex);
    void BuildLevelGrid(int32_t stageIndex);
    // The centre x of an item's caption plate, kept inside the panel the
    // grid stands on ("LevelsPanel"), or inside the window without one.
    float CaptionCentre(float centre) const;
    void UpdateCityButtons();
    void UpdatePageButtons();
    // The shown stage's slide show, or null.
    MapSlideShow* ShownSlideShow();

    std::vector<StaticImage> mFrameImage;
    std::vector<std::unique_ptr<MapLevelItem>> mItems;
    ObjectsManager mEffects;
    int32_t mColumns = 5;
    TMyButton* mNextCity = nullptr;
    TMyButton* mPrevCity = nullptr;
    TMyButton* mNextHistory = nullptr;
    TMyButton* mPrevHistory = nullptr;
    TMyButton* mMixed = nullptr;
    TMyButton* mUsual = nullptr;
    TMyButton* mMenu = nullptr;
    int32_t mFrameWidth = 0;
    int32_t mFrameHeight = 0;
    int32_t mGridX = 0;
    int32_t mGridY = 0;
    int32_t mGapX = 0;
    int32_t mGapY = 0;
    int32_t mStarOffsetX = 0;
    int32_t mStarOffsetY = 0;
    int32_t mThumbOffsetX = 0;
    int32_t mThumbOffsetY = 0;
    int32_t mStarGap = 0;
    // The panel of the level grid, left and right edges in window
    // coordinates; right below left means none was described.
    int32_t mPanelLeft = 0;
    int32_t mPanelRight = -1;
    StaticImage mGoldStar;
    StaticImage mGrayStar;
    StaticImage mPlate;
    int32_t mStageIndex = 0;
    std::vector<MapSlideShow> mSlideShows;
    PageBook mHistory;
    float mClickToPlayTimer = 1.5f;
    float mNextStageTimer = 1.5f;

private:
    // The descriptor's point, or a log line and (0, 0).
    void ReadPoint(const char* name, int32_t& x, int32_t& y, bool required);
    // The current mode's stage index brought into its stage list.
    int32_t ValidStage(int32_t stageIndex) const;
};

// The path of the map's thumbnail preview of a game type.
std::string MapPreviewOfGameType(int32_t gameType);
// The picture of a level not yet solved: the level's own (its empty grid and
// colours, below "textures/layouts/unsolved/") when the content has one, so
// levels of one game type can be told apart; else the game type's preview.
std::string MapUnsolvedPicture(const std::string& layoutFile, int32_t gameType);
