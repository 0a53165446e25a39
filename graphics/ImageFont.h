#pragma once
// The bitmap font: measures and draws UTF-16 text with the layers of a font
// description, at a point size, a scale and a set of tags. Drawing lays out
// every glyph of every active layer first, sorts them into 256 draw-order
// buckets and then draws bucket by bucket, so a shadow layer with a lower
// order lies under every main glyph of the string. A drawn line's layout is
// kept until the size, scale or tags change: widgets draw the same text every
// frame, at any place and in any colour.
#include "graphics/FontData.h"
#include "graphics/FontLayer.h"
#include "graphics/FontLayoutCache.h"
#include "graphics/MyFont.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where one glyph was laid out: top-left corner and size.
struct GlyphBox
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One glyph waiting to be drawn.
struct GlyphRecord
{
    // The active layer's handle, alive for the whole drawing call.
    const TTextureRef* texture = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    GlyphRect source;
    uint32_t colour = 0;
    GlyphRecord* next = nullptr;
};

constexpr int kMaxGlyphRecords = 4096;
constexpr int kDrawOrderBuckets = 256;

// Filled by every call that lays out without drawing (the glyphs in draw
// order, bucket by bucket); shared, so such calls must not nest.
extern GlyphRecord gGlyphRecords[kMaxGlyphRecords];
extern GlyphRecord* gOrderHeads[kDrawOrderBuckets];
extern GlyphRecord* gOrderTails[kDrawOrderBuckets];

class ImageFont : public TMyFont
{
public:
    // Reads the description file; a description that fails leaves a font
    // that measures 0 and draws nothing.
    explicit ImageFont(const std::string& fileName);
    // Shares the font data; copies the tags and the active layers.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int32_t GetStringWidth8(std::u16string_view text) override;
    int32_t GetStringWidth(std::u16string_view text) override;
    int32_t GetCharWidth(char16_t c) override;
    int32_t GetCharWidthKerned(char16_t c, char16_t previous) override;
    TMyFont* Clone() const override;

    virtual void RebuildActiveLayers();
    // x, y: the pen start on the baseline. colour is 0xAARRGGBB. rect is not
    // read. glyphs and width may be null; with draw false only the layout
    // (glyph list and width) is made.
    virtual void DrawString8Ex(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                               std::vector<GlyphBox>* glyphs, int32_t* width, bool draw);
    virtual void DrawStringEx(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                              std::vector<GlyphBox>* glyphs, int32_t* width, bool draw);
    virtual int32_t GetCharWidth8NoKern(char16_t c);
    // The kerned 8-bit width. TMyFont::GetCharWidth8Kerned, a slot of its own,
    // keeps measuring the character alone.
    virtual int32_t GetKernedCharWidth8(char16_t c, char16_t previous);
    virtual void DrawString8(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                             bool draw);
    virtual void DrawString(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                            bool draw);
    virtual void SetPointSize(int32_t size);
    virtual int32_t GetPointSize() const { return mPointSize; }
    virtual void SetScale(float scale);
    virtual int32_t GetDefaultPointSize() const;
    virtual bool AddTag(const std::string& name);
    virtual bool RemoveTag(const std::string& name);
    virtual bool HasTag(const std::string& name) const;
    // A variable of the description as text; "" when unknown.
    virtual WString GetDefine(const std::string& name) const;
    // Rebuilds the active layers when the size, scale or tags changed.
    virtual void Prepare();

    FontData* mData = nullptr;
    int32_t mPointSize = 0;
    std::vector<WString> mTags;
    bool mUpToDate = false;
    std::vector<ActiveFontLayer> mActiveLayers;
    float mScale = 1.0f;

private:
    int32_t MeasureTranslated(char16_t c, char16_t previous) const;
    int32_t SumWidths(std::u16string_view text, bool eightBit);
    void Layout(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, std::vector<GlyphBox>* glyphs,
                int32_t* width, bool draw, bool eightBit);
    void LayOutLine(std::u16string_view text, bool eightBit, LaidOutLine& line) const;
    void FillSharedRecords(const LaidOutLine& line, int32_t x, int32_t y, uint32_t colour) const;
    void DrawLine(const LaidOutLine& line, int32_t x, int32_t y, uint32_t colour);
    bool HasTranslatedTag(const WString& tag) const;

    struct LayerPaint
    {
        TTexture* texture = nullptr;
        float red = 1.0f;
        float green = 1.0f;
        float blue = 1.0f;
        float alpha = 1.0f;
    };
    FontLayoutCache mLayouts;
    LaidOutLine mScratchLine;
    std::vector<LayerPaint> mLayerPaint;
};
