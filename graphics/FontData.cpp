/*
 * Parses a font description made of commands. Each command's tokens arrive as a ListDataElement.
 * Execute matches the upper-cased first token against kCommands and hands the rest to a Do*
 * handler, which fills named variables, layers, images and per-character data. Handlers gather
 * problems in a Flags record that Finish turns into a message. Error appends to mErrors and
 * returns false. Shared budgets in mTags, mCharPages and mKerningBytes cap tags, character pages
 * and kerning data across all layers of one FontData.
 */
#include "graphics/FontData.h"

#include "app/Log.h"
#include "graphics/ColorARGB.h"
#include "graphics/TextureCache.h"

#include <cmath>

// type marks a token of the wrong kind or a bad value; size marks parallel lists of different
// lengths. Handlers keep reading the remaining tokens after one is set, and Finish reports type
// before size.
struct FontData::Flags
{
    bool type = false;
    bool size = false;
};

namespace {

enum class Command
{
    Define,
    CreateHorzSpanRectList,
    SetDefaultPointSize,
    SetCharMap,
    CreateLayer,
    CreateLayerFrom,
    LayerRequireTags,
    LayerExcludeTags,
    LayerPointRange,
    LayerSetPointSize,
    LayerSetImage,
    LayerSetDrawMode,
    LayerSetColorMult,
    LayerSetColorAdd,
    LayerSetAscent,
    LayerSetAscentPadding,
    LayerSetLineSpacingOffset,
    LayerSetOffset,
    LayerSetCharWidths,
    LayerSetSpacing,
    LayerSetImageMap,
    LayerSetCharOffsets,
    LayerSetKerningPairs,
    LayerSetBaseOrder,
    LayerSetCharOrders,
};

// tokens counts the command name itself, so DEFINE with 3 takes two arguments and Dispatch rejects
// any other count.
struct CommandInfo
{
    const char16_t* name;
    Command command;
    size_t tokens;
};

// Upper-cased names, matched in this order.
const CommandInfo kCommands[] = {
    {u"DEFINE", Command::Define, 3},
    {u"CREATEHORZSPANRECTLIST", Command::CreateHorzSpanRectList, 4},
    {u"SETDEFAULTPOINTSIZE", Command::SetDefaultPointSize, 2},
    {u"SETCHARMAP", Command::SetCharMap, 3},
    {u"CREATELAYER", Command::CreateLayer, 2},
    {u"CREATELAYERFROM", Command::CreateLayerFrom, 3},
    {u"LAYERREQUIRETAGS", Command::LayerRequireTags, 3},
    {u"LAYEREXCLUDETAGS", Command::LayerExcludeTags, 3},
    {u"LAYERPOINTRANGE", Command::LayerPointRange, 4},
    {u"LAYERSETPOINTSIZE", Command::LayerSetPointSize, 3},
    {u"LAYERSETIMAGE", Command::LayerSetImage, 3},
    {u"LAYERSETDRAWMODE", Command::LayerSetDrawMode, 3},
    {u"LAYERSETCOLORMULT", Command::LayerSetColorMult, 3},
    {u"LAYERSETCOLORADD", Command::LayerSetColorAdd, 3},
    {u"LAYERSETASCENT", Command::LayerSetAscent, 3},
    {u"LAYERSETASCENTPADDING", Command::LayerSetAscentPadding, 3},
    {u"LAYERSETLINESPACINGOFFSET", Command::LayerSetLineSpacingOffset, 3},
    {u"LAYERSETOFFSET", Command::LayerSetOffset, 3},
    {u"LAYERSETCHARWIDTHS", Command::LayerSetCharWidths, 4},
    {u"LAYERSETSPACING", Command::LayerSetSpacing, 3},
    {u"LAYERSETIMAGEMAP", Command::LayerSetImageMap, 4},
    {u"LAYERSETCHAROFFSETS", Command::LayerSetCharOffsets, 4},
    {u"LAYERSETKERNINGPAIRS", Command::LayerSetKerningPairs, 4},
    {u"LAYERSETBASEORDER", Command::LayerSetBaseOrder, 3},
    {u"LAYERSETCHARORDERS", Command::LayerSetCharOrders, 4},
};

// The static_cast does no check, so this is only valid on an element whose mIsList is false.
const WString& TokenText(const DataElement& value)
{
    return static_cast<const SingleDataElementW&>(value).mText;
}

// v × 255 truncated, of which only the low 8 bits survive (no clamping).
int32_t ColourByte(float v)
{
    // E.g. 1.0 gives 255 and 0.5 gives trunc(127.5) = 127. 2.0 gives 510, whose low byte is 254.
    // -0.01 gives trunc(-2.55) = -2, and -2 & 0xFF is 254. NaN and infinities give 0.
    const float scaled = std::trunc(v * 255.0f);
    if (!std::isfinite(scaled))
        return 0;
    // fmod is exact, so this is the low byte of the integer at any magnitude.
    const auto low = static_cast<int32_t>(std::fmod(scaled, 256.0f));
    return low & 0xFF;
}

} // namespace

