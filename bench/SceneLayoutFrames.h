#pragma once
// The scene puzzles of SceneLayoutBench: a 20 x 15 mystery-land level with
// its scene, half painted and hovered, and the bundled labyrinth level in its
// maze stage; one frame of each of their sides, the layouts' own and the same
// copies made straight with SDL from the same textures.
#include "bench/BenchCanvas.h"
#include "bench/RawCopies.h"
#include "graphics/CadrImage.h"
#include "graphics/Texture.h"
#include "graphics/TrajectoryMover.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "scene/LabyrinthObject.h"
#include "mosaic/Tileset.h"
#include "platform/Random.h"
#include "scene/CadrObject.h"
#include "scene/CloudsObject.h"
#include "scene/MorphingObject.h"
#include "scene/Object.h"
#include "scene/ParticleObject.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace scene_layout_bench {


constexpr float kTick = 0.016f;

inline std::string MysteryLevelXml()
{
    std::ostringstream s;
    s << R"(<layout><info name="Bench" rows="15" cols="20" collwidth="40" collheight="40" startx="283" starty="150"/>)";
    for (int r = 0; r < 15; ++r)
    {
        std::string line;
        for (int c = 0; c < 20; ++c)
            line += char('1' + (r / 5 + c / 5 + (r * c) % 3) % 4);
        s << "<line line=\"" << line << "\"/>";
    }
    const char* scene = "textures/scenes/mystery/";
    s << "<object filename=\"" << scene << "back\" z=\"-1\"/>"
      << R"(<object type="cloud" rect="0,0,800,600" imgclouds="scenes/mystery/clouds" speed="14"/>)"
      << R"(<object type="hiddenwater" name="scenes/mystery/lake" mname="textures/scenes/mystery/water" w="800" h="600"/>)";
    for (int i = 0; i < 3; ++i)
        s << "<object type=\"cadr\" filename=\"" << scene << "windmill\" x=\"" << 300 + i * 200
          << "\" y=\"300\" frames=\"4\" speed=\"0.12\" cadrw=\"48\" cadrh=\"48\" tw=\"192\" th=\"48\"/>";
    for (int i = 0; i < 3; ++i)
        s << "<object type=\"usual\" name=\"scenes/mystery/lantern\" x=\"" << 100 + i * 220
          << "\" y=\"200\" effector=\"swing" << i << "\"/><effector name=\"swing" << i << "\"/>";
    for (int i = 0; i < 2; ++i)
        s << "<object type=\"animation\" id=\"" << i + 1 << "\" filename=\"" << scene
          << "bird\" frames=\"4\" speed=\"0.1\" cadrw=\"24\" cadrh=\"16\" tw=\"96\" th=\"16\" trtype=\"1\" points=\"300,"
          << 200 + i * 50 << ";1000," << 180 + i * 50 << "\" movetime=\"6\"/>";
    s << R"(<object type="particle" name="fx/particles" particle="particles/sparkle.ini" x="400" y="500" w="200" h="40" active="1"/>)"
      << R"(<object type="hidden" name="scenes/mystery/lantern" x="500" y="400"/>)"
      << "<object filename=\"" << scene << "picture\" z=\"1\"/>"
      << R"(<gener id="1" time="2" count="-1" play="1"/><gener id="2" time="3" count="-1" play="1"/>)"
      << R"(<gener id="3" time="5" count="-1" play="1"/></layout>)";
    return s.str();
}

struct SceneBoard
{
    SceneBoard()
    {
        // Both sides' emitters draw the same particles.
        SeedBenchRandomness();
        LoadTilesets("tilesets/tilesets.xml");
        TXmlDocument document;
        const std::string xml = MysteryLevelXml();
        if (document.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS)
            std::abort();
        if (!layout.Parse(document.RootElement(), nullptr, "mystery", nullptr, false) || layout.mCols != 20)
            std::abort();
        layout.ResetPlayState();
        // Half painted: every other cell of the solution shows its piece.
        for (auto& row : layout.mGrid)
            for (MosaicItem_t* cell : row)
                if ((cell->mRow + cell->mColumn) % 2 == 0 && cell->mSolution > 0)
                    layout.SetCellValue(cell, MosaicBrush_t{cell->mSolution, 0}, true);
        bool taken = false;
        const MosaicItem_t* hovered = layout.Cell(7, 10);
        layout.OnMouseMove(TObjectEvent{hovered->mX + 5, hovered->mY + 5, 0, nullptr}, taken);
    }
    ~SceneBoard() { FreeTilesets(); }
    void Frame()
    {
        layout.Update(kTick);
        layout.DrawClues();
        layout.DrawCells();
    }

