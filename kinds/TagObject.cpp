/*
 * Implements a sixteen-cell sliding-tile puzzle. The description gives 16 positions and 16 images
 * valued 0 to 15, with 0 as the gap. They are shuffled into an even-parity deal and placed in
 * cells whose ordinal is the cell index plus one; the last cell's ordinal is 0 for the gap, so the
 * board is solved when every number equals its ordinal. A press on a tile beside the gap hands the
 * tile to the gap cell and starts that cell's mover; Update animates it and checks for a win on
 * landing. The value-13 tile is dealt to cell 3 and stays hidden until Unlock.
 */
#include "kinds/TagObject.h"

#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "platform/Random.h"
#include "kinds/KindHelpers.h"
#include "kinds/PuzzleSupport.h"

#include <climits>
#include <cmath>
#include <utility>

TTagObject::~TTagObject() = default;

TObjectKind TTagObject::GetKind() const
{
    return 38;
}

bool TTagObject::IsValidSet(const std::vector<TTagEntry>& entries)
{
    if (entries.size() != size_t(kCellCount))
        return false;
    std::array<bool, kCellCount> seen{};
    for (const TTagEntry& entry : entries)
    {
        // Values outside 0..kCellCount-1 and repeats are rejected, so with the size check each
        // value appears exactly once.
        if (entry.mValue < 0 || entry.mValue >= kCellCount || seen[size_t(entry.mValue)])
            return false;
        seen[size_t(entry.mValue)] = true;
    }
    return true;
}

int32_t TTagObject::CountInversions(const std::vector<TTagEntry>& entries)
{
    int32_t count = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].mValue != 0 && entries[j].mValue < entries[i].mValue)
                ++count;
    return count;
}

void TTagObject::Deal(std::vector<TTagEntry>& entries)
{
    do
    {
        for (size_t i = entries.size(); i > 1; --i)
            std::swap(entries[i - 1], entries[size_t(orv::Rand()) % i]);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].mValue == 13)
            {
                // After the shuffle the value-13 tile is forced into cell 3 and the gap into the
                // last cell; this relies on a full valid set.
                std::swap(entries[i], entries[3]);
                break;
            }
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].mValue == 0)
            {
                std::swap(entries[i], entries.back());
                break;
            }
    } while (CountInversions(entries) % 2 != 0);
}

void TTagObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // The cells are reset first, so an inert description leaves an unplayable board with empty
    // cells.
    for (TTagCell& cell : mCells)
        cell = TTagCell();
    mPlayable = false;
    mTile13Shown = false;
    mActivationCount = 0;
    mMoveSound = XmlGetString(element, "move_sound", "");
    std::vector<TXmlElement*> positions;
    std::vector<TXmlElement*> images;
    XmlGetChildren(element, "pos", positions);
    XmlGetChildren(element, "image", images);
    std::vector<TTagEntry> entries;
    for (const TXmlElement* image : images)
        entries.push_back({XmlGetString(image, "filename", ""), XmlGetInt(image, "val", 0)});
    // Anything but a whole board could index past the cells or never deal.
    if (positions.size() != size_t(kCellCount) || !IsValidSet(entries))
    {
        LOG("tag_object \"%s\": needs 16 pos and 16 image elements with val 0 to 15 once each (has %d and %d); "
            "the puzzle stays inert",
            mName.c_str(), int(positions.size()), int(entries.size()));
        return;
    }
    // Only the gap goes without a picture: otherwise no deal can be completed.
    for (const TTagEntry& entry : entries)
        if (entry.mFileName.empty() != (entry.mValue == 0))
        {
            LOG("tag_object \"%s\": %s; the puzzle stays inert", mName.c_str(),
                entry.mValue == 0 ? "the gap (val 0) has a picture" : "a tile (val other than 0) has no picture");
            return;
        }
    Deal(entries);
    for (int32_t k = 0; k < kCellCount; ++k)
    {
        TTagCell& cell = mCells[size_t(k)];
        cell.mX = XmlGetInt(positions[size_t(k)], "x", 0);
        cell.mY = XmlGetInt(positions[size_t(k)], "y", 0);
        cell.mListener = this;
        // Ordinals 1..kCellCount are the numbers each cell holds when solved; the last cell is set
        // to 0 below, for the gap.
        cell.mOrdinal = k + 1;
        const TTagEntry& entry = entries[size_t(k)];
        if (!entry.mFileName.empty())
        {
            cell.mTile = std::make_unique<StaticImage>();
            cell.mTile->mImageName = entry.mFileName;
            cell.mTile->SetPosition(float(cell.mX), float(cell.mY), 1);
            // The gap cell keeps number 0 and no tile.
            cell.mNumber = entry.mValue;
        }
    }
    if (mCells[3].mTile)
        mCells[3].mTile->SetVisible(false);
    mCells[kCellCount - 1].mOrdinal = 0;
    mPlayable = true;
}