FontData::FontData()
{
    // Starts as the identity, so SETCHARMAP only changes the bytes it names.
    for (int i = 0; i < 256; ++i)
        mCharMap[i] = static_cast<uint8_t>(i);
}

FontData::~FontData() = default;

void FontData::Release()
{
    // The object deletes itself when the count drops to zero or below; the caller must not touch
    // it after releasing the last reference.
    if (--mRefCount <= 0)
        delete this;
}

// Joins messages with "; " and always returns false, so handlers can return Error(...) directly as
// their failure result.
bool FontData::Error(const WString& message)
{
    if (!mErrors.empty())
        mErrors.append(u"; ");
    mErrors.append(message);
    return false;
}

bool FontData::Load(const std::string& fileName)
{
    return Read(fileName, nullptr);
}

bool FontData::LoadText(const std::string& fileName, std::string_view bytes)
{
    return Read(fileName, &bytes);
}

bool FontData::Read(const std::string& fileName, const std::string_view* bytes)
{
    // Only a successful load sets mLoaded, so after a failure another Load or LoadText may try
    // again, starting from the state cleared below.
    if (mLoaded)
        return false;
    mCommandText.clear();
    mErrors.clear();
    mFileName = fileName;
    // With bytes the text is run from memory; without them the file is read by name.
    mLoaded = bytes ? RunText(*bytes) : LoadFile(fileName);
    // An unreadable file has already been logged by the reader.
    if (!mLoaded && !mErrors.empty())
        LOG("error in font file %s: %s", fileName.c_str(), WStrToStr(mErrors).c_str());
    // Returns true whether or not the description loaded; false means only that it had already
    // loaded, and mLoaded holds the outcome.
    return true;
}

bool FontData::FindLayer(const DataElement& value, FontLayer*& out)
{
    out = nullptr;
    if (value.mIsList)
        return false;
    // Names are compared upper-cased, matching how ReadName stores layer names in DoCreateLayer.
    const auto it = mLayersByName.find(WStrToUpper(TokenText(value)));
    if (it == mLayersByName.end())
        return Error(u"Undefined Layer");
    out = it->second;
    return true;
}

bool FontData::Execute(const ListDataElement& tokens)
{
    const bool ok = Dispatch(tokens);
    // Any message recorded by a command that still succeeded, such as a duplicate layer name, is
    // dropped here too; messages from a failed command stay.
    if (ok)
        mErrors.clear();
    return ok;
}

bool FontData::Finish(const Flags& flags)
{
    if (flags.type)
        return Error(u"Invalid Paramater Type");
    if (flags.size)
        return Error(u"List Size Mismatch");
    return true;
}

bool FontData::ReadName(const DataElement& value, WString& out, Flags& f)
{
    out.clear();
    if (value.mIsList)
    {
        f.type = true;
        return false;
    }
    out = WStrToUpper(TokenText(value));
    return true;
}

bool FontData::ReadInt(const DataElement& value, int& out, Flags& f)
{
    out = 0;
    // A list or a token WStrToInt rejects sets the type flag.
    if (value.mIsList || !WStrToInt(TokenText(value), out))
    {
        f.type = true;
        return false;
    }
    return true;
}

bool FontData::ReadLayer(const DataElement& value, FontLayer*& out, Flags& f)
{
    // An unknown name therefore reports both "Undefined Layer" and, through Finish, the type
    // error.
    if (!FindLayer(value, out))
    {
        f.type = true;
        return false;
    }
    return true;
}

