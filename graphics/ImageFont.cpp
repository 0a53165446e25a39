/*
 * Measures and draws text with a font built from a shared, reference-counted description. Setters
 * only clear mUpToDate, and Prepare later rebuilds the active layers for the current point size,
 * scale and tags. Each line is laid out once into pen-relative glyphs and kept in the layout
 * cache. A kept line is then either drawn at once by DrawLine or written into the shared glyph
 * records, chained per draw order. Copies share the description and deep-copy the active layers.
 */
#include "graphics/ImageFont.h"

#include "app/DisplayMode.h"

#include <algorithm>

// Shared by every font: the records of the last line laid out without drawing, in layout order,
// and for each draw order the head and tail of a chain through them.
GlyphRecord gGlyphRecords[kMaxGlyphRecords];
GlyphRecord* gOrderHeads[kDrawOrderBuckets];
GlyphRecord* gOrderTails[kDrawOrderBuckets];

namespace {

// The comparison is exact; AddTag stores font tags upper-cased.
bool Contains(const std::vector<WString>& list, const WString& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Each byte channel becomes c x m / 255 + a, capped at 255, so mult 0xFFFFFFFF with add 0 leaves
// the colour as it is. Example: c 200, m 128, a 100 gives 25600 / 255 = 100, plus 100 = 200; with
// a 200 it caps at 255.
uint32_t MixColour(uint32_t colour, uint32_t mult, uint32_t add)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t c = colour >> shift & 0xFF;
        const uint32_t m = mult >> shift & 0xFF;
        const uint32_t a = add >> shift & 0xFF;
        out |= std::min<uint32_t>(255, m * c / 255 + a) << shift;
    }
    return out;
}

} // namespace

// This font holds the one reference the data starts with. If loading fails, RebuildActiveLayers
// returns at once, and the font keeps no layers yet is marked up to date.
ImageFont::ImageFont(const std::string& fileName) : mData(new FontData())
{
    mData->AddRef();
    mData->Load(fileName);
    mPointSize = mData->mDefaultPointSize;
    RebuildActiveLayers();
    mUpToDate = true;
}

// The layout cache, scratch line and layer paints are not listed, so they start empty. The copied
// active layers point into the shared data, which the added reference keeps alive.
ImageFont::ImageFont(const ImageFont& other)
    : TMyFont(other), mData(other.mData), mPointSize(other.mPointSize), mTags(other.mTags),
      mUpToDate(other.mUpToDate), mActiveLayers(other.mActiveLayers), mScale(other.mScale)
{
    mData->AddRef();
}

ImageFont::~ImageFont()
{
    // The active layers point into the data: they go first.
    mActiveLayers.clear();
    mData->Release();
}

TMyFont* ImageFont::Clone() const
{
    return new ImageFont(*this);
}

// This only marks the layers stale; the next measure or draw rebuilds them through Prepare.
void ImageFont::SetPointSize(int32_t size)
{
    mPointSize = size;
    mUpToDate = false;
}

void ImageFont::SetScale(float scale)
{
    mScale = scale;
    mUpToDate = false;
}

int32_t ImageFont::GetDefaultPointSize() const
{
    return mData->mDefaultPointSize;
}

bool ImageFont::HasTranslatedTag(const WString& tag) const
{
    return Contains(mTags, tag);
}

// Tags are upper-cased before comparing, so "bold" and "BOLD" are one tag. A tag already present
// returns false and leaves the layers marked up to date.
bool ImageFont::AddTag(const std::string& name)
{
    const WString tag = WStrToUpper(StrToWStr(name));
    if (HasTranslatedTag(tag))
        return false;
    mTags.push_back(tag);
    mUpToDate = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& name)
{
    const auto it = std::find(mTags.begin(), mTags.end(), WStrToUpper(StrToWStr(name)));
    if (it == mTags.end())
        return false;
    mTags.erase(it);
    mUpToDate = false;
    return true;
}

bool ImageFont::HasTag(const std::string& name) const
{
    return HasTranslatedTag(WStrToUpper(StrToWStr(name)));
}

