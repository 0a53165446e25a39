/*
 * Runs the mystery-land layout. It reads scene drawables, event generators and effectors from the
 * layout file, places them over the grid once the grid is built, and draws them in layers around
 * the picture cells. ReadVariantData must run before OnLoaded, because OnLoaded finds the picture
 * and image sequence among the drawables that were read and sizes the background, clouds and water
 * to the grid. Update advances every drawable, generator, clouds and water each frame. Generators
 * call back OnEventGenerated to restart the drawables whose tag matches their id. DeleteScene
 * drops the scene and unlinks each cell and effector from it, both at Start and on destruction.
 */
#include "mosaic/MosaicLayoutMysteryLand.h"

#include "app/Log.h"
#include "app/Renderer.h"
#include "graphics/CadrImage.h"
#include "graphics/CadrImage2.h"
#include "graphics/StaticImage.h"
#include "graphics/TrajectoryMover.h"
#include "graphics/XmlImage.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/Tileset.h"
#include "scene/CloudsObject.h"
#include "scene/Effector.h"
#include "scene/HiddenObject.h"
#include "scene/MorphingObject.h"
#include "scene/Object.h"
#include "scene/ParticleObject.h"

#include <SDL.h>

#include <string>

namespace {

// Objects of the scene and their descendants that hold the effector.
void CollectEffectorHolders(TObject* object, const TEffector* effector, std::vector<TObject*>& out)
{
    // Depth-first: an object is listed before its children, so holders come out in pre-order
    // across each tree.
    if (object->mEffector == effector)
        out.push_back(object);
    for (TObject* child : object->mChildren)
        CollectEffectorHolders(child, effector, out);
}

} // namespace

MosaicLayoutMysteryLand_t::MosaicLayoutMysteryLand_t()
{
    // The picture pieces meet unless the layout file asks for separators.
    mSeparatorSize = 0;
}

// The effectors are destroyed here, before DeleteScene drops the scene objects, so the SetTarget
// loop in DeleteScene finds an empty list.
MosaicLayoutMysteryLand_t::~MosaicLayoutMysteryLand_t()
{
    mEffectors.clear();
    DeleteScene();
}

// Cells hold raw pointers to the picture, which lives in mObjects. Those pointers are nulled
// before mObjects is cleared, so no cell points into a destroyed drawable.
void MosaicLayoutMysteryLand_t::DeleteScene()
{
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (auto* mystery = dynamic_cast<MysteryMosaicItem_t*>(cell))
                mystery->mPicture = nullptr;
    // mPicture and mPictureAnimation point into mObjects, so they are reset together with it.
    mPicture = nullptr;
    mPictureAnimation = nullptr;
    // Objects may still hold effectors; the effectors never own their targets.
    for (auto& effector : mEffectors)
        effector->SetTarget(nullptr);
    mObjects.clear();
    mBackground.clear();
    mGenerators.clear();
    mClouds.reset();
    mWater.reset();
}

// Drawables at every z are advanced, including those DrawCells never draws. Whatever the base
// update returns, this override returns false.
bool MosaicLayoutMysteryLand_t::Update(float dt)
{
    MosaicLayout_t::Update(dt);
    for (auto* list : {&mObjects, &mBackground})
        for (TMysteryDrawable& entry : *list)
            entry.drawable->Update(dt);
    for (auto& generator : mGenerators)
        generator->Update(dt);
    if (mClouds)
        mClouds->Update(dt);
    if (mWater)
        mWater->Update(dt);
    return false;
}

// The scene is dropped after the base start. The effectors survive until ReadEffectors clears
// them.
void MosaicLayoutMysteryLand_t::Start()
{
    MosaicLayout_t::Start();
    DeleteScene();
}

// Cells are made as mystery cells so that the dynamic_casts in SetCellValue, OnLoaded and
// DeleteScene find a picture and a cover slot. The stroke-count image is taken from the look only
// when one is set.
MosaicItem_t* MosaicLayoutMysteryLand_t::CreateCell()
{
    auto* cell = new MysteryMosaicItem_t();
    if (mLook)
        cell->mStrokeCount.SetImage(mLook->mOverNumbers);
    return cell;
}

