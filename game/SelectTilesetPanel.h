#pragma once
// The panel that slides open over the picture to choose the tile variant.
// It closes by itself half a second after the pointer leaves it, or after
// opening when the pointer never comes.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <vector>

class TMyImage;

class TSelectTilesetPanel
{
public:
    enum : int32_t
    {
        kOpening = 0,
        kClosing = 1,
        kAtRest = 2,
    };

    TSelectTilesetPanel();

    // Shows every tileset image, checked where its id is index.
    void Open(int32_t index);
    void Close(bool atOnce);
    void Update(float dt);
    void OnPointerMove(int32_t x, int32_t y);
    void Draw();
    bool IsInside(int32_t x, int32_t y) const;
    // A closed panel's images take no clicks.
    void HideImages();

    IncValue mFade;
    StaticImage mPicture;
    // The board's tileset images; not owned.
    std::vector<TMyImage*>* mImages = nullptr;
    int32_t mState = kAtRest;
    float mCloseCountdown = 0.0f;
    float mCloseDelay = 0.5f;
};
