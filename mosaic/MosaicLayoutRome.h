#pragma once
// The puzzle layout whose clue numbers are Roman numerals from one strip;
// hovering one shows its value in digits. Everything else is the plain layout.
#include "mosaic/MosaicLayout.h"

class TMosaicNumberRomeItem : public TMosaicNumberItem
{
public:
    TMosaicNumberRomeItem(MosaicRun_t* run, StaticImage* romanStrip, TSimpleTextImage* label,
                          const TMosaicLayoutInfo& look, int32_t x, int32_t y, int32_t width, int32_t height);
    void Draw(float alpha) override;

    StaticImage* mRomanStrip = nullptr;
};

class MosaicLayoutRome_t : public MosaicLayout_t
{
public:
    ~MosaicLayoutRome_t() override;
    void CreateNumberItems() override;

    StaticImage mRomanStrip;
};
