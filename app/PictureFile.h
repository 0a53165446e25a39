#pragma once
// Picture files (PNG and JPEG only) read into SDL surfaces. The declared size
// is read from the file's header before anything is decoded, so a small file
// claiming a huge picture costs nothing but one log line.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = 64 * 1024 * 1024;

enum class TPictureKind
{
    Unknown,
    Png,
    Jpeg,
};

struct TPictureHeader
{
    TPictureKind mKind = TPictureKind::Unknown;
    int64_t mWidth = 0;
    int64_t mHeight = 0;
};

// The kind from the signature and the size from the PNG IHDR chunk or the
// first JPEG frame header. False when either cannot be found.
bool ReadPictureHeader(const uint8_t* bytes, size_t size, TPictureHeader& out);

// Decodes a picture held in memory; name is only for the log. Null, with one
// log line, for anything but a PNG or JPEG within the size limits, and for a
// picture the decoder gives up on.
SDL_Surface* DecodePicture(const uint8_t* bytes, size_t size, const std::string& name);

// The same for a file named by its real path. A missing file is null without
// a log line, as a file the caller may look for under several names.
SDL_Surface* LoadPictureFile(const std::string& path);
