#pragma once
// The fifteen puzzle: sixteen cells, fifteen numbered tiles and a gap. A
// clicked tile beside the gap slides into it; the deal is random but always
// solvable, and tile 13 starts hidden until the object is unlocked.
#include "graphics/LineMover.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTagListener
{
public:
    virtual ~TTagListener() = default;
    // A cell's tile finished sliding.
    virtual void CheckSolved() {}
};

struct TTagCell
{
    // The tile number that belongs here; 0 (the gap) for the last cell.
    int32_t mOrdinal = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    std::unique_ptr<StaticImage> mTile;
    int32_t mNumber = 0;
    TTagListener* mListener = nullptr;
    TLineMover mSlide;
};

// One "image" element of the description before the deal.
struct TTagEntry
{
    std::string mFileName;
    int32_t mValue = 0;
};

class TTagObject : public TObject, public TTagListener
{
public:
    static constexpr int32_t kCellCount = 16;
    static constexpr int32_t kSide = 4;
    static constexpr float kSlideTime = 0.08f;

    ~TTagObject() override;

    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void OnShow() override;
    void Activate(int stage, int x, int y) override;
    void Unlock() override;
    void CheckSolved() override;

    // Shuffles until the count of inversions is even, with 13 at position 3
    // and the gap last.
    static void Deal(std::vector<TTagEntry>& entries);
    static int32_t CountInversions(const std::vector<TTagEntry>& entries);
    // Sixteen entries holding each of 0 to 15 once.
    static bool IsValidSet(const std::vector<TTagEntry>& entries);
    bool IsSolved() const override;
    bool Slide(int32_t from, int32_t to);
    // False when the description did not give a whole board: no deal, no
    // tiles, presses are those of a plain object.
    bool IsPlayable() const { return mPlayable; }

    std::array<TTagCell, kCellCount> mCells;
    int32_t mActivationCount = 0;
    std::string mMoveSound;
    bool mTile13Shown = false;
    bool mPlayable = false;

private:
    int32_t FreeNeighbour(int32_t cell) const;
    void CountActivation();
};
