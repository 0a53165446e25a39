#pragma once
// A font description once read: the default point size, the 8-bit character
// map, the glyph sheets and the layers, shared by a font and its copies.
#include "graphics/DescParser.h"
#include "graphics/FontLayer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FontData : public DescParserW
{
public:
    // What one description may build, far beyond a real font (the bundled
    // ones use two layers of two character pages): beyond it the description
    // fails, so a small file cannot make the game allocate much.
    static constexpr size_t kMaxLayers = 64;
    // Character pages of all layers together (a page holds 256 characters).
    static constexpr size_t kMaxCharPages = 256;
    static constexpr size_t kMaxKerningBytes = 4u << 20;
    // Required and excluded tags of all layers together.
    static constexpr size_t kMaxTags = 1024;

    FontData();
    ~FontData() override;

    // Keeps the messages of the command being run, for the one log line of a
    // failed description.
    bool Error(const WString& message) override;
    bool Execute(const ListDataElement& tokens) override;

    // Reads the description once; loaded tells whether it ran to its end.
    // False (and nothing done) when already loaded.
    bool Load(const std::string& fileName);
    // Runs description text held in memory, as if read from fileName.
    bool LoadText(const std::string& fileName, std::string_view bytes);
    // The layer named by the token (case-insensitive); "Undefined Layer" when unknown.
    bool FindLayer(const DataElement& value, FontLayer*& out);

    void AddRef() { ++mRefCount; }
    // Deletes the data when the last font lets go.
    void Release();

    // Code below 256 through the character map; others as they are.
    char16_t Translate(char16_t code) const { return code < 256 ? mCharMap[code] : code; }
    char16_t Translate8(char16_t code) const { return mCharMap[code & 0xFF]; }

    bool mLoaded = false;
    int32_t mRefCount = 0;
    int32_t mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap{};
    std::map<std::string, TTextureRef> mImagesByPath;
    // Owned one by one so that a layer's address stays valid.
    std::vector<std::unique_ptr<FontLayer>> mLayers;
    std::map<WString, FontLayer*> mLayersByName;
    std::string mFileName;
    // Messages of the failing command; empty after a command succeeds.
    WString mErrors;
    // What the description has built so far, against the limits above.
    size_t mCharPages = 0;
    size_t mKerningBytes = 0;
    size_t mTags = 0;

private:
    struct Flags;
    bool Read(const std::string& fileName, const std::string_view* bytes);
    bool Dispatch(const ListDataElement& tokens);
    bool Finish(const Flags& flags);
    bool DoDefine(const ListDataElement& t, Flags& f);
    bool DoSpanRects(const ListDataElement& t, Flags& f);
    bool DoCharMap(const ListDataElement& t, Flags& f);
    bool DoCreateLayer(const ListDataElement& t, Flags& f, bool from);
    bool DoLayerTags(const ListDataElement& t, Flags& f, bool required);
    bool DoLayerInt(const ListDataElement& t, Flags& f, int32_t FontLayer::*field);
    bool DoPointRange(const ListDataElement& t, Flags& f);
    bool DoSetImage(const ListDataElement& t, Flags& f);
    bool DoDrawMode(const ListDataElement& t, Flags& f);
    bool DoColor(const ListDataElement& t, Flags& f, uint32_t FontLayer::*field);
    bool DoOffset(const ListDataElement& t, Flags& f);
    bool DoCharInts(const ListDataElement& t, Flags& f, int32_t CharData::*field);
    bool DoImageMap(const ListDataElement& t, Flags& f);
    bool DoCharOffsets(const ListDataElement& t, Flags& f);
    bool DoKerning(const ListDataElement& t, Flags& f);

    bool ReadName(const DataElement& value, WString& out, Flags& f);
    bool ReadInt(const DataElement& value, int& out, Flags& f);
    bool ReadLayer(const DataElement& value, FontLayer*& out, Flags& f);
    // The layer, the characters (or pairs) and a parallel list of values
    // (list or ints) of the per-character commands; false on a raised flag.
    bool ReadParallel(const ListDataElement& t, Flags& f, FontLayer*& layer, std::vector<WString>& keys,
                      ListDataElement* list, std::vector<int>* ints);
    // The character's data in the layer; null ("Too Many Character Pages")
    // when its page would be one more than the description may make.
    CharData* TouchChar(FontLayer& layer, char16_t code);
    bool AddTags(std::vector<WString>& target, const std::vector<WString>& tags);
    // One character of a per-character list, or the type flag.
    static bool ReadChar(const WString& text, char16_t& out, Flags& f);
};
