#pragma once
// The picture-revealing puzzle: a mystery-land layout whose cells stay
// covered by their colour tiles while the player works; once the picture is
// solved every cover fades out over two seconds and uncovers the scene.
#include "graphics/IncValue.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MysteryMosaicItem.h"

class MosaicItemShowImage_t : public MysteryMosaicItem_t
{
public:
    MosaicItemShowImage_t();

    // Advances the cover fade (the cell's own fade stays where it is).
    void Update(float dt) override;
    void DrawOver(float alpha) override;
    void OnSolved() override;

    IncValue mCoverFade;
};

class MosaicLayoutShowImage_t : public MosaicLayoutMysteryLand_t
{
public:
    MosaicItem_t* CreateCell() override;
    // Painted cells keep a cover: the tile of their colour.
    void SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply) override;
};
