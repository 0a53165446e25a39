#pragma once
// The labyrinth puzzle: a mystery-land picture that, once solved, becomes a
// ball-in-maze over the same cells. The level is complete when the picture
// is solved and the ball has reached the maze's end; a file without a
// playable maze is complete with its picture. Two markers, children of the
// maze, show its start and end cells from the moment the picture is solved.
#include "mosaic/MosaicLayoutMysteryLand.h"

#include <memory>

class TLabyrinthObject;
class TObject;

class MosaicLayoutLabyrinth_t : public MosaicLayoutMysteryLand_t
{
public:
    MosaicLayoutLabyrinth_t();
    ~MosaicLayoutLabyrinth_t() override;

    bool Update(float dt) override;
    void Start() override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void Clear() override;
    void DrawCells() override;
    bool ShowsCrossHighlight() const override;
    bool CheckSolved() override;
    void OnSolved() override;
    void ReadVariantData(const TXmlElement* root) override;
    void OnLoaded() override;

    std::unique_ptr<TLabyrinthObject> mMaze;
    // Children of the maze (it owns them), or none.
    TObject* mBall = nullptr;
    TObject* mStartMarker = nullptr;
    TObject* mEndMarker = nullptr;

protected:
    void ReadMaze(const TXmlElement* element);
    // The maze's cells become the picture's cells, row by row.
    void LayMazeOverCells();
};
