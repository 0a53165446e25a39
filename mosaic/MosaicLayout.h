#pragma once
// One puzzle as the player sees it: the grid of picture cells read from a
// layout file, the clues of every colour, the stroke being drawn and the
// secret sub-puzzles that open from chain cells. The rules live here as
// plain state; drawing only reads it.
#include "app/Xml.h"
#include "graphics/StaticImage.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicItem.h"
#include "mosaic/MosaicLayoutListener.h"
#include "scene/Object.h"
#include "scene/ShowPocketEffector.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TLevelInfoMosaic;
class TMosaicLayoutInfo;
class TSimpleTextImage;
class TTileInfo;
class TTileset;

class MosaicLayout_t : public TObject, public TShowPocketEffectorListener
{
public:
    MosaicLayout_t();
    ~MosaicLayout_t() override;

    bool Update(float dt) override;
    void Start() override;
    TObjectKind GetKind() const override { return 4; }
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Clear() override;
    void Draw(float parentAlpha) override;

    virtual bool Load(const std::string& fileName, const TLevelInfoMosaic* level, const std::string& tileset,
                      const TMosaicLayoutInfo* look, bool monochrome);
    virtual bool Parse(const TXmlElement* root, const TLevelInfoMosaic* level, const std::string& tileset,
                       const TMosaicLayoutInfo* look, bool monochrome);
    virtual bool FindHintCells(std::vector<MosaicItem_t*>& out);
    virtual void DrawCells();
    virtual void DrawClues();
    using TObject::HitTest;
    virtual bool HitTest(int32_t px, int32_t py);
    virtual void OpenSecret();
    virtual MosaicItem_t* CreateCell();
    virtual void CreateGrid(int32_t rows, int32_t cols);
    virtual bool ShowsCrossHighlight() const;
    virtual void ResetSelection();
    virtual bool CheckSolved();
    virtual void OnSolved();
    virtual void SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply);
    virtual void ResetPlayState();
    virtual const std::vector<TTileInfo*>* GetTiles() const;
    virtual void ReadVariantData(const TXmlElement* root);
    virtual void OnLoaded();
    virtual void UpdateCompletedLines(bool refresh);
    virtual void BuildColorClues();
    virtual void SetCurrentColor(MosaicBrush_t brush);
    virtual MosaicBrush_t GetCurrentBrushValue() const;
    virtual void MarkDoneRuns(bool force);
    virtual void DrawColorClues(int32_t colorIndex, float alpha);
    virtual void CreateNumberItems();
    virtual MosaicBrush_t GetCurrentBrush() const;
    virtual MosaicBrush_t MakeBrush(int32_t value) const;
    virtual bool IsBrushCorrect(const MosaicItem_t* cell, MosaicBrush_t brush) const;
    virtual void ClearNumberHovers();
    virtual void SetSolved();
    virtual TTileInfo* GetColorTile(int32_t value, int32_t variant) const;
    // The pop-up has grown into place: the secret stands at (startx, starty).
    // The effect is deleted after its update returns.
    void OnShowPocketEffectorListenerDone(TShowPocketEffector* effector) override;

    void SetListener(MosaicLayoutListener* listener);
    void SetEnabled(bool enabled);
    // Cells set to their colour out of the colour cells; 0 with none.
    int32_t GetCompletePercent() const;
    void SetTilesetIndex(int32_t variant);
    const StaticImage* GetTileSprite(int32_t mast, int32_t group) const;
    MosaicItem_t* FindCellAt(int32_t x, int32_t y) const;
    void BuildStroke(bool showCounts, int32_t c0, int32_t r0, int32_t c1, int32_t r1);
    void ClearStrokeCounts();
    void ClearStrokeCellCounts();
    void ClearTouched();
    void UpdateNumberHovers(const TObjectEvent& event);
    void UpdateLinesComplete();
    MosaicItem_t* Cell(int32_t row, int32_t column) const;
    // The whole solution drawn into a target of the grid's cell area.
    void RenderSolvedPicture();

    int32_t mVisibleCount = 0;
    std::vector<MosaicItem_t*> mStroke;
    TCellRect mPictureRect;
    int32_t mSeparatorSize = 2;
    int32_t mSeparatorGroup = 5;
    int32_t mColumnClueHeight = 20;
    int32_t mRowClueWidth = 28;
    std::string mFileName;
    std::vector<MosaicItem_t*> mHintCandidates;
    std::string mDisplayName;
    MosaicGrid mGrid;
    std::vector<MosaicColorClues_t*> mColorClues;
    int32_t mItemCount = 0;
    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mHoverColumn = -1;
    int32_t mHoverRow = -1;
    int32_t mPressedColumn = -1;
    int32_t mPressedRow = -1;
    MosaicLayoutListener* mLayoutListener = nullptr;
    // 0 appearing, 1 disappearing, 2 steady.
    int32_t mState = 2;
    float mFadeStep = 0.1f;
    int32_t mColorIndex = 0;
    std::array<std::unique_ptr<TSimpleTextImage>, kMosaicMaxColors> mHintLabels;
    bool mCrossHighlight = true;
    bool mShowClues = true;
    int32_t mCellWidth = 40;
    int32_t mCellHeight = 40;
    int32_t mMistakes = 0;
    bool mLayoutSolved = false;
    bool mBoardFlag = false;
    std::vector<StaticImage> mRowBacks;
    std::vector<StaticImage> mColumnBacks;
    std::vector<StaticImage> mRowLines;
    std::vector<StaticImage> mColumnLines;
    // The grid's top-left corner (the object's own anchor is DrawObject's).
    int32_t mGridX = 312;
    int32_t mGridY = 155;
    int32_t mActionCorrect = 0;
    int32_t mGridWidth = 0;
    int32_t mGridHeight = 0;
    StaticImage mColumnStrip;
    StaticImage mRowStrip;
    std::vector<MosaicLayout_t*> mSecrets;
    MosaicLayout_t* mActiveSecret = nullptr;
    bool mIsSecret = false;
    MosaicItem_t* mOpener = nullptr;
    const TMosaicLayoutInfo* mLook = nullptr;
    TTileset* mTileset = nullptr;
    StaticImage mHoverImage;
    StaticImage mHighlightImage;
    bool mEnabled = true;
    int32_t mTileVariant = 0;
    StaticImage mSolvedPicture;
    // The effect that grows an opened secret out of its chain cell; owned.
    TShowPocketEffector* mPopupEffect = nullptr;
    bool mPopupDone = false;

protected:
    // The row and column highlight and the hover image at the hovered cell.
    void DrawHoverMarks();
    // The applied half of SetCellValue: applied value and data, the empty
    // mark of the current colour or the cell's own reaction.
    void ApplyBrush(MosaicItem_t* cell, MosaicBrush_t brush);
    void DeleteGrid();
    void DeleteSecrets();
    // Every visible cell with a colour solution, shuffled.
    std::vector<MosaicItem_t*> ShuffledColourCells() const;
    void PlaceRewards(std::vector<TIntPoint> points, int32_t count);
    void PlaceSecrets(const TLevelInfoMosaic* level, bool monochrome);
    void MakeBackgrounds();
    int32_t SeparatorsBefore(int32_t index) const;
    void JudgeRightRelease(MosaicItem_t* cell);
    void DropActiveSecret();
    void DeletePopupEffect();
};
