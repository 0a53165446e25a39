#include "app/PictureFile.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "platform/Folders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t BigEndian16(const uint8_t* p)
{
    return uint32_t(p[0]) << 8 | uint32_t(p[1]);
}

bool ReadPngHeader(const uint8_t* bytes, size_t size, TPictureHeader& out)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return false;
    out.mKind = TPictureKind::Png;
    // The decoder insists on IHDR as the first chunk: width, height, big-endian.
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    out.mWidth = BigEndian32(bytes + 16);
    out.mHeight = BigEndian32(bytes + 20);
    return true;
}

// Frame headers: every SOFn marker but DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpegHeader(const uint8_t* bytes, size_t size, TPictureHeader& out)
{
    if (size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    out.mKind = TPictureKind::Jpeg;
    // Walks the markers as the decoder does up to the first frame header:
    // stray bytes before a marker are skipped, so are fill bytes (FF FF).
    size_t at = 2;
    for (;;)
    {
        while (at < size && bytes[at] != 0xFF)
            ++at;
        while (at < size && bytes[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uint8_t marker = bytes[at++];
        if (marker == 0x00)
            continue;
        // Markers without a length: TEM, RST0-7 and another SOI.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        // The image data or its end before any frame header: no size to read.
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        if (at + 2 > size)
            return false;
        const uint32_t length = BigEndian16(bytes + at);
        if (length < 2)
            return false;
        if (IsFrameMarker(marker))
        {
            // Precision, then height and width.
            if (at + 7 > size)
                return false;
            out.mHeight = BigEndian16(bytes + at + 3);
            out.mWidth = BigEndian16(bytes + at + 5);
            return true;
        }
        at += length;
    }
}

const char* KindName(TPictureKind kind)
{
    return kind == TPictureKind::Png ? "PNG" : "JPEG";
}

} // namespace

bool ReadPictureHeader(const uint8_t* bytes, size_t size, TPictureHeader& out)
{
    out = TPictureHeader{};
    if (!bytes)
        return false;
    if (ReadPngHeader(bytes, size, out))
        return true;
    if (out.mKind != TPictureKind::Unknown)
        return false;
    return ReadJpegHeader(bytes, size, out);
}

SDL_Surface* DecodePicture(const uint8_t* bytes, size_t size, const std::string& name)
{
    TPictureHeader header;
    if (!ReadPictureHeader(bytes, size, header))
    {
        if (header.mKind == TPictureKind::Unknown)
            LOG("picture %s refused: not a PNG or JPEG file", name.c_str());
        else
            LOG("picture %s refused: its %s header cannot be read", name.c_str(), KindName(header.mKind));
        return nullptr;
    }
    // A JPEG height of 0 would be given later in the file: not supported.
    if (header.mWidth <= 0 || header.mHeight <= 0 || header.mWidth > kMaxPictureSide ||
        header.mHeight > kMaxPictureSide || header.mWidth * header.mHeight > kMaxPicturePixels)
    {
        LOG("picture %s refused: %lld x %lld pixels is outside the limits (a side of 1 to %lld, %lld pixels)",
            name.c_str(), static_cast<long long>(header.mWidth), static_cast<long long>(header.mHeight),
            static_cast<long long>(kMaxPictureSide), static_cast<long long>(kMaxPicturePixels));
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream)
        return nullptr;
    // The decoder of the kind found, never a guess from the content: a file
    // named .png holding any other format is not decoded.
    SDL_Surface* picture =
        header.mKind == TPictureKind::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    if (!picture)
    {
        LOG("picture %s could not be decoded: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    // The decoder read the same header; a disagreement is refused all the same.
    if (picture->w != header.mWidth || picture->h != header.mHeight)
    {
        LOG("picture %s refused: decoded as %d x %d, declared %lld x %lld", name.c_str(), picture->w, picture->h,
            static_cast<long long>(header.mWidth), static_cast<long long>(header.mHeight));
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

SDL_Surface* LoadPictureFile(const std::string& path)
{
    if (path.empty() || !orv::IsRegularFile(path))
        return nullptr;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    int64_t size = -1;
    if (fseeko(file, 0, SEEK_END) == 0)
        size = static_cast<int64_t>(ftello(file));
    if (size < 0 || size > kMaxWholeFileSize || fseeko(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        LOG("picture %s refused: the file is %lld bytes, over the limit of %lld", path.c_str(),
            static_cast<long long>(size), static_cast<long long>(kMaxWholeFileSize));
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    const bool read = size == 0 || std::fread(bytes.data(), bytes.size(), 1, file) == 1;
    std::fclose(file);
    if (!read)
    {
        LOG("picture %s could not be read", path.c_str());
        return nullptr;
    }
    return DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path);
}
