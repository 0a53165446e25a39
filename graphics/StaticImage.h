#pragma once
// The drawable that shows one texture: its name and handle, and a DrawParams
// record rebuilt from the DrawObject fields before every draw.
#include "graphics/CountedRef.h"
#include "graphics/DrawObject.h"
#include "graphics/DrawParams.h"
#include "graphics/Texture.h"

#include <cstdint>
#include <string>

class StaticImage : public DrawObject
{
public:
    StaticImage();
    // Copies the DrawObject part, the flags, the name and the parameters, and
    // shares the texture.
    StaticImage(const StaticImage& other);
    StaticImage& operator=(const StaticImage& other);
    ~StaticImage() override;

    // Draws only with a texture of non-zero width and while visible.
    void Draw(float parentAlpha) override;
    // The third argument (non-zero) makes the position the image's centre.
    void SetPosition(float x, float y, int32_t centred = 0) override;
    float GetX() const override;
    float GetY() const override;
    void SetScale(float s) override;
    void SetScaleXY(float sx, float sy) override;
    // The source width when above 0, else the texture's; the scale is not applied.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    float GetAngle() const override;

    // Releases the current texture, then (for a non-empty name) takes the
    // colour + mask pair of that name, else the single image.
    void SetImage(const std::string& name);
    // SetImage with the texture loader's switches set for this one load: an
    // alpha map (for hit tests) and a colour copy (for picking) or not. The
    // switches are back at their defaults afterwards.
    void SetImageWithCopies(const std::string& name, bool alphaMap, bool colourCopy);
    void ReleaseTexture();
    void CopyTexture(const StaticImage& other);
    TCountedRef<TTexture> GetTextureHandle() const;
    // Installs a texture handle made elsewhere (a blank or generated texture).
    void SetTextureHandle(const TCountedRef<TTexture>& texture);
    TTexture* GetTexture() const { return mTextureRef.Get(); }

    // Matrix, angle, translation and pivot from the DrawObject fields.
    void RebuildTransform();
    // The parameters RebuildTransform would store now, leaving the image as it is.
    DrawParams TransformedParams() const;
    bool IsOpaqueAt(int32_t x, int32_t y, int32_t threshold) const;
    // Alpha 63 or more at the point counts as a hit; a scale of 0 never hits.
    bool HitTest(int32_t x, int32_t y) const;
    // Whether the picture, where Draw puts it, covers the design pixel (x, y)
    // with a texel of at least that alpha: the point is taken back through
    // the drawn position (centred or by a pivot), rotation, scale, source
    // rectangle and flips. False while hidden, without a texture and at a
    // scale of 0; a fade of the image's own alpha does not count.
    bool HitsDrawnPixel(int32_t x, int32_t y, int32_t threshold = 63) const;

    bool mCentred = false;
    std::string mImageName;
    TCountedRef<TTexture> mTextureRef;
    DrawParams mParams{0.0f, 0.0f, 1.0f, 1.0f, 0};
    bool mDirty = true;
    bool mCustomCentre = false;
};
