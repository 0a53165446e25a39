#pragma once
// One pointer shape read from "cursors.xml": a drawn cursor (an image,
// possibly an animated strip, drawn at the pointer after everything else) or,
// as TSystemGameCursor, an operating-system cursor made from the image.
#include "app/Xml.h"
#include "graphics/StaticImage.h"

#include <cstdint>

struct SDL_Cursor;
#include <string>

struct TIntRectF
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    bool operator==(const TIntRectF&) const = default;
};

class TGameCursor
{
public:
    TGameCursor() = default;
    TGameCursor(const TGameCursor&) = delete;
    TGameCursor& operator=(const TGameCursor&) = delete;
    virtual ~TGameCursor() = default;

    virtual void LoadImage();
    // At most one frame per call; speed 0 advances on every update.
    virtual void Update(float dt);
    // Back to frame 0.
    virtual void Activate();
    // Puts the hotspot pixel on the pointer.
    virtual void Draw(int32_t pointerX, int32_t pointerY);
    // The image centred on the point.
    virtual void DrawAt(int32_t x, int32_t y);

    // The attributes of one "cursor" element.
    void ReadElement(const TXmlElement* element);
    // Frame n in image pixels (see the frame layout in the .cpp).
    TIntRectF GetFrameRect(int32_t n) const;
    // Frames that fit the image (1 when the layout gives none).
    int32_t FrameCount() const;
    bool IsSystem() const { return mSystem; }

    std::string mName;
    std::string mFileName;
    int32_t mRectX = 0;
    int32_t mRectY = 0;
    int32_t mRectW = 0;
    int32_t mRectH = 0;
    // An element without a readable hotspot points with the top-left pixel.
    int32_t mHotspotX = 0;
    int32_t mHotspotY = 0;
    int32_t mFrames = 1;
    float mSpeed = 0.0f;
    bool mSystem = false;
    float mFrameTime = 0.0f;
    int32_t mFrame = 0;
    StaticImage mImage;

protected:
    void ShowFrame();
};

class TSystemGameCursor : public TGameCursor
{
public:
    TSystemGameCursor() { mSystem = true; }
    ~TSystemGameCursor() override;
    void Update(float dt) override { (void)dt; }
    // Installs the image as the operating-system cursor with the hotspot.
    // The platform cursor is made on the first activation and kept, so
    // hovering back and forth neither reads the file again nor piles up
    // cursors.
    void Activate() override;
    void Draw(int32_t pointerX, int32_t pointerY) override { (void)pointerX, (void)pointerY; }

    SDL_Cursor* mPlatformCursor = nullptr;
};
