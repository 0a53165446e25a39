#pragma once
// The mystery-land puzzle: the plain puzzle's rules over a scene that the
// cells uncover. The layout file adds "object" drawables (z -1 behind the
// picture, z 0 drawn over the picture pieces, any other z updated only),
// "gener" event generators that restart drawables by event id, and
// "effector" animators bound to the scene objects by name.
#include "graphics/EventGenerator.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MysteryMosaicItem.h"

#include <memory>
#include <vector>

class DrawObject;
class StaticImage;
class TCadrImage2;
class TCloudsObject;
class TEffector;
class TMorphingObject;
class TObject;

// One drawable of the scene with its layer.
struct TMysteryDrawable
{
    enum Kind : int32_t
    {
        kImage = 0,
        kStrip,
        kSequence,
        kObject,
        kMover,
        kClouds,
        kParticles,
    };
    std::unique_ptr<DrawObject> drawable;
    int32_t kind = kImage;
    int32_t z = 0;
    // The scene object behind the drawable, or none.
    TObject* object = nullptr;
};

class MosaicLayoutMysteryLand_t : public MosaicLayout_t, public TEventGeneratorListener
{
public:
    MosaicLayoutMysteryLand_t();
    ~MosaicLayoutMysteryLand_t() override;

    bool Update(float dt) override;
    void Start() override;
    void DrawCells() override;
    MosaicItem_t* CreateCell() override;
    void SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply) override;
    void ResetPlayState() override;
    void ReadVariantData(const TXmlElement* root) override;
    void OnLoaded() override;
    void OnEventGenerated(TEventGenerator& generator) override;

    std::vector<TMysteryDrawable> mObjects;
    std::vector<TMysteryDrawable> mBackground;
    // Into mObjects: the first entry when it is an image sequence.
    TCadrImage2* mPictureAnimation = nullptr;
    // The later "cloud" element wins; laid over the grid once it is placed.
    std::unique_ptr<TCloudsObject> mClouds;
    // The later "hiddenwater" element wins; stretched over the grid.
    std::unique_ptr<TMorphingObject> mWater;
    std::vector<std::unique_ptr<TEventGenerator>> mGenerators;
    std::vector<std::unique_ptr<TEffector>> mEffectors;
    // The picture the cells show (in mObjects), or none.
    StaticImage* mPicture = nullptr;

protected:
    // The scene of the previous level goes; the effectors stay until the next read.
    void DeleteScene();
    // The last tile of the value's group, else entry 0.
    size_t CoverTileIndex(int32_t value) const;
    void ReadSceneObjects(const TXmlElement* root);
    void ReadGenerators(const TXmlElement* root);
    void ReadEffectors(const TXmlElement* root);
    void AttachEffectors();
    // The drawables the cell pass leaves to this layout's own layers.
    virtual bool IsLayerDrawable(const DrawObject* drawable) const;
    // The pass is clipped to the layout; a clouds object clears the clip
    // after its own drawing, so the pass sets it again.
    void ClipToLayout();
};