// The name is looked up among the description's definitions; an unknown name gives an empty
// string.
WString ImageFont::GetDefine(const std::string& name) const
{
    const DataElement* value = mData->Dereference(StrToWStr(name));
    return value ? DescParserW::ToText(*value) : WString();
}

// Every measuring and drawing entry calls this first, so any number of setter calls costs one
// rebuild.
void ImageFont::Prepare()
{
    if (mUpToDate)
        return;
    RebuildActiveLayers();
    mUpToDate = true;
}

void ImageFont::RebuildActiveLayers()
{
    // An unloaded description leaves the current layers and metrics as they are.
    if (!mData->mLoaded)
        return;
    // The kept lines hold layer indices and rectangles of the old layers, so they must go with
    // them.
    mActiveLayers.clear();
    mLayouts.Clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    const int32_t p = mPointSize;
    const float s = mScale;
    for (const auto& owned : mData->mLayers)
    {
        const FontLayer& layer = *owned;
        // A mPointMax of -1 means no upper bound. Example: min 10 and max 20 accept point sizes 10
        // through 20.
        if (p < layer.mPointMin || (layer.mPointMax != -1 && p > layer.mPointMax))
            continue;
        // The layer takes part only if the font has every required tag and none of the excluded
        // ones.
        bool takesPart = true;
        for (const auto& tag : layer.mRequiredTags)
            takesPart = takesPart && Contains(mTags, tag);
        for (const auto& tag : layer.mExcludedTags)
            takesPart = takesPart && !Contains(mTags, tag);
        if (!takesPart)
            continue;

        const bool first = mActiveLayers.empty();
        ActiveFontLayer& active = mActiveLayers.emplace_back();
        active.mLayer = &layer;
        const int32_t l = layer.mPointSize;
        // A layer is unscaled only at scale 1 when it has no point size of its own or exactly the
        // font's. Example: layer size 12, font size 18, scale 1 gives mMul 18, mDiv 12 and mRatio
        // 1.5. Layer size 0 with scale 2 gives mMul 2, mDiv 1 and mRatio 2.
        active.mUnscaled = s == 1.0f && (l == 0 || l == p);
        if (!active.mUnscaled)
        {
            active.mDiv = l != 0 ? float(l) : 1.0f;
            active.mMul = l != 0 ? float(p) * s : s;
        }
        active.mRatio = l != 0 ? float(p) / float(l) * s : s;

        // runningX lays scaled rectangles side by side across every page in code order. Example:
        // widths 10 and 7 at 18/12 give x 0 with width 15, then x 15 with width 10.
        double runningX = 0;
        for (int page = 0; page < kFontPageCount; ++page)
        {
            if (!layer.mPages[page])
                continue;
            active.mRects[page] = std::make_unique<GlyphRect[]>(kFontPageSize);
            for (int i = 0; i < kFontPageSize; ++i)
            {
                const CharData& d = layer.mPages[page][i];
                GlyphRect& r = active.mRects[page][i];
                if (active.mUnscaled)
                {
                    r = {d.mImageX, d.mImageY, d.mImageWidth, d.mImageHeight};
                    continue;
                }
                // A scaled layer has sizes for layout but no texture to draw from.
                r = {ClampToInt32(runningX), 0, active.Scale(d.mImageWidth), active.Scale(d.mImageHeight)};
                runningX += r.width;
            }
        }
        if (active.mUnscaled)
            active.mTexture = layer.mImage;

        const int32_t ascent = active.Scale(layer.mAscent);
        const int32_t padding = active.Scale(layer.mAscentPadding);
        const int32_t offset = active.Scale(layer.mLineSpacingOffset);
        mAscent = std::max(mAscent, ascent);
        mHeight = std::max(mHeight, active.Scale(layer.mExtent));
        // Ascent and height take the largest value over the layers and start at 0. Padding takes
        // the smallest and line spacing offset the largest, both seeded by the first layer so the
        // starting 0 does not decide them.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? offset : std::max(mLineSpacingOffset, offset);
    }
}