// For a value below 1 (0, or the empty -1 and mistake -2 brushes), the cell gets a cover tile
// chosen by CoverTileIndex, and mCover points at that tile's image in the tileset. For 1 or more,
// the cover stays null. Example: brush -1, with the last group -1 tile at index 4, sets mTileIndex
// to 4 and moves that tile image to the cell's x,y.
void MosaicLayoutMysteryLand_t::SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply)
{
    if (!cell)
        return;
    // mValue changes for every cell type; only mystery cells get the cover work below.
    cell->mValue = brush.value;
    if (auto* mystery = dynamic_cast<MysteryMosaicItem_t*>(cell))
    {
        mystery->mCover = nullptr;
        if (brush.value < 1)
        {
            const std::vector<TTileInfo*>* tiles = GetTiles();
            if (tiles && !tiles->empty())
            {
                const size_t index = CoverTileIndex(brush.value);
                cell->mTileIndex = static_cast<int32_t>(index);
                mystery->mCover = &(*tiles)[index]->mImage;
                mystery->mCover->SetPosition(static_cast<float>(cell->mX), static_cast<float>(cell->mY));
            }
        }
    }
    // Callers that only refresh what a cell shows, such as UpdateCompletedLines, pass false so
    // ApplyBrush is skipped.
    if (apply)
        ApplyBrush(cell, brush);
}

// The scan runs from the end, so a group with several tiles yields its highest index. With no
// tileset, or no match, the result is 0; SetCellValue uses it only after checking that the list is
// not empty.
size_t MosaicLayoutMysteryLand_t::CoverTileIndex(int32_t value) const
{
    const std::vector<TTileInfo*>* tiles = GetTiles();
    if (!tiles)
        return 0;
    // i-- > 0 visits size-1 down to 0 and stops cleanly on an empty list, without unsigned
    // underflow.
    for (size_t i = tiles->size(); i-- > 0;)
        if ((*tiles)[i]->mGroup == value)
            return i;
    return 0;
}

// After the base reset, each generator is started again alongside the fresh play state.
void MosaicLayoutMysteryLand_t::ResetPlayState()
{
    MosaicLayout_t::ResetPlayState();
    for (auto& generator : mGenerators)
        generator->Start();
}

// Order matters here. The effectors are read after the scene objects and then attached, so
// AttachEffectors sees every object from this file.
void MosaicLayoutMysteryLand_t::ReadVariantData(const TXmlElement* root)
{
    ReadSceneObjects(root);
    ReadGenerators(root);
    ReadEffectors(root);
    AttachEffectors();
}

// Each "object" element becomes one drawable, chosen by its type attribute. No type means a static
// image; the other types map to strip, sequence, plain, hidden, clouds, particle or mover objects.
// "cloud" and "hiddenwater" fill the single mClouds and mWater slots instead of a list. Unknown
// types are skipped. Entries with z -1 go to mBackground, all others go to mObjects, in file
// order.
void MosaicLayoutMysteryLand_t::ReadSceneObjects(const TXmlElement* root)
{
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "object", elements);
    // The grid is not built yet: this file's corner is the grid's origin.
    const int32_t originX = mGridX, originY = mGridY;
    for (const TXmlElement* element : elements)
    {
        const std::string type = XmlGetString(element, "type", "");
        TMysteryDrawable entry;
        entry.z = XmlGetInt(element, "z", 0);
        if (type.empty())
        {
            auto image = std::make_unique<StaticImage>();
            XmlLoadStaticImage(*image, element, "");
            image->SetImage(image->mImageName);
            entry.kind = TMysteryDrawable::kImage;
            entry.drawable = std::move(image);
        }
        else if (type == "cadr")
        {
            auto strip = std::make_unique<TCadrImage>();
            strip->Load(element, true, "");
            strip->Play(-1);
            entry.kind = TMysteryDrawable::kStrip;
            entry.drawable = std::move(strip);
        }
        else if (type == "cadr2")
        {
            auto sequence = std::make_unique<TCadrImage2>();
            sequence->Load(element, true);
            sequence->Reset();
            entry.kind = TMysteryDrawable::kSequence;
            entry.drawable = std::move(sequence);
        }
        else if (type == "usual")
        {
            auto object = std::make_unique<TObject>();
            object->LoadDescription(element, "");
            object->LoadTextures();
            // Only "usual" and "hidden" objects are shifted by the grid origin here. Background
            // images and the picture sequence are placed later, in OnLoaded.
            object->MoveBy(originX, originY);
            entry.kind = TMysteryDrawable::kObject;
            entry.object = object.get();
            entry.drawable = std::move(object);
        }
        else if (type == "hidden")
        {
            auto object = std::make_unique<THiddenObject>();
            object->LoadDescription(element, "");
            object->LoadTextures();
            object->MoveBy(originX, originY);
            object->Activate(0, 0, 0);
            entry.kind = TMysteryDrawable::kObject;
            entry.object = object.get();
            entry.drawable = std::move(object);
        }
        else if (type == "cloudobj")
        {
            // "cloudobj" is a clouds drawable that sits in the layer lists, separate from the
            // single "cloud" overlay below.
            auto clouds = std::make_unique<TCloudsObject>();
            clouds->LoadDescription(element, "");
            clouds->LoadTextures();
            entry.kind = TMysteryDrawable::kClouds;
            entry.object = clouds.get();
            entry.drawable = std::move(clouds);
        }
        else if (type == "cloud")
        {
            mClouds = std::make_unique<TCloudsObject>();
            mClouds->LoadDescription(element, "");
            // The continue skips the push at the end of the loop, so mClouds is drawn only by its
            // own step in DrawCells; the same holds for mWater.
            continue;
        }
        else if (type == "hiddenwater")
        {
            mWater = std::make_unique<TMorphingObject>();
            mWater->LoadDescription(element, "");
            continue;
        }
        else if (type == "particle")
        {
            auto particles = std::make_unique<TParticleObject>();
            particles->LoadDescription(element, "textures/");
            particles->Reset();
            entry.kind = TMysteryDrawable::kParticles;
            entry.object = particles.get();
            entry.drawable = std::move(particles);
        }
        else if (type == "animation")
        {
            auto mover = std::make_unique<TrajectoryMoverCadrImage2>();
            mover->Load(element);
            mover->Reset();
            entry.kind = TMysteryDrawable::kMover;
            entry.drawable = std::move(mover);
        }
        else
            continue;
        (entry.z == -1 ? mBackground : mObjects).push_back(std::move(entry));
    }
}