bool TTagObject::IsSolved() const
{
    // An inert board leaves the answer to the base object.
    if (!mPlayable)
        return TObject::IsSolved();
    for (const TTagCell& cell : mCells)
        if (cell.mNumber != cell.mOrdinal)
            return false;
    return true;
}

void TTagObject::CheckSolved()
{
    if (!IsSolved())
        return;
    PlayPuzzleRootSound(*this, "onwin");
    RunAfterEventLists(0);
}

int32_t TTagObject::FreeNeighbour(int32_t cell) const
{
    const int32_t row = cell / kSide;
    const int32_t col = cell % kSide;
    // Up, down, left, then right; the first free cell wins.
    const int32_t tries[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& t : tries)
    {
        if (t[0] < 0 || t[0] >= kSide || t[1] < 0 || t[1] >= kSide)
            continue;
        // Back to a flat index: cell = row * kSide + col.
        const int32_t next = t[0] * kSide + t[1];
        if (!mCells[size_t(next)].mTile)
            return next;
    }
    return -1;
}

bool TTagObject::Slide(int32_t from, int32_t to)
{
    TTagCell& a = mCells[size_t(from)];
    TTagCell& b = mCells[size_t(to)];
    // The slide is refused if the target holds a tile or either cell is mid-slide.
    if (b.mTile || a.mSlide.mRunning || b.mSlide.mRunning)
        return false;
    // Ownership and number move at once, so a solution check sees the new board immediately; the
    // target's mover then animates the picture from the old cell's point to the new one.
    b.mTile = std::move(a.mTile);
    b.mNumber = a.mNumber;
    a.mNumber = 0;
    b.mSlide.Move(float(a.mX), float(a.mY), float(b.mX), float(b.mY), kSlideTime, 0.0f, 0, false);
    return true;
}

bool TTagObject::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked)
        return false;
    if (mPlayable && event.button == 1)
    {
        for (int32_t k = 0; k < kCellCount; ++k)
        {
            const TTagCell& cell = mCells[size_t(k)];
            // Only tiles hit on their drawn pixels count, and a hit tile that cannot move plays
            // "wrong" while the loop goes on.
            if (!cell.mTile || !cell.mTile->HitsDrawnPixel(event.x, event.y))
                continue;
            const int32_t free = FreeNeighbour(k);
            if (free >= 0)
            {
                PlayKindSound(mMoveSound);
                Slide(k, free);
                // The base handler still gets the press after a move.
                return TObject::OnMouseDown(event);
            }
            PlayPuzzleRootSound(*this, "wrong");
        }
    }
    return TObject::OnMouseDown(event);
}

