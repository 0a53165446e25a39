#pragma once
// An image drawn inside a clip rectangle in renderer coordinates; all zero
// means no clip.
#include "graphics/StaticImage.h"

class TClippingImage : public StaticImage
{
public:
    TClippingImage() = default;
    ~TClippingImage() override;

    // Sets the clip rectangle (when any value is not 0), draws through the
    // virtual Draw with parent alpha 1, and leaves the renderer unclipped.
    void DrawClipped();

    int32_t mClipX = 0;
    int32_t mClipY = 0;
    int32_t mClipW = 0;
    int32_t mClipH = 0;
};
