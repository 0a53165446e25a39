#pragma once
// The clues of one colour: its runs in every row and column, the number
// that shows each run, and the queries on which lines are done. The runs
// come only from the solution: empty cells and cells of other colours end a
// run, separator gaps do not.
#include "graphics/StaticImage.h"
#include "mosaic/MosaicItem.h"

#include <cstdint>
#include <string>
#include <vector>

class TMosaicLayoutInfo;
class TSimpleTextImage;

struct TCellRect
{
    int32_t column = 0;
    int32_t row = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class TMosaicNumberItem
{
public:
    TMosaicNumberItem(MosaicRun_t* run, StaticImage* strip, TSimpleTextImage* label, bool columnClue,
                      const TMosaicLayoutInfo& look, int32_t x, int32_t y, int32_t width, int32_t height);
    TMosaicNumberItem(const TMosaicNumberItem&) = delete;
    TMosaicNumberItem& operator=(const TMosaicNumberItem&) = delete;
    virtual ~TMosaicNumberItem();

    virtual void SetHovered();
    virtual void ClearHovered();
    virtual void Draw(float alpha);
    virtual bool HitTest(int32_t px, int32_t py) const;

    // Done run, and (unless the player's rules dim at once) a complete line.
    bool IsDimmed() const;

    MosaicRun_t* mRun = nullptr;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    TSimpleTextImage* mLabel = nullptr;
    std::string mText;
    int32_t mNumber = 0;
    bool mHovered = false;
    bool mShowHint = false;
    int32_t mHintX = 10;
    int32_t mHintY = 22;
    StaticImage mCross;
    bool mLineComplete = false;
    StaticImage* mStrip = nullptr;

protected:
    // The shared first steps, for kinds that draw their own numbers.
    TMosaicNumberItem(MosaicRun_t* run, TSimpleTextImage* label, bool columnClue, const TMosaicLayoutInfo& look,
                      int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawHint(float alpha);
};

class MosaicColorClues_t
{
public:
    MosaicColorClues_t() = default;
    MosaicColorClues_t(const MosaicColorClues_t&) = delete;
    MosaicColorClues_t& operator=(const MosaicColorClues_t&) = delete;
    ~MosaicColorClues_t();

    bool IsRowDone(int32_t row) const;
    bool IsColumnDone(int32_t column) const;
    bool IsComplete() const;
    // Deletes every run and number.
    void Clear();

    int32_t mValue = 0;
    TCellRect mBounds;
    std::vector<std::vector<MosaicRun_t*>> mRowRuns;
    std::vector<std::vector<MosaicRun_t*>> mColumnRuns;
    std::vector<std::vector<TMosaicNumberItem*>> mRowNumbers;
    std::vector<std::vector<TMosaicNumberItem*>> mColumnNumbers;
};

using MosaicGrid = std::vector<std::vector<MosaicItem_t*>>;

// The smallest rectangle of cells whose solution is the value; zero when
// the value does not occur.
TCellRect GetColorBounds(const MosaicGrid& grid, int32_t value);
// One record per distinct positive solution value, ascending, with its
// bounds and row and column runs (no numbers yet).
void BuildColorClues(const MosaicGrid& grid, std::vector<MosaicColorClues_t*>& out);
void DeleteColorClues(std::vector<MosaicColorClues_t*>& clues);
