#pragma once
// One picture cell of a puzzle: its current and solution values, the marks
// the player left per colour, the reward and chain flags and the pictures it
// draws. Values: positive a colour, 0 not painted, -1 marked empty, -2 a
// mistake mark; a solution of -1 or 0 is an empty picture cell.
#include "app/Xml.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <array>
#include <cstdint>

class TBaseBuffer;
class TTileInfo;

// What a stroke paints with: a value and data the variants may use.
struct MosaicBrush_t
{
    int32_t value = 0;
    int32_t data = 0;
    bool operator==(const MosaicBrush_t&) const = default;
};

constexpr int kMosaicMaxColors = 6;

class MosaicItem_t
{
public:
    MosaicItem_t();
    MosaicItem_t(const MosaicItem_t&) = delete;
    MosaicItem_t& operator=(const MosaicItem_t&) = delete;
    virtual ~MosaicItem_t();

    // Empty picture cells are correct whatever they hold; strict also asks a
    // chain cell for its solved secret.
    virtual bool IsCorrect(bool strict) const;
    virtual bool IsTileCorrect() const;
    virtual void SetRect(int32_t x, int32_t y, int32_t row, int32_t column, int32_t width, int32_t height);
    virtual void ApplyOverColor();
    // The current value (int32) and the visible flag (byte).
    virtual void SaveState(TBaseBuffer& buffer) const;
    virtual void LoadState(TBaseBuffer& buffer);
    virtual bool HitTest(int32_t x, int32_t y) const;
    virtual void Update(float dt);
    virtual void Draw(float alpha);
    virtual void DrawOver(float alpha);
    virtual void OnValueApplied();
    virtual void OnSolved();
    // Draws the cell's solution picture with its top-left corner at (x, y)
    // (the solved picture's target); the cell's own place is kept.
    virtual void DrawSolvedAt(float x, float y);

    // n > 0 shows picture n of the stroke-count strip; 0 hides it.
    void ShowStrokeCount(int32_t n);
    // The tile image takes a counted reference to the tile's texture, so
    // cells showing the same picture share it and none frees it for another.
    void ShowTile(const TTileInfo* tile);
    bool IsSolutionEmpty() const { return mSolution <= 0; }

    bool mVisible = false;
    int32_t mColumn = 0;
    int32_t mRow = 0;
    int32_t mValue = 0;
    int32_t mSolution = 0;
    std::array<MosaicBrush_t, kMosaicMaxColors> mWrongBrush{};
    int32_t mAppliedValue = 0;
    int32_t mAppliedData = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mTileIndex = 0;
    int32_t mSolutionTileIndex = 0;
    std::array<int32_t, kMosaicMaxColors> mEmptyMark{};
    bool mBomb = false;
    bool mReward = false;
    bool mTouched = false;
    // The over-number colour (the text itself is never given one).
    TXmlColor mOverColor{63.0f / 255.0f, 29.0f / 255.0f, 56.0f / 255.0f, 1.0f};
    StaticImage mStrokeCount;
    StaticImage mTileImage;
    StaticImage mRewardImage;
    const TTileInfo* mTile = nullptr;
    StaticImage mChainImage;
    // 0 ordinary, 1 opens a secret, 2 its secret is solved.
    int32_t mChainState = 0;
    int32_t mSecretIndex = -1;
    IncValue mFade;
};

// A run of one colour in one row (height 1) or column (width 1), in cells.
struct MosaicRun_t
{
    int32_t column = 0;
    int32_t row = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool done = false;
    int32_t value = 0;
    int32_t tileIndex = 0;
    int32_t Length() const { return width * height; }
};
