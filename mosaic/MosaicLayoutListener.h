/*
 * Declares every callback a puzzle layout can send to its listener: picture and layout completion,
 * cells painted, opened, touched or wrong, mistake and applied counts, reward cells, the active
 * layout changing and secrets closing. Each callback does nothing by default.
 */
#pragma once
// What the board hears from a puzzle layout; every report is optional.
class MosaicItem_t;
class MosaicLayout_t;

class MosaicLayoutListener
{
public:
    virtual ~MosaicLayoutListener() = default;
    virtual void OnPictureComplete(MosaicLayout_t*) {}
    virtual void OnLayoutSolved(MosaicLayout_t*) {}
    virtual void OnCellPaint(MosaicItem_t*) {}
    virtual void OnCellOpened(MosaicItem_t*) {}
    virtual void OnCellMistake(MosaicItem_t*) {}
    virtual void OnMistakes(int) {}
    virtual void OnCellTouched(MosaicItem_t*) {}
    virtual void OnCellsApplied(int) {}
    virtual void OnRewardCellOpened(MosaicItem_t*) {}
    virtual void OnActiveLayoutChanged(MosaicLayout_t*) {}
    virtual void OnSecretClosed(MosaicLayout_t*) {}
};