CharData* FontData::TouchChar(FontLayer& layer, char16_t code)
{
    // A page counts against kMaxCharPages the first time this layer needs the page FontPageOf
    // gives for the code. At the limit no page is made, and null comes back with an error.
    if (!layer.HasPage(FontPageOf(code)))
    {
        if (mCharPages >= kMaxCharPages)
        {
            Error(u"Too Many Character Pages");
            return nullptr;
        }
        ++mCharPages;
    }
    return &layer.Touch(code);
}

bool FontData::AddTags(std::vector<WString>& target, const std::vector<WString>& tags)
{
    // Comparing against the remaining budget rather than summing keeps the check from wrapping;
    // the tags are either all added or none.
    if (tags.size() > kMaxTags - mTags)
        return Error(u"Too Many Tags");
    mTags += tags.size();
    for (const auto& tag : tags)
        target.push_back(WStrToUpper(tag));
    return true;
}

bool FontData::ReadChar(const WString& text, char16_t& out, Flags& f)
{
    // Only a one-unit string names a character; anything else flags a type error, and callers skip
    // that entry.
    if (text.size() != 1)
    {
        f.type = true;
        return false;
    }
    out = text[0];
    return true;
}

bool FontData::Dispatch(const ListDataElement& tokens)
{
    // Upper-casing the first token makes command names case-insensitive.
    const WString name = WStrToUpper(TokenText(tokens[0]));
    const CommandInfo* info = nullptr;
    for (const auto& candidate : kCommands)
        if (name == candidate.name)
        {
            info = &candidate;
            break;
        }
    if (!info)
        return Error(u"Unknown Command");
    if (tokens.Size() != info->tokens)
        return Error(u"Invalid Number of Parameters");

    // A fresh Flags per command; each handler returns Finish(f) or an Error.
    Flags f;
    switch (info->command)
    {
    case Command::Define:
        return DoDefine(tokens, f);
    case Command::CreateHorzSpanRectList:
        return DoSpanRects(tokens, f);
    case Command::SetDefaultPointSize:
    {
        int value = 0;
        if (ReadInt(tokens[1], value, f))
            mDefaultPointSize = value;
        return Finish(f);
    }
    case Command::SetCharMap:
        return DoCharMap(tokens, f);
    case Command::CreateLayer:
        return DoCreateLayer(tokens, f, false);
    case Command::CreateLayerFrom:
        return DoCreateLayer(tokens, f, true);
    case Command::LayerRequireTags:
        return DoLayerTags(tokens, f, true);
    case Command::LayerExcludeTags:
        return DoLayerTags(tokens, f, false);
    case Command::LayerPointRange:
        return DoPointRange(tokens, f);
    case Command::LayerSetPointSize:
        return DoLayerInt(tokens, f, &FontLayer::mPointSize);
    case Command::LayerSetImage:
        return DoSetImage(tokens, f);
    case Command::LayerSetDrawMode:
        return DoDrawMode(tokens, f);
    case Command::LayerSetColorMult:
        return DoColor(tokens, f, &FontLayer::mColorMult);
    case Command::LayerSetColorAdd:
        return DoColor(tokens, f, &FontLayer::mColorAdd);
    case Command::LayerSetAscent:
        return DoLayerInt(tokens, f, &FontLayer::mAscent);
    case Command::LayerSetAscentPadding:
        return DoLayerInt(tokens, f, &FontLayer::mAscentPadding);
    case Command::LayerSetLineSpacingOffset:
        return DoLayerInt(tokens, f, &FontLayer::mLineSpacingOffset);
    case Command::LayerSetOffset:
        return DoOffset(tokens, f);
    case Command::LayerSetCharWidths:
        return DoCharInts(tokens, f, &CharData::mAdvance);
    case Command::LayerSetSpacing:
        return DoLayerInt(tokens, f, &FontLayer::mSpacing);
    case Command::LayerSetImageMap:
        return DoImageMap(tokens, f);
    case Command::LayerSetCharOffsets:
        return DoCharOffsets(tokens, f);
    case Command::LayerSetKerningPairs:
        return DoKerning(tokens, f);
    case Command::LayerSetBaseOrder:
        return DoLayerInt(tokens, f, &FontLayer::mBaseOrder);
    case Command::LayerSetCharOrders:
        return DoCharInts(tokens, f, &CharData::mOrder);
    }
    return Error(u"Unknown Command");
}