// Only generators without a type attribute are built. Each one reports back to this layout through
// OnEventGenerated.
void MosaicLayoutMysteryLand_t::ReadGenerators(const TXmlElement* root)
{
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "gener", elements);
    for (const TXmlElement* element : elements)
    {
        if (!XmlGetString(element, "type", "").empty())
            continue;
        auto generator = std::make_unique<TEventGenerator>();
        generator->Load(element);
        generator->mListener = this;
        mGenerators.push_back(std::move(generator));
    }
}

// The previous effectors are dropped here rather than in DeleteScene. As with generators, only
// elements without a type are read.
void MosaicLayoutMysteryLand_t::ReadEffectors(const TXmlElement* root)
{
    mEffectors.clear();
    std::vector<TXmlElement*> elements;
    XmlGetChildren(root, "effector", elements);
    for (const TXmlElement* element : elements)
    {
        if (!XmlGetString(element, "type", "").empty())
            continue;
        auto effector = std::make_unique<TEffector>();
        effector->LoadDescription(element);
        mEffectors.push_back(std::move(effector));
    }
}

// Each named effector is offered to each entry of mObjects that has a scene object; background
// entries are not offered it, and AttachEffector decides whether an object takes it. The trees are
// then searched. When more than one object holds the effector, every holder except the effector's
// mTarget gets a null mEffector.
void MosaicLayoutMysteryLand_t::AttachEffectors()
{
    for (auto& effector : mEffectors)
    {
        // An unnamed effector would bind every object without an "effector" key.
        if (effector->mName.empty())
            continue;
        for (TMysteryDrawable& entry : mObjects)
            if (entry.object)
                entry.object->AttachEffector(effector.get());
        // Holders are gathered from the whole subtree of each object, since a child may be the one
        // holding the effector.
        std::vector<TObject*> holders;
        for (TMysteryDrawable& entry : mObjects)
            if (entry.object)
                CollectEffectorHolders(entry.object, effector.get(), holders);
        if (holders.size() > 1)
        {
            // One effector moves one target: the last object keeps it.
            LOG("Layout %s: effector \"%s\" is named by %d objects, only the last one moves", mFileName.c_str(),
                effector->mName.c_str(), static_cast<int>(holders.size()));
            for (TObject* holder : holders)
                if (holder != effector->mTarget)
                    holder->mEffector = nullptr;
        }
    }
}

