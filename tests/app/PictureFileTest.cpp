/*
 * Tests the picture loader. ReadPictureHeader reads the kind and the declared width and height
 * from the head of PNG or JPEG bytes. LoadPictureFile uses it to refuse, with one log line, any
 * file that is not PNG or JPEG or whose size breaks the limits, before decoding starts. Helpers
 * build heads that declare any size, as well as real encoded pictures, and SdlAllocationCount
 * shows that refused files never reach the decoder. The last test holds the shipped assets to
 * kMaxPictureSide and kMaxPicturePixels.
 */
#include "app/PictureFile.h"

#include "app/Log.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes the value most significant byte first; for example, 300 becomes 00 00 01 2C.
void Put32(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// The CRC-32 that PNG chunks carry.
uint32_t PngCrc(const uint8_t* p, size_t n)
{
    // Bitwise and reflected. 0u - (crc & 1u) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is XORed in only when a 1 bit is shifted out.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data only, while the CRC covers the type and the data, starting at start,
// but not the length.
void PutChunk(Bytes& out, const char* type, const Bytes& data)
{
    Put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngCrc(out.data() + start, out.size() - start));
}

// A well-formed PNG head declaring any size: signature, IHDR, IEND.
Bytes PngClaiming(uint32_t width, uint32_t height)
{
    // The 8-byte signature is followed by an IHDR holding width, height and five format bytes,
    // then an empty IEND.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IEND", {});
    return out;
}

// Keeps the first n bytes of a copy: n = 8 leaves only the signature, and n = 20 stops inside the
// IHDR width.
Bytes Head(Bytes bytes, size_t n)
{
    bytes.resize(n);
    return bytes;
}

// A JPEG head: SOI, an APP0 segment, stray bytes, then a baseline frame header.
Bytes JpegClaiming(uint16_t width, uint16_t height)
{
    // The reader has to skip the APP0 segment by its length and step over the bytes that follow
    // before it finds the frame header.
    Bytes out = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0x12, 0x34, 0xFF, 0xFF, 0xC0, 0x00, 0x0B, 0x08};
    // Height is written before width, so a reader that swapped them would fail the 65535 x 2 and
    // 20 x 20000 cases.
    out.insert(out.end(), {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width)});
    out.insert(out.end(), {0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9});
    return out;
}

// The 179-byte kind of BMP that declared 50 x 3,811,349 pixels.
Bytes BmpClaiming(int32_t width, int32_t height)
{
    // Width and height are stored little-endian at offsets 18 and 22; the uint32_t cast keeps the
    // bytes of a negative value.
    Bytes out(179, 0);
    out[0] = 'B';
    out[1] = 'M';
    out[2] = 179;
    out[10] = 54;
    out[14] = 40;
    for (int i = 0; i < 4; ++i)
    {
        out[18 + i] = uint8_t(uint32_t(width) >> (8 * i));
        out[22 + i] = uint8_t(uint32_t(height) >> (8 * i));
    }
    out[26] = 1;
    out[28] = 24;
    return out;
}

Bytes Encoded(int w, int h, bool jpeg)
{
    // Fills one colour into a 32-bit surface, saves it through SDL_image to encoded.tmp, with the
    // second argument telling SDL to close rw, and reads the bytes back.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3D5A80);
    SDL_RWops* rw = SDL_RWFromFile("encoded.tmp", "wb");
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 1, 90);
    else
        IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    std::ifstream in("encoded.tmp", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Counts the allocations SDL makes on this thread while it lives: the
// decoder's reader and the surface it fills go through them, so a picture
// refused before decoding makes none. The calls go on to SDL's own functions.
class SdlAllocationCount
{
public:
    // Only allocating calls are counted, so the saved free is installed unchanged; the count
    // starts from zero.
    SdlAllocationCount()
    {
        SDL_GetMemoryFunctions(&sMalloc, &sCalloc, &sRealloc, &sFree);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sFree);
        sCount = 0;
    }
    ~SdlAllocationCount() { SDL_SetMemoryFunctions(sMalloc, sCalloc, sRealloc, sFree); }
    // Returns the count and resets it, so each case is measured on its own.
    int Take()
    {
        const int count = sCount;
        sCount = 0;
        return count;
    }

private:
    static void* Malloc(size_t size)
    {
        ++sCount;
        return sMalloc(size);
    }
    static void* Calloc(size_t count, size_t size)
    {
        ++sCount;
        return sCalloc(count, size);
    }
    static void* Realloc(void* memory, size_t size)
    {
        ++sCount;
        return sRealloc(memory, size);
    }
    static inline SDL_malloc_func sMalloc = nullptr;
    static inline SDL_calloc_func sCalloc = nullptr;
    static inline SDL_realloc_func sRealloc = nullptr;
    static inline SDL_free_func sFree = nullptr;
    // thread_local, so allocations on other threads are not counted, while the saved function
    // pointers are shared.
    static inline thread_local int sCount = 0;
};