    BenchCanvas canvas;
    MosaicLayoutMysteryLand_t layout;
};

// The same copies made straight with SDL from the same textures, the same
// frame counters and the same emitters, for one frame at the given time.
using raw_copies::CopyAsPlaced;

inline void RawSceneFrame(MosaicLayoutMysteryLand_t& l, SDL_Renderer* r, float elapsed, bool crossAt7And10)
{
    auto copy = [r](const StaticImage& image, const SDL_Rect* src, float x, float y, float w, float h) {
        if (TTexture* t = image.GetTexture())
        {
            const SDL_FRect dst{x, y, w, h};
            SDL_RenderCopyF(r, t->GetSDLTexture(), src, &dst);
        }
    };
    const SDL_Rect clip{int(l.mX), int(l.mY), int(l.mW), int(l.mH)};
    for (auto* list : {&l.mRowBacks, &l.mColumnBacks, &l.mRowLines, &l.mColumnLines})
        for (const StaticImage& image : *list)
            copy(image, nullptr, image.GetX(), image.GetY(), float(image.GetWidth()), float(image.GetHeight()));
    MosaicColorClues_t& clues = *l.mColorClues[0];
    for (auto* lists : {&clues.mRowNumbers, &clues.mColumnNumbers})
        for (auto& line : *lists)
            for (TMosaicNumberItem* n : line)
            {
                const SDL_Rect src{0, n->mHeight * (n->mNumber - 1), n->mWidth, n->mHeight};
                // A done run's number is dimmed to half and crossed out.
                if (TTexture* t = n->mStrip->GetTexture())
                    SDL_SetTextureAlphaMod(t->GetSDLTexture(), n->IsDimmed() ? 127 : 255);
                copy(*n->mStrip, &src, float(n->mX), float(n->mY - 2), float(n->mWidth), float(n->mHeight));
                if (n->IsDimmed())
                    copy(n->mCross, nullptr, n->mCross.GetX(), n->mCross.GetY(), float(n->mCross.GetWidth()),
                         float(n->mCross.GetHeight()));
            }
    SDL_RenderSetClipRect(r, &clip);
    for (TMysteryDrawable& entry : l.mBackground)
        copy(*static_cast<StaticImage*>(entry.drawable.get()), nullptr, l.mX, l.mY, l.mW, l.mH);
    if (l.mWater)
    {
        CopyAsPlaced(r, *l.mWater->mImage, 1.0f);
        // The ripples show only while the water is shown.
        if (l.mWater->mVisible)
            CopyAsPlaced(r, l.mWater->mMorph, 1.0f);
    }
    if (l.mClouds)
    {
        const StaticImage& strip = l.mClouds->mLayers[0];
        const float w = float(strip.GetWidth());
        const float offset = std::fmod(elapsed * l.mClouds->mRunSpeeds[0], w);
        // Strip after strip leftwards until one lies wholly left of the screen.
        for (float x = l.mX + offset; x > -w; x -= w)
            copy(strip, nullptr, x, l.mY, w, float(strip.GetHeight()));
    }
    for (auto& row : l.mGrid)
        for (MosaicItem_t* cell : row)
        {
            auto* m = static_cast<MysteryMosaicItem_t*>(cell);
            // Every cell draws its piece of the picture, a covered one too.
            if (m->mPicture)
            {
                const SDL_Rect src{m->mSourceX, m->mSourceY, m->mSourceW, m->mSourceH};
                copy(*m->mPicture, &src, float(m->mX), float(m->mY), 40.0f, 40.0f);
            }
        }
    for (TMysteryDrawable& entry : l.mObjects)
    {
        if (entry.z != 0)
            continue;
        // Frame strips show the frame the update chose.
        if (auto* strip = dynamic_cast<TCadrImage*>(entry.drawable.get()))
            CopyAsPlaced(r, strip->mImage, 1.0f);
        else if (auto* mover = dynamic_cast<TrajectoryMoverCadrImage2*>(entry.drawable.get()))
            CopyAsPlaced(r, mover->mStripImage.mImage, 1.0f);
        else if (auto* particles = dynamic_cast<TParticleObject*>(entry.drawable.get()))
        {
            if (particles->mSystem)
                raw_copies::CopyParticles(r, *particles->mSystem, 1.0f);
        }
        else if (auto* object = dynamic_cast<TObject*>(entry.drawable.get()); object && object->mImage)
            CopyAsPlaced(r, *object->mImage, 1.0f);
    }
    for (auto& row : l.mGrid)
        for (MosaicItem_t* cell : row)
            if (auto* m = static_cast<MysteryMosaicItem_t*>(cell); m->mCover)
                copy(*m->mCover, nullptr, float(m->mX), float(m->mY), 40.0f, 40.0f);
    if (crossAt7And10)
    {
        // The cross is drawn at 30% of the layout's alpha.
        if (TTexture* t = l.mHighlightImage.GetTexture())
            SDL_SetTextureAlphaMod(t->GetSDLTexture(), Uint8(0.3f * 255.0f));
        for (MosaicItem_t* cell : l.mGrid[7])
            copy(l.mHighlightImage, nullptr, float(cell->mX), float(cell->mY), 40.0f, 40.0f);
        for (int row = 0; row < l.mRows; ++row)
            if (row != 7)
                copy(l.mHighlightImage, nullptr, float(l.mGrid[row][10]->mX), float(l.mGrid[row][10]->mY), 40.0f,
                     40.0f);
        copy(l.mHoverImage, nullptr, float(l.mGrid[7][10]->mX), float(l.mGrid[7][10]->mY), 40.0f, 40.0f);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

struct MazeBoard
{
    MazeBoard()
    {
        SeedBenchRandomness();
        LoadTilesets("tilesets/tilesets.xml");
        if (!layout.Load("layouts/labyrinth01.xml", nullptr, "mystery", nullptr, false) ||
            !layout.mMaze->IsPlayable())
            std::abort();
        layout.ResetPlayState();
        for (auto& row : layout.mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mSolution > 0)
                    layout.SetCellValue(cell, MosaicBrush_t{cell->mSolution, 0}, true);
        layout.MarkDoneRuns(true);
        layout.UpdateLinesComplete();
        // The picture is solved, the maze not yet: the maze stage.
        if (layout.CheckSolved() || !layout.mLayoutSolved)
            std::abort();
    }
    ~MazeBoard() { FreeTilesets(); }
    // Along the top row: from the start to column 3 and back, every 30 frames.
    void Frame()
    {
        if (++frames % 30 == 0)
        {
            const TLabyrinthCell cell = layout.mMaze->GetCell(0, layout.mMaze->mCurrentCol == 0 ? 3 : 0);
            layout.OnMouseDown(TObjectEvent{cell.x + 5, cell.y + 5, 1, nullptr});
        }
        layout.Update(kTick);
        layout.DrawClues();
        layout.DrawCells();
    }

    BenchCanvas canvas;
    MosaicLayoutLabyrinth_t layout;
    int frames = 0;
};

// The maze stage: the same press every 30 frames and the layout's own update,
// then the scene's copies, the two markers and the ball's frame straight with
// SDL from that state.
struct RawMaze
{
    explicit RawMaze(MazeBoard& board) : l(board.layout), r(board.canvas.renderer) {}
    void Frame()
    {
        elapsed += kTick;
        if (++frames % 30 == 0)
        {
            const TLabyrinthCell cell = l.mMaze->GetCell(0, l.mMaze->mCurrentCol == 0 ? 3 : 0);
            l.OnMouseDown(TObjectEvent{cell.x + 5, cell.y + 5, 1, nullptr});
        }
        l.Update(kTick);
        RawSceneFrame(l, r, elapsed, false);
        for (TObject* marker : {l.mStartMarker, l.mEndMarker})
            if (marker && marker->mImage)
                CopyAsPlaced(r, *marker->mImage, 1.0f);
        if (auto* ball = dynamic_cast<TCadrObject*>(l.mBall); ball && ball->mCadr.Get())
            CopyAsPlaced(r, ball->mCadr.Get()->mImage, 1.0f);
    }

    MosaicLayoutLabyrinth_t& l;
    SDL_Renderer* r = nullptr;
    float elapsed = 0.0f;
    int frames = 0;
};

// The mystery-land frame: the layout's own update (the scene's state: movers,
// emitters, fades), then every copy straight with SDL from that state.
struct RawMystery
{
    explicit RawMystery(SceneBoard& board) : l(board.layout), r(board.canvas.renderer) {}
    void Frame()
    {
        elapsed += kTick;
        l.Update(kTick);
        RawSceneFrame(l, r, elapsed, true);
    }

    MosaicLayoutMysteryLand_t& l;
    SDL_Renderer* r = nullptr;
    float elapsed = 0.0f;
};

} // namespace scene_layout_bench