bool FontData::DoDefine(const ListDataElement& t, Flags& f)
{
    WString name;
    // A name that IsLiteral accepts cannot be a variable and counts as a type error, as does a
    // list in the name slot.
    if (ReadName(t[1], name, f) && IsLiteral(name))
        f.type = true;
    if (f.type)
        return Finish(f);
    // The old value is removed first, so a definition that then fails leaves the name undefined.
    RemoveVariable(name);
    const DataElement& value = t[2];
    // A list is stored with its elements resolved. A single token that names a known value is
    // stored as a copy of that value. Anything else is stored as the literal token.
    if (value.mIsList)
    {
        auto list = std::make_unique<ListDataElement>();
        if (!DereferenceList(static_cast<const ListDataElement&>(value), *list))
            return false;
        if (!SetVariable(name, std::move(list)))
            return false;
    }
    else if (const DataElement* known = Dereference(TokenText(value)))
    {
        if (!SetVariable(name, known->Clone()))
            return false;
    }
    else if (!SetVariable(name, value.Clone()))
    {
        return false;
    }
    return Finish(f);
}

bool FontData::DoSpanRects(const ListDataElement& t, Flags& f)
{
    WString name;
    ReadName(t[1], name, f);
    std::vector<int> rect;
    std::vector<int> widths;
    if (!GetIntList(t[2], rect) || rect.size() != 4)
        f.type = true;
    if (!GetIntList(t[3], widths))
        f.type = true;
    if (f.type)
        return Finish(f);
    // Five values per rectangle, counted before any is made.
    if (widths.size() > (kMaxElements - 1) / 5)
        return Error(u"Too Many Elements");
    auto list = std::make_unique<ListDataElement>();
    // x runs in double and is clamped as each box is written; e.g. rect (10, 20, 30, 8) with
    // widths 4, 6 gives boxes (10, 20, 4, 8) and (14, 20, 6, 8).
    double x = rect[0];
    for (const int w : widths)
    {
        auto box = std::make_unique<ListDataElement>();
        for (const int v : {ClampToInt32(x), rect[1], w, rect[3]})
            box->mItems.push_back(std::make_unique<SingleDataElementW>(StringToWide(std::to_string(v))));
        list->mItems.push_back(std::move(box));
        x += w;
    }
    if (!SetVariable(name, std::move(list)))
        return false;
    return Finish(f);
}

bool FontData::DoCharMap(const ListDataElement& t, Flags& f)
{
    std::vector<WString> from;
    std::vector<WString> to;
    if (!GetStringList(t[1], from))
        f.type = true;
    if (!GetStringList(t[2], to))
        f.type = true;
    // Lengths are compared only when both lists parsed.
    if (!f.type && from.size() != to.size())
        f.size = true;
    if (f.type || f.size)
        return Finish(f);
    for (size_t i = 0; i < from.size(); ++i)
    {
        // Bad entries are flagged and skipped while the rest are applied, so the command can
        // report failure yet still change the map.
        if (from[i].size() != 1 || to[i].size() != 1)
        {
            f.type = true;
            continue;
        }
        // Both sides keep only their low byte, since the map has 256 entries; e.g. U+0141 writes
        // entry 0x41.
        mCharMap[from[i][0] & 0xFF] = static_cast<uint8_t>(to[i][0] & 0xFF);
    }
    return Finish(f);
}

bool FontData::DoCreateLayer(const ListDataElement& t, Flags& f, bool from)
{
    WString name;
    ReadName(t[1], name, f);
    FontLayer* source = nullptr;
    if (from)
        ReadLayer(t[2], source, f);
    if (f.type)
        return Finish(f);
    // The layer limit is checked before the tag budget, and nothing is charged when either check
    // fails.
    if (mLayers.size() >= kMaxLayers)
        return Error(u"Too Many Layers");
    if (source)
    {
        // The copy carries the source's tags.
        const size_t tags = source->mRequiredTags.size() + source->mExcludedTags.size();
        if (tags > kMaxTags - mTags)
            return Error(u"Too Many Tags");
        mTags += tags;
    }
    // CREATELAYERFROM copies an existing layer together with its tags; CREATELAYER builds an empty
    // layer for this FontData.
    auto layer = source ? std::make_unique<FontLayer>(*source) : std::make_unique<FontLayer>(this);
    layer->mOwner = this;
    FontLayer* added = layer.get();
    mLayers.push_back(std::move(layer));
    // The earlier layer keeps the name; the new one stays in the list, unnamed.
    if (!mLayersByName.emplace(name, added).second)
        Error(u"Layer Already Exists");
    return Finish(f);
}