class PictureFileTest : public TestFolders
{
protected:
    void Write(const std::string& name, const Bytes& bytes)
    {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string Log() const { return ReadFile(UserFolder() + "/log.txt"); }
};

TEST_F(PictureFileTest, HeadersGiveKindAndDeclaredSize)
{
    struct Case
    {
        bool ok;
        TPictureKind kind;
        int64_t width, height;
        Bytes bytes;
    };
    // A width of 0xFFFFFFFF must come back as 4294967295, not wrapped negative. The signature-only
    // head and the one with b[12], the first byte of the chunk type after 8 signature bytes and 4
    // length bytes, still report Png while failing.
    const Case cases[] = {
        {true, TPictureKind::Png, 7, 3, Encoded(7, 3, false)},
        {true, TPictureKind::Jpeg, 9, 5, Encoded(9, 5, true)},
        {true, TPictureKind::Png, 30000, 30000, PngClaiming(30000, 30000)},
        {true, TPictureKind::Png, 4294967295, 1, PngClaiming(0xFFFFFFFFu, 1)},
        {true, TPictureKind::Jpeg, 65535, 2, JpegClaiming(65535, 2)},
        {false, TPictureKind::Unknown, 0, 0, BmpClaiming(50, 3811349)},
        {false, TPictureKind::Unknown, 0, 0, {}},
        // The signature alone, and a first chunk that is not IHDR.
        {false, TPictureKind::Png, 0, 0, Head(PngClaiming(1, 1), 8)},
        {false, TPictureKind::Png, 0, 0, [] { Bytes b = PngClaiming(1, 1); b[12] = 'X'; return b; }()},
        // A JPEG whose data starts before any frame header, or that ends early.
        {false, TPictureKind::Jpeg, 0, 0, {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}},
        {false, TPictureKind::Jpeg, 0, 0, {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x01}},
        {false, TPictureKind::Jpeg, 0, 0, {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}},
    };
    for (const auto& c : cases)
    {
        TPictureHeader h;
        // The kind is checked even on failure: it is set once the signature is known, before the
        // size is read.
        EXPECT_EQ(ReadPictureHeader(c.bytes.data(), c.bytes.size(), h), c.ok) << c.bytes.size();
        EXPECT_EQ(h.mKind, c.kind) << c.bytes.size();
        if (c.ok)
        {
            EXPECT_EQ(h.mWidth, c.width);
            EXPECT_EQ(h.mHeight, c.height);
        }
    }
}

TEST_F(PictureFileTest, HostilePicturesAreRefusedBeforeDecodingWithOneLine)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* line;
    };
    // The limits come from the first line. 16384 x 4097 = 67125248, which is over 67108864 = 16384
    // x 4096; 16385 x 1 breaks the side limit and 0 x 5 the minimum. cut.png's 20 bytes end inside
    // IHDR.
    const Case cases[] = {
        {"claims.png", PngClaiming(30000, 30000),
         "picture claims.png refused: 30000 x 30000 pixels is outside the limits (a side of 1 to 16384, "
         "67108864 pixels)"},
        {"wide.png", PngClaiming(16385, 1), "picture wide.png refused: 16385 x 1 pixels is outside"},
        {"many.png", PngClaiming(16384, 4097), "picture many.png refused: 16384 x 4097 pixels is outside"},
        {"empty.png", PngClaiming(0, 5), "picture empty.png refused: 0 x 5 pixels is outside"},
        {"tall.jpg", JpegClaiming(20, 20000), "picture tall.jpg refused: 20 x 20000 pixels is outside"},
        {"mask.png", BmpClaiming(50, 3811349), "picture mask.png refused: not a PNG or JPEG file"},
        {"cut.png", Head(PngClaiming(1, 1), 20),
         "picture cut.png refused: its PNG header cannot be read"},
    };
    for (const auto& c : cases)
        Write(c.name, c.bytes);
    Write("real.png", Encoded(7, 3, false));
    // SDL's log makes its lock with its first line: before the count starts.
    LogMark("hostile pictures");
    // Every file is written before counting starts, so only the loads below are measured.
    SdlAllocationCount allocations;
    for (const auto& c : cases)
    {
        EXPECT_EQ(LoadPictureFile(c.name), nullptr) << c.name;
        EXPECT_EQ(allocations.Take(), 0) << c.name << " reached the decoder";
    }
    // A picture that is decoded makes its reader and its surface.
    SDL_Surface* real = LoadPictureFile("real.png");
    // A real decode must allocate at least twice, which shows the counter sees the decoder at all.
    EXPECT_GE(allocations.Take(), 2);
    SDL_FreeSurface(real);
    const std::string log = Log();
    for (const auto& c : cases)
        EXPECT_NE(log.find(std::string(c.line)), std::string::npos) << log;
    // One line feed per refused case means exactly one line each, and none for real.png or the
    // mark.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), std::ptrdiff_t(std::size(cases))) << log;
}

