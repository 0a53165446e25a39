/*
 * Cells of the picture-revealing layout carry a cover fade that starts fully opaque and drops to
 * zero once OnSolved runs. Update advances the fade, and DrawOver scales the cover's alpha by it.
 * SetCellValue picks each painted cell's cover from the tileset by colour.
 */
#include "mosaic/MosaicLayoutShowImage.h"

#include "mosaic/Tileset.h"

MosaicItemShowImage_t::MosaicItemShowImage_t()
{
    // Starts at 1 so covers show fully until the picture is solved.
    mCoverFade.Set(1.0f, 1.0f, 0.0f, false);
    mCoverFade.SetValue(1.0f);
}

void MosaicItemShowImage_t::Update(float dt)
{
    mCoverFade.Update(dt);
}

void MosaicItemShowImage_t::DrawOver(float alpha)
{
    if (!mCover)
        return;
    mCover->SetPosition(static_cast<float>(mX), static_cast<float>(mY));
    mCover->Draw(alpha * mCoverFade.mCurrent);
}

void MosaicItemShowImage_t::OnSolved()
{
    // Fades the covers out over two seconds.
    mCoverFade.Set(1.0f, 0.0f, 2.0f, true);
}

MosaicItem_t* MosaicLayoutShowImage_t::CreateCell()
{
    return new MosaicItemShowImage_t();
}

void MosaicLayoutShowImage_t::SetCellValue(MosaicItem_t* cell, MosaicBrush_t brush, bool apply)
{
    if (!cell)
        return;
    cell->mValue = brush.value;
    // Cells of other types only get the value and, when apply is set, the brush.
    auto* shown = dynamic_cast<MysteryMosaicItem_t*>(cell);
    const std::vector<TTileInfo*>* tiles = GetTiles();
    // The cover is cleared first, so a value without a matching tile leaves the cell uncovered.
    if (shown)
        shown->mCover = nullptr;
    if (shown && tiles && !tiles->empty())
    {
        // Positive values index the tile list directly; 0 and negative values go through
        // CoverTileIndex.
        const size_t index = brush.value >= 1 ? static_cast<size_t>(brush.value) : CoverTileIndex(brush.value);
        // A colour past the tile list keeps the cell uncovered.
        if (index < tiles->size())
        {
            cell->mTileIndex = static_cast<int32_t>(index);
            shown->mCover = &(*tiles)[index]->mImage;
            shown->mCover->SetPosition(static_cast<float>(cell->mX), static_cast<float>(cell->mY));
        }
    }
    if (apply)
        ApplyBrush(cell, brush);
}
