#pragma once
// The colour-mixing puzzle: every cell first shows one of the two component
// colours of its own colour; painting with the target colour opens a cell
// only where its shown component, mixed with the fixed mixing colour, gives
// the cell's colour. Tile "type" numbers are bit masks of primary colours:
// two tiles mix to a third when the OR of their types is the third's type.
#include "mosaic/MosaicLayout.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class MosaicLayoutChangeColor_t : public MosaicLayout_t
{
public:
    MosaicLayoutChangeColor_t();
    ~MosaicLayoutChangeColor_t() override;

    bool OnMouseUp(const TObjectEvent& event) override;
    bool FindHintCells(std::vector<MosaicItem_t*>& out) override;
    void ReadVariantData(const TXmlElement* root) override;
    void OnLoaded() override;
    void UpdateCompletedLines(bool refresh) override;

    // The type of tile entry k; 0 for an entry the tileset lacks.
    int32_t TileType(int32_t k) const;
    // The first pair of (4, 5), (4, 6), (5, 6) whose types mix to colour
    // value c's type; (0, 0) when none does.
    std::pair<int32_t, int32_t> FindMix(int32_t c) const;
    // The start component of a cell for colour value c; 0 outside the maps.
    int32_t StartComponent(int32_t c, int32_t row, int32_t column) const;

    // One grid per colour value 1..6: rows of tile indexes, one per cell.
    std::array<std::vector<std::vector<int32_t>>, kMosaicMaxColors> mStartMaps;
    // The mixing colour is tile entry mMixIndex + 3.
    int32_t mMixIndex = 1;
    int32_t mOpenedCount = 0;
    // The "init" rows as read; the maps are made once the tiles are known.
    std::vector<std::string> mInitLines;

protected:
    void BuildStartMaps();
};