TEST_F(PictureFileTest, RealPicturesDecodeAndMissingOnesAreSilent)
{
    Write("a.png", Encoded(7, 3, false));
    Write("b.jpg", Encoded(9, 5, true));
    SDL_Surface* png = LoadPictureFile("a.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 7);
    EXPECT_EQ(png->h, 3);
    SDL_FreeSurface(png);
    SDL_Surface* jpeg = LoadPictureFile("b.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->w, 9);
    SDL_FreeSurface(jpeg);
    // A PNG named .jpg is still a PNG: the content decides.
    fs::copy_file("a.png", "c.jpg");
    SDL_Surface* named = LoadPictureFile("c.jpg");
    ASSERT_NE(named, nullptr);
    SDL_FreeSurface(named);

    EXPECT_EQ(LoadPictureFile("missing.png"), nullptr);
    // A missing file and a folder with a picture name both give nullptr and write no log line.
    fs::create_directory("folder.png");
    EXPECT_EQ(LoadPictureFile("folder.png"), nullptr);
    EXPECT_EQ(Log(), "");
}

// Every picture the game ships stays within the limits.
TEST(PictureContent, ShippedPicturesAreWithinTheLimits)
{
    int pictures = 0;
    // Only regular .png and .jpg files under assets are checked; unlike the loader, this test
    // requires the extension to match the detected kind.
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() + "/assets"))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg"))
            continue;
        ++pictures;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes(std::istreambuf_iterator<char>(in), {});
        TPictureHeader h;
        ASSERT_TRUE(ReadPictureHeader(bytes.data(), bytes.size(), h)) << entry.path();
        EXPECT_EQ(h.mKind, ext == ".png" ? TPictureKind::Png : TPictureKind::Jpeg) << entry.path();
        EXPECT_LE(h.mWidth, kMaxPictureSide) << entry.path();
        EXPECT_LE(h.mHeight, kMaxPictureSide) << entry.path();
        EXPECT_LE(h.mWidth * h.mHeight, kMaxPicturePixels) << entry.path();
    }
    // Requires at least one picture, so a wrong assets path cannot pass with nothing checked.
    EXPECT_GT(pictures, 0);
}

} // namespace