bool FontData::DoLayerTags(const ListDataElement& t, Flags& f, bool required)
{
    FontLayer* layer = nullptr;
    ReadLayer(t[1], layer, f);
    std::vector<WString> tags;
    if (!GetStringList(t[2], tags))
        f.type = true;
    if (f.type)
        return Finish(f);
    // layer is not null here: ReadLayer sets the type flag whenever it yields null, and that case
    // returned above.
    if (!AddTags(required ? layer->mRequiredTags : layer->mExcludedTags, tags))
        return false;
    return Finish(f);
}

bool FontData::DoLayerInt(const ListDataElement& t, Flags& f, int32_t FontLayer::*field)
{
    FontLayer* layer = nullptr;
    int value = 0;
    ReadLayer(t[1], layer, f);
    ReadInt(t[2], value, f);
    // The same guard keeps a null layer from being written through.
    if (!f.type)
        layer->*field = value;
    return Finish(f);
}

bool FontData::DoPointRange(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    int low = 0;
    int high = 0;
    ReadLayer(t[1], layer, f);
    ReadInt(t[2], low, f);
    ReadInt(t[3], high, f);
    if (!f.type)
    {
        layer->mPointMin = low;
        layer->mPointMax = high;
    }
    return Finish(f);
}

bool FontData::DoSetImage(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    WString file;
    ReadLayer(t[1], layer, f);
    if (!GetString(t[2], file))
        f.type = true;
    if (f.type)
        return Finish(f);
    // Image names are relative to the description's own folder.
    const std::string path = MakeFullPath(WStrToStr(file), ExtractFileDir(mFileName, false));
    // Each resolved path is loaded once per FontData, and later layers naming it share the first
    // reference.
    const auto known = mImagesByPath.find(path);
    if (known != mImagesByPath.end())
    {
        layer->mImage = known->second;
        return Finish(f);
    }
    // Glyph sheets are never hit-tested: no alpha map.
    gBuildAlphaMaps = false;
    TTextureRef image = GetTextureOrMaskPair(path, false);
    // gBuildAlphaMaps is global, so it is set back right after this one load.
    gBuildAlphaMaps = true;
    // A failed load is not cached, so a later LAYERSETIMAGE retries the path.
    if (!image)
        return Error(u"Failed to Load Image");
    layer->mImage = image;
    mImagesByPath.emplace(path, image);
    return Finish(f);
}

bool FontData::DoDrawMode(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    int mode = 0;
    ReadLayer(t[1], layer, f);
    // Only 0 and 1 are accepted; any other integer is a type error.
    if (ReadInt(t[2], mode, f) && mode != 0 && mode != 1)
        f.type = true;
    if (!f.type)
        layer->mDrawMode = mode;
    return Finish(f);
}

bool FontData::DoColor(const ListDataElement& t, Flags& f, uint32_t FontLayer::*field)
{
    FontLayer* layer = nullptr;
    std::vector<float> rgba;
    ReadLayer(t[1], layer, f);
    if (!GetFloatList(t[2], rgba) || rgba.size() != 4)
        f.type = true;
    if (!f.type)
    {
        TColorARGB colour;
        // The four floats go in list order to Set; values outside 0..1 wrap through ColourByte
        // rather than clamp.
        colour.Set(ColourByte(rgba[0]), ColourByte(rgba[1]), ColourByte(rgba[2]), ColourByte(rgba[3]));
        layer->*field = colour.mValue;
    }
    return Finish(f);
}

bool FontData::DoOffset(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    ReadLayer(t[1], layer, f);
    if (!GetIntList(t[2], offset) || offset.size() != 2)
        f.type = true;
    if (!f.type)
    {
        layer->mOffsetX = offset[0];
        layer->mOffsetY = offset[1];
    }
    return Finish(f);
}