// Runs once the grid is built. The last plain image in mObjects becomes mPicture. Cells whose
// solution is 1 or more point at it; all other cells point at nothing.
void MosaicLayoutMysteryLand_t::OnLoaded()
{
    for (TMysteryDrawable& entry : mObjects)
        if (entry.kind == TMysteryDrawable::kImage)
            mPicture = static_cast<StaticImage*>(entry.drawable.get());
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            if (auto* mystery = dynamic_cast<MysteryMosaicItem_t*>(cell))
                mystery->mPicture = cell->mSolution >= 1 ? mPicture : nullptr;

    // Background images, the picture sequence and the water are stretched to the grid, with scale
    // equal to grid size over image size on each axis. Example: a 200x100 image over a 400x400
    // grid gets scale 2 by 4.
    const float originX = static_cast<float>(mGridX), originY = static_cast<float>(mGridY);
    const float gridW = static_cast<float>(mGridWidth), gridH = static_cast<float>(mGridHeight);
    for (TMysteryDrawable& entry : mBackground)
    {
        if (entry.kind != TMysteryDrawable::kImage)
            continue;
        auto* image = static_cast<StaticImage*>(entry.drawable.get());
        image->SetPosition(originX, originY);
        // A zero-sized image keeps its scale, which avoids dividing by zero.
        if (image->GetWidth() > 0 && image->GetHeight() > 0)
            image->SetScaleXY(gridW / static_cast<float>(image->GetWidth()),
                              gridH / static_cast<float>(image->GetHeight()));
    }
    // Only the first mObjects entry can be the picture animation. Its first frame's size sets the
    // scale; a sequence with no frames is only moved to the origin.
    if (!mObjects.empty() && mObjects.front().kind == TMysteryDrawable::kSequence)
    {
        mPictureAnimation = static_cast<TCadrImage2*>(mObjects.front().drawable.get());
        const TCadrImage2Frame* first =
            mPictureAnimation->mSeqFrames.empty() ? nullptr : mPictureAnimation->mSeqFrames.front().get();
        const int32_t w = first ? first->mImage.GetWidth() : 0;
        const int32_t h = first ? first->mImage.GetHeight() : 0;
        if (w > 0 && h > 0)
            mPictureAnimation->SetScaleXY(gridW / static_cast<float>(w), gridH / static_cast<float>(h));
        mPictureAnimation->SetPosition(originX, originY);
    }
    if (mClouds)
    {
        // The clouds take the grid rectangle directly, and their textures load only after the
        // settings are applied.
        mClouds->mRect = TCloudsRect{mGridX, mGridY, mGridWidth, mGridHeight};
        mClouds->ApplySettings();
        mClouds->LoadTextures();
    }
    if (mWater)
    {
        mWater->LoadTextures();
        if (mWater->GetWidth() > 0 && mWater->GetHeight() > 0)
            mWater->SetScaleXY(gridW / static_cast<float>(mWater->GetWidth()),
                               gridH / static_cast<float>(mWater->GetHeight()));
        mWater->SetPosition(originX, originY, 1);
        mWater->Activate(0, 0, 0);
    }
}

// The picture sequence is drawn in its own step before the cells, so the z 0 pass skips it to
// avoid drawing it twice.
bool MosaicLayoutMysteryLand_t::IsLayerDrawable(const DrawObject* drawable) const
{
    return drawable == mPictureAnimation;
}

// Layer order, back to front: z -1 background, water, clouds overlay, picture animation, cells, z
// 0 objects, the cells' over-layer, then hover marks. Entries at any other z are never drawn here.
// The clip is set to the layout at the start, set again after each clouds draw, and removed at the
// end.
void MosaicLayoutMysteryLand_t::DrawCells()
{
    if (!mVisible)
        return;
    ClipToLayout();
    for (TMysteryDrawable& entry : mBackground)
    {
        entry.drawable->Draw(mAlpha);
        if (entry.kind == TMysteryDrawable::kClouds)
            ClipToLayout();
    }
    if (mWater)
        mWater->Draw(mAlpha);
    if (mClouds)
    {
        // The clouds overlay draws at full alpha, whatever the layout's fade.
        mClouds->Draw(1.0f);
        ClipToLayout();
    }
    if (mPictureAnimation)
        mPictureAnimation->Draw(mAlpha);
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->Draw(mAlpha);
    for (TMysteryDrawable& entry : mObjects)
        if (entry.z == 0 && !IsLayerDrawable(entry.drawable.get()))
        {
            entry.drawable->Draw(mAlpha);
            if (entry.kind == TMysteryDrawable::kClouds)
                ClipToLayout();
        }
    for (auto& row : mGrid)
        for (MosaicItem_t* cell : row)
            cell->DrawOver(mAlpha);
    DrawHoverMarks();
    // Passing null removes the clip, so the rest of the frame is not cut to the layout.
    if (gRenderer && gRenderer->mRenderer)
        SDL_RenderSetClipRect(gRenderer->mRenderer, nullptr);
}

void MosaicLayoutMysteryLand_t::ClipToLayout()
{
    if (!gRenderer || !gRenderer->mRenderer)
        return;
    // Design points: SDL scales the clip by the render scale.
    const SDL_Rect clip{static_cast<int>(mX), static_cast<int>(mY), static_cast<int>(mW), static_cast<int>(mH)};
    SDL_RenderSetClipRect(gRenderer->mRenderer, &clip);
}

// Restarts each drawable in either layer whose tag equals the generator's id. Several drawables
// can share one id, and all of them restart.
void MosaicLayoutMysteryLand_t::OnEventGenerated(TEventGenerator& generator)
{
    for (auto* list : {&mObjects, &mBackground})
        for (TMysteryDrawable& entry : *list)
            if (entry.drawable->mTag == generator.mId)
                entry.drawable->Reset();
}
