/*
 * Adds a maze stage on top of the mystery-land picture puzzle. Once the picture is solved, a maze
 * laid over the grid cells is drawn on top and takes the clicks, and it must be finished before
 * the level counts as solved. ReadVariantData loads the maze, its ball and its start and end
 * markers from "objectlab". OnLoaded gives the maze each cell's rectangle and places the markers,
 * and OnSolved reveals them. Start replaces the maze with an empty one before the next load.
 */
#include "mosaic/MosaicLayoutLabyrinth.h"

#include "app/Log.h"
#include "graphics/CadrImage2.h"
#include "scene/CadrObject.h"
#include "scene/CloudsObject.h"
#include "scene/HiddenObject.h"
#include "scene/LabyrinthObject.h"
#include "scene/Object.h"

#include <algorithm>

namespace {

// A marker of the maze's start or end cell; it appears when activated.
TObject* MakeMazeMarker(const TXmlElement* element)
{
    auto* marker = new THiddenObject();
    marker->LoadDescription(element, "");
    marker->LoadTextures();
    return marker;
}

// The ball: a frame animation that plays while it rolls; none for another type.
TCadrObject* MakeMazeBall(const TXmlElement* element)
{
    if (XmlGetString(element, "type", "") != "cadrobj")
        return nullptr;
    auto* ball = new TCadrObject();
    ball->LoadDescription(element, "");
    ball->Activate(0, 0, 0);
    return ball;
}

} // namespace

MosaicLayoutLabyrinth_t::MosaicLayoutLabyrinth_t() : mMaze(std::make_unique<TLabyrinthObject>())
{
    // Gaps between the groups of cells, as in the plain puzzle.
    mSeparatorSize = 2;
}

MosaicLayoutLabyrinth_t::~MosaicLayoutLabyrinth_t()
{
    mMaze.reset();
}

bool MosaicLayoutLabyrinth_t::Update(float dt)
{
    if (mLayoutSolved && mMaze)
    {
        mMaze->Update(dt);
        // The board's completing flag keeps this from completing twice.
        if (mMaze->IsSolved() && mLayoutListener)
            mLayoutListener->OnCellsApplied(0);
    }
    // The markers take the layout's alpha every frame, so they fade with it.
    for (TObject* marker : {mStartMarker, mEndMarker})
        if (marker)
            marker->SetAlpha(mAlpha);
    return MosaicLayoutMysteryLand_t::Update(dt);
}

void MosaicLayoutLabyrinth_t::Start()
{
    MosaicLayoutMysteryLand_t::Start();
    // The ball and markers were added to the maze being replaced, so their pointers are cleared
    // before a fresh maze is made for the next load.
    mBall = mStartMarker = mEndMarker = nullptr;
    mMaze = std::make_unique<TLabyrinthObject>();
}

bool MosaicLayoutLabyrinth_t::OnMouseDown(const TObjectEvent& event)
{
    if (mLayoutSolved && mMaze)
    {
        // The release reports how many cells this click opened: none.
        mActionCorrect = 0;
        // After solving, clicks go only to the maze.
        return mMaze->OnMouseDown(event);
    }
    return MosaicLayoutMysteryLand_t::OnMouseDown(event);
}

void MosaicLayoutLabyrinth_t::Clear()
{
    MosaicLayoutMysteryLand_t::Clear();
    if (mPictureAnimation)
        mPictureAnimation->ReleaseTextures();
    if (mClouds)
        mClouds->ReleaseTextures();
    if (mMaze)
        mMaze->ReleaseTextures();
}

void MosaicLayoutLabyrinth_t::DrawCells()
{
    MosaicLayoutMysteryLand_t::DrawCells();
    // The maze is drawn over the cells at full alpha once the picture is solved.
    if (mVisible && mLayoutSolved && mMaze)
        mMaze->DrawFullAlpha();
}

bool MosaicLayoutLabyrinth_t::ShowsCrossHighlight() const
{
    // Row and column highlights stop once the maze is up.
    return MosaicLayoutMysteryLand_t::ShowsCrossHighlight() && !mLayoutSolved;
}