// Reads the layer, the key strings and then either a list (when list is given) or integers
// (otherwise, through ints) from tokens 1 to 3. A differing count is a size error. The result is
// true only when neither flag is set, so callers may then use layer unchecked.
bool FontData::ReadParallel(const ListDataElement& t, Flags& f, FontLayer*& layer, std::vector<WString>& keys,
                            ListDataElement* list, std::vector<int>* ints)
{
    ReadLayer(t[1], layer, f);
    if (!GetStringList(t[2], keys))
        f.type = true;
    if (list ? !GetList(t[3], *list) : !GetIntList(t[3], *ints))
        f.type = true;
    if (!f.type && keys.size() != (list ? list->Size() : ints->size()))
        f.size = true;
    return !f.type && !f.size;
}

bool FontData::DoCharInts(const ListDataElement& t, Flags& f, int32_t CharData::*field)
{
    FontLayer* layer = nullptr;
    std::vector<WString> chars;
    std::vector<int> values;
    if (!ReadParallel(t, f, layer, chars, nullptr, &values))
        return Finish(f);
    for (size_t i = 0; i < chars.size(); ++i)
    {
        char16_t c = 0;
        if (!ReadChar(chars[i], c, f))
            continue;
        CharData* d = TouchChar(*layer, c);
        // At the page limit the command stops with the limit error; values already written stay.
        if (!d)
            return false;
        d->*field = values[i];
    }
    return Finish(f);
}

bool FontData::DoImageMap(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    std::vector<WString> chars;
    ListDataElement rects;
    if (!ReadParallel(t, f, layer, chars, &rects, nullptr))
        return Finish(f);
    // Rectangles are checked against the layer's image, so LAYERSETIMAGE must come first.
    if (!layer->mImage)
        return Error(u"Layer image not set");
    const int64_t width = layer->mImage->GetWidth();
    const int64_t height = layer->mImage->GetHeight();
    std::vector<int> r;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        char16_t c = 0;
        if (!ReadChar(chars[i], c, f))
            continue;
        if (!GetIntList(rects[i], r) || r.size() != 4)
        {
            f.type = true;
            continue;
        }
        // The sums are in int64_t so they cannot overflow. E.g. with an image 256 wide, r = (250,
        // 0, 8, 16) fails, because 258 > 256. (248, 0, 8, 16) passes, reaching exactly 256.
        if (r[0] < 0 || r[1] < 0 || int64_t(r[0]) + r[2] > width || int64_t(r[1]) + r[3] > height)
            return Error(u"Image rectangle out of bounds");
        CharData* d = TouchChar(*layer, c);
        if (!d)
            return false;
        d->mImageX = r[0];
        d->mImageY = r[1];
        d->mImageWidth = r[2];
        d->mImageHeight = r[3];
    }
    // Runs once after the loop, even when some entries were skipped.
    layer->RecomputeExtent();
    return Finish(f);
}

bool FontData::DoCharOffsets(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    std::vector<WString> chars;
    ListDataElement offsets;
    if (!ReadParallel(t, f, layer, chars, &offsets, nullptr))
        return Finish(f);
    std::vector<int> d;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        char16_t c = 0;
        if (!ReadChar(chars[i], c, f))
            continue;
        // Each offset must be exactly two integers, x then y; a bad entry is flagged and skipped.
        if (!GetIntList(offsets[i], d) || d.size() != 2)
        {
            f.type = true;
            continue;
        }
        CharData* data = TouchChar(*layer, c);
        if (!data)
            return false;
        data->mOffsetX = d[0];
        data->mOffsetY = d[1];
    }
    return Finish(f);
}

bool FontData::DoKerning(const ListDataElement& t, Flags& f)
{
    FontLayer* layer = nullptr;
    std::vector<WString> pairs;
    std::vector<int> values;
    if (!ReadParallel(t, f, layer, pairs, nullptr, &values))
        return Finish(f);
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        // Each key is two units: the first picks the character whose data holds the pair, the
        // second the character that follows it.
        if (pairs[i].size() != 2)
        {
            f.type = true;
            continue;
        }
        const char16_t first = pairs[i][0];
        // Kerning only refines characters the layer already has.
        if (!layer->HasPage(FontPageOf(first)))
            return true;
        CharData& data = layer->Touch(first);
        // KerningCost gives the bytes this pair adds; the subtraction form keeps the budget check
        // from wrapping.
        const size_t cost = data.KerningCost(pairs[i][1]);
        if (cost > kMaxKerningBytes - mKerningBytes)
            return Error(u"Too Many Kerning Pages");
        mKerningBytes += cost;
        data.SetKerning(pairs[i][1], values[i]);
    }
    return Finish(f);
}