// Each active layer that has the character offers its scaled advance. After a previous character
// it also adds the layer spacing plus the previous character's kerning toward c, scaled as one
// value; the widest offer wins, and a character in no layer measures 0. Example: advance 10,
// spacing 1, kerning -3 at 3/2 gives 15 + (-3) = 12.
int32_t ImageFont::MeasureTranslated(char16_t c, char16_t previous) const
{
    int32_t best = 0;
    for (const ActiveFontLayer& active : mActiveLayers)
    {
        const FontLayer& layer = *active.mLayer;
        const CharData* d = layer.Find(c);
        if (!d)
            continue;
        int64_t width = active.Scale(d->mAdvance);
        if (previous != 0)
        {
            const CharData* p = layer.Find(previous);
            width += active.Scale(int64_t(layer.mSpacing) + (p ? p->Kerning(c) : 0));
        }
        best = std::max(best, ClampToInt32(double(width)));
    }
    return best;
}

int32_t ImageFont::GetCharWidthKerned(char16_t c, char16_t previous)
{
    Prepare();
    // Both codes go through the character map when below 256 and stay as they are otherwise.
    return MeasureTranslated(mData->Translate(c), mData->Translate(previous));
}

int32_t ImageFont::GetKernedCharWidth8(char16_t c, char16_t previous)
{
    Prepare();
    // Only the low byte of each code is used, through the character map.
    return MeasureTranslated(mData->Translate8(c), mData->Translate8(previous));
}

int32_t ImageFont::GetCharWidth(char16_t c)
{
    return GetCharWidthKerned(c, 0);
}

int32_t ImageFont::GetCharWidth8NoKern(char16_t c)
{
    return GetKernedCharWidth8(c, 0);
}

// Widths are summed in 64 bits and clamped once at the end. The untranslated character becomes
// previous and is translated again on the next step.
int32_t ImageFont::SumWidths(std::u16string_view text, bool eightBit)
{
    Prepare();
    int64_t width = 0;
    char16_t previous = 0;
    for (const char16_t c : text)
    {
        width += eightBit ? MeasureTranslated(mData->Translate8(c), mData->Translate8(previous))
                          : MeasureTranslated(mData->Translate(c), mData->Translate(previous));
        previous = c;
    }
    return ClampToInt32(double(width));
}

int32_t ImageFont::GetStringWidth(std::u16string_view text)
{
    return SumWidths(text, false);
}

int32_t ImageFont::GetStringWidth8(std::u16string_view text)
{
    return SumWidths(text, true);
}

void ImageFont::DrawString(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                           bool draw)
{
    DrawStringEx(x, y, text, colour, rect, nullptr, nullptr, draw);
}

void ImageFont::DrawString8(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t* rect,
                            bool draw)
{
    DrawString8Ex(x, y, text, colour, rect, nullptr, nullptr, draw);
}

void ImageFont::DrawStringEx(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t*,
                             std::vector<GlyphBox>* glyphs, int32_t* width, bool draw)
{
    Layout(x, y, text, colour, glyphs, width, draw, false);
}

void ImageFont::DrawString8Ex(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t*,
                              std::vector<GlyphBox>* glyphs, int32_t* width, bool draw)
{
    Layout(x, y, text, colour, glyphs, width, draw, true);
}