bool MosaicLayoutLabyrinth_t::CheckSolved()
{
    if (!MosaicLayoutMysteryLand_t::CheckSolved())
        return false;
    // Without a playable maze the picture alone completes the level.
    return !mMaze || !mMaze->IsPlayable() || mMaze->IsSolved();
}

void MosaicLayoutLabyrinth_t::OnSolved()
{
    MosaicLayoutMysteryLand_t::OnSolved();
    // The markers appear only now, together with the solved picture.
    for (TObject* marker : {mStartMarker, mEndMarker})
        if (marker)
            marker->Activate(0, 0, 0);
}

void MosaicLayoutLabyrinth_t::ReadVariantData(const TXmlElement* root)
{
    MosaicLayoutMysteryLand_t::ReadVariantData(root);
    // Without "objectlab" the maze is left unloaded.
    if (const TXmlElement* maze = root ? root->FirstChildElement("objectlab") : nullptr)
        ReadMaze(maze);
    else
        LOG("Layout %s: no \"objectlab\", the picture alone completes the level", mFileName.c_str());
}

void MosaicLayoutLabyrinth_t::ReadMaze(const TXmlElement* element)
{
    mMaze->LoadDescription(element, "");
    // Children are taken by position: the first "object" is the ball when its type allows, the
    // second the start marker and the third the end marker. The first is consumed even when it
    // makes no ball, so the second object never becomes the ball.
    const TXmlElement* child = element->FirstChildElement("object");
    if (child)
    {
        if (TCadrObject* ball = MakeMazeBall(child))
        {
            mMaze->AddChild(ball);
            mMaze->mBall = ball;
            mBall = ball;
        }
        child = child->NextSiblingElement("object");
    }
    if (child)
    {
        mStartMarker = MakeMazeMarker(child);
        mMaze->AddChild(mStartMarker);
        child = child->NextSiblingElement("object");
    }
    if (child)
    {
        mEndMarker = MakeMazeMarker(child);
        mMaze->AddChild(mEndMarker);
    }
    mMaze->LoadTextures();
    // With no ball object given, the maze's own mBall is used.
    if (!mBall)
        mBall = mMaze->mBall;
}

void MosaicLayoutLabyrinth_t::LayMazeOverCells()
{
    // Only the common area is laid; for example, a 12 x 10 maze over 10 x 10 cells sets rows 0 to
    // 9 and columns 0 to 9.
    const int32_t rows = std::min(mRows, mMaze->mRows);
    const int32_t cols = std::min(mCols, mMaze->mCols);
    if (mMaze->IsPlayable() && (mMaze->mRows != mRows || mMaze->mCols != mCols))
        LOG("Layout %s: a maze of %d x %d over %d x %d cells, only the common cells are laid", mFileName.c_str(),
            mMaze->mRows, mMaze->mCols, mRows, mCols);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (const MosaicItem_t* cell = Cell(r, c))
                mMaze->SetCell(r, c, TLabyrinthCell{cell->mX, cell->mY, cell->mWidth, cell->mHeight});
}

void MosaicLayoutLabyrinth_t::OnLoaded()
{
    MosaicLayoutMysteryLand_t::OnLoaded();
    // The order matters: the cells are laid and the maze shown before the markers read their cell
    // positions from it.
    LayMazeOverCells();
    mMaze->OnShow();
    if (mStartMarker)
    {
        const TLabyrinthCell cell = mMaze->GetCell(mMaze->mCurrentRow, mMaze->mCurrentCol);
        mStartMarker->SetPosition(static_cast<float>(cell.x), static_cast<float>(cell.y), 1);
    }
    if (mEndMarker)
    {
        const TLabyrinthCell cell = mMaze->GetCell(mMaze->mEndRow, mMaze->mEndCol);
        mEndMarker->SetPosition(static_cast<float>(cell.x), static_cast<float>(cell.y), 1);
    }
}