bool TTagObject::Update(float dt)
{
    TObject::Update(dt);
    for (TTagCell& cell : mCells)
    {
        if (!cell.mSlide.mRunning)
            continue;
        const bool landed = cell.mSlide.Update(dt);
        if (cell.mTile)
            cell.mTile->SetPosition(cell.mSlide.mX, cell.mSlide.mY, 1);
        // A win is checked only when a tile lands, so the after-event stage runs once the
        // animation that completes the board has ended.
        if (landed && cell.mListener)
            cell.mListener->CheckSolved();
    }
    return false;
}

void TTagObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    for (const TTagCell& cell : mCells)
        if (cell.mTile)
            cell.mTile->Draw(1.0f);
}

void TTagObject::Activate(int, int, int)
{
    // Activation hides cell 12's tile and counts itself, without calling the base Activate.
    if (mCells[12].mTile)
        mCells[12].mTile->SetVisible(false);
    CountActivation();
}

// The count stops at INT32_MAX instead of wrapping.
void TTagObject::CountActivation()
{
    // A saved count may already stand at the top.
    if (mActivationCount < INT32_MAX)
        ++mActivationCount;
}

void TTagObject::Unlock()
{
    CountActivation();
    // The flag is cleared here directly, and mTile13Shown lets OnShow show cell 3's tile again
    // later.
    mLocked = false;
    mTile13Shown = true;
    if (mCells[3].mTile)
        mCells[3].mTile->SetVisible(true);
}

void TTagObject::OnShow()
{
    TObject::OnShow();
    if (mTile13Shown && mCells[3].mTile)
        mCells[3].mTile->SetVisible(true);
}

void TTagObject::LoadTextures()
{
    TObject::LoadTextures();
    for (TTagCell& cell : mCells)
        if (cell.mTile)
            // The tiles take presses by their pixels even when the board
            // itself is hit by its bounds.
            cell.mTile->SetImageWithCopies(cell.mTile->mImageName, true, false);
}

void TTagObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    for (TTagCell& cell : mCells)
        if (cell.mTile)
            cell.mTile->ReleaseTexture();
}

void TTagObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mActivationCount);
    // The order is the base state, the count, the flag, then one sub-buffer per cell in cell
    // order; LoadState reads them back in that order.
    buffer.WriteByte(mTile13Shown ? 1 : 0);
    for (const TTagCell& cell : mCells)
    {
        TBufferBin sub;
        sub.WriteInt32(cell.mNumber);
        // A gap cell stores only its number.
        if (cell.mNumber != 0)
        {
            // A tile sliding in is saved where it lands: slides are not saved.
            const bool resting = cell.mTile && !cell.mSlide.mRunning;
            sub.WriteString(cell.mTile ? cell.mTile->mImageName : std::string());
            // A tile resting at x 123.7 is saved as 123.
            sub.WriteInt32(resting ? ClampToInt32(std::trunc(cell.mTile->mX)) : cell.mX);
            sub.WriteInt32(resting ? ClampToInt32(std::trunc(cell.mTile->mY)) : cell.mY);
        }
        buffer.WriteBuffer(sub);
    }
}

void TTagObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mActivationCount = buffer.ReadInt32();
    mTile13Shown = buffer.ReadByte() != 0;
    for (TTagCell& cell : mCells)
    {
        TBufferBin sub;
        buffer.ReadBuffer(sub);
        // Any slide in progress is dropped on load.
        cell.mSlide = TLineMover();
        cell.mNumber = sub.ReadInt32();
        if (cell.mNumber == 0)
        {
            // A gap cell loses any tile it had.
            cell.mTile.reset();
            continue;
        }
        if (!cell.mTile)
            cell.mTile = std::make_unique<StaticImage>();
        cell.mTile->mImageName = sub.ReadString();
        const int32_t x = sub.ReadInt32();
        const int32_t y = sub.ReadInt32();
        // A tile rests in its cell: a record saved while it slid holds a
        // point between two cells.
        if (mPlayable)
            cell.mTile->SetPosition(float(cell.mX), float(cell.mY), 1);
        else
            cell.mTile->SetPosition(float(x), float(y), 1);
    }
}