void ImageFont::LayOutLine(std::u16string_view text, bool eightBit, LaidOutLine& line) const
{
    auto translate = [&](char16_t c) { return eightBit ? mData->Translate8(c) : mData->Translate(c); };
    // Positions are relative to the pen start: a kept line can be drawn anywhere.
    int64_t pen = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = translate(text[i]);
        // The spacing and kerning of a pair go before its second character,
        // as measuring counts them: a last character without a glyph then
        // adds nothing, and one without a glyph inside the text keeps one
        // spacing at its place.
        const char16_t previous = i > 0 ? translate(text[i - 1]) : 0;
        int64_t newPen = pen;
        // Every active layer that has the character adds one glyph. The pen moves by the largest
        // advance plus gap among them, so stacked layers of one character advance it once.
        for (size_t layerIndex = 0; layerIndex < mActiveLayers.size(); ++layerIndex)
        {
            const ActiveFontLayer& active = mActiveLayers[layerIndex];
            const FontLayer& layer = *active.mLayer;
            const CharData* d = layer.Find(c);
            if (!d)
                continue;
            const CharData* p = previous != 0 ? layer.Find(previous) : nullptr;
            const int64_t kerning = previous != 0 ? int64_t(layer.mSpacing) + (p ? p->Kerning(c) : 0) : 0;
            const float r = active.mRatio;
            int64_t dx = 0;
            int64_t dy = 0;
            int64_t advance = 0;
            int64_t gap = 0;
            // At ratio 1 the values stay exact integers; otherwise the gap, the offsets, the
            // ascent and the advance are each scaled and truncated. Example: ratio 1.5 with ascent
            // 12 and glyph offset y 2 gives dy -15, and advance 7 gives 10.
            if (r == 1.0f)
            {
                gap = kerning;
                dx = pen + gap + d->mOffsetX + layer.mOffsetX;
                // The ascent is subtracted, so the glyph's top sits ascent above y, moved by the
                // glyph and layer offsets.
                dy = int64_t(d->mOffsetY) + layer.mOffsetY - layer.mAscent;
                advance = d->mAdvance;
            }
            else
            {
                gap = ClampToInt32(float(kerning) * r);
                dx = pen + gap + ClampToInt32((float(d->mOffsetX) + float(layer.mOffsetX)) * r);
                dy = -int64_t(ClampToInt32((float(layer.mAscent) - float(d->mOffsetY) - float(layer.mOffsetY)) * r));
                advance = ClampToInt32(float(d->mAdvance) * r);
            }
            // FillSharedRecords writes one shared record per glyph by index, so the line holds at
            // most kMaxGlyphRecords glyphs. Once it is full no glyph is added, and the pen stops
            // moving for the rest of the line.
            if (line.glyphs.size() == size_t(kMaxGlyphRecords))
                break;
            LaidOutGlyph& glyph = line.glyphs.emplace_back();
            glyph.dx = dx;
            glyph.dy = dy;
            glyph.source = active.RectOf(c);
            glyph.layer = uint32_t(layerIndex);
            // The order is the glyph's order plus the layer's base order, shifted by 128 and
            // clamped to 0..255. Example: order -2 with base 1 gives 127, and order 200 gives 255.
            glyph.order = uint8_t(std::clamp<int64_t>(int64_t(d->mOrder) + layer.mBaseOrder + 128, 0, 255));
            newPen = std::max(newPen, pen + advance + gap);
        }
        pen = newPen;
    }
    line.width = pen;
    line.SortForDrawing();
}

// Records are written from index 0 and each one is appended to the chain of its draw order; Layout
// empties the chains first, so they hold only this line. Each record points at the active layer's
// texture reference, which stays valid only until the active layers are rebuilt.
void ImageFont::FillSharedRecords(const LaidOutLine& line, int32_t x, int32_t y, uint32_t colour) const
{
    for (size_t i = 0; i < line.glyphs.size(); ++i)
    {
        const LaidOutGlyph& glyph = line.glyphs[i];
        const ActiveFontLayer& active = mActiveLayers[glyph.layer];
        GlyphRecord& record = gGlyphRecords[i];
        record.texture = &active.mTexture;
        record.x = ClampToInt32(double(x + glyph.dx));
        record.y = ClampToInt32(double(y + glyph.dy));
        record.source = glyph.source;
        record.colour = MixColour(colour, active.mLayer->mColorMult, active.mLayer->mColorAdd);
        record.next = nullptr;
        if (gOrderTails[glyph.order])
            gOrderTails[glyph.order]->next = &record;
        else
            gOrderHeads[glyph.order] = &record;
        gOrderTails[glyph.order] = &record;
    }
}

void ImageFont::DrawLine(const LaidOutLine& line, int32_t x, int32_t y, uint32_t colour)
{
    // Texture and colour are per layer: worked out once per line, not per glyph.
    mLayerPaint.resize(mActiveLayers.size());
    for (size_t i = 0; i < mActiveLayers.size(); ++i)
    {
        const ActiveFontLayer& active = mActiveLayers[i];
        LayerPaint& paint = mLayerPaint[i];
        paint.texture = active.mTexture.Get();
        // A texture of width 0 counts as absent, so its glyphs are skipped like those of a scaled
        // layer.
        if (paint.texture && paint.texture->GetWidth() == 0)
            paint.texture = nullptr;
        const uint32_t rgba = MixColour(colour, active.mLayer->mColorMult, active.mLayer->mColorAdd);
        // The mixed colour is read as ARGB: alpha from the top byte, then red, green and blue.
        paint.red = (rgba >> 16 & 0xFF) / 255.0f;
        paint.green = (rgba >> 8 & 0xFF) / 255.0f;
        paint.blue = (rgba & 0xFF) / 255.0f;
        paint.alpha = (rgba >> 24) / 255.0f;
    }
    // An untransformed, unpivoted copy of each glyph's rectangle, the screen's
    // letterbox offset added, as any image at that place draws.
    DrawParams params(0.0f, 0.0f, 1.0f, 1.0f, 0);
    // drawOrder draws lower orders first and keeps layout order within one order.
    for (const uint16_t index : line.drawOrder)
    {
        const LaidOutGlyph& glyph = line.glyphs[index];
        const LayerPaint& paint = mLayerPaint[glyph.layer];
        if (!paint.texture)
            continue;
        params.SetColour(paint.red, paint.green, paint.blue);
        params.mAlpha = paint.alpha;
        const GlyphRect& s = glyph.source;
        params.SetSourceRect(float(s.x), float(s.y), float(s.width), float(s.height));
        params.mMatrix.SetTranslation(float(ClampToInt32(double(x + glyph.dx))) + float(offsetx),
                                      float(ClampToInt32(double(y + glyph.dy))) + float(offsety));
        paint.texture->Draw(params);
    }
}

void ImageFont::Layout(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, std::vector<GlyphBox>* glyphs,
                       int32_t* width, bool draw, bool eightBit)
{
    // Only a measuring call empties the shared chains, which FillSharedRecords refills below; a
    // drawing call leaves them untouched.
    if (!draw)
    {
        std::fill(std::begin(gOrderHeads), std::end(gOrderHeads), nullptr);
        std::fill(std::begin(gOrderTails), std::end(gOrderTails), nullptr);
    }
    if (glyphs)
        glyphs->clear();
    // An unloaded font reports no glyphs and width 0, and draws nothing.
    if (!mData->mLoaded)
    {
        if (width)
            *width = 0;
        return;
    }
    Prepare();

    // Drawn lines are kept; a line only measured is laid out aside, so that
    // measuring many strings does not push out the lines drawn every frame.
    const uint64_t hash = FontLayoutCache::Hash(text, eightBit);
    // A measuring call also uses a kept line when one matches.
    const LaidOutLine* line = mLayouts.Find(text, eightBit, hash);
    if (!line)
    {
        LaidOutLine& fresh = draw ? mLayouts.Replace(text, eightBit, hash) : mScratchLine;
        // Replace clears a kept way itself; the scratch line's glyphs are cleared here, and
        // LayOutLine overwrites its draw order and width.
        if (!draw)
            fresh.glyphs.clear();
        LayOutLine(text, eightBit, fresh);
        line = &fresh;
    }

    // The boxes come in layout order, each at the glyph's absolute position with its source size.
    if (glyphs)
        for (const LaidOutGlyph& g : line->glyphs)
            glyphs->push_back({ClampToInt32(double(x + g.dx)), ClampToInt32(double(y + g.dy)), g.source.width,
                               g.source.height});
    if (width)
        *width = ClampToInt32(double(line->width));
    if (draw)
        DrawLine(*line, x, y, colour);
    else
        FillSharedRecords(*line, x, y, colour);
}
