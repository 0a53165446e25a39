#pragma once
// One Ogg Vorbis stream decoded block by block into 16-bit little-endian
// signed PCM. Reads from a file or from memory (TByteSource), so the sound
// streams and the fuzz targets go through the same code.
#include "media/ByteSource.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <vector>

class TVorbisDecoder
{
public:
    enum TOpenResult
    {
        kOpened = 0,
        // Not an Ogg Vorbis bit stream at all.
        kNotOgg = -1,
        // Ogg, but without usable stream information.
        kNoInfo = -2,
    };

    TVorbisDecoder() = default;
    virtual ~TVorbisDecoder();
    TVorbisDecoder(const TVorbisDecoder&) = delete;
    TVorbisDecoder& operator=(const TVorbisDecoder&) = delete;

    // Takes the source whatever the result; a failed open frees it.
    TOpenResult Open(std::unique_ptr<TByteSource> source);
    bool IsOpen() const { return mOpen; }
    // Decodes until capacity bytes are filled or the data ends; answers the
    // bytes written. A hole in the data is skipped; any other decoding
    // error logs "Error streaming audio" and ends the data for good, since
    // a broken or unreadable file would give the same error forever.
    size_t Read(uint8_t* pcm, size_t capacity);
    // Back to the first sample (also clears the end of the data).
    bool Rewind();
    void Close();

    // One call of the decoder: bytes, 0 at the end, or a vorbisfile error.
    virtual long DecodeSome(uint8_t* pcm, int capacity);

    int mChannels = 0;
    long mRate = 0;
    // A decoding error ended the data; rewinding does not bring it back.
    bool mFailed = false;

private:
    OggVorbis_File mFile{};
    std::unique_ptr<TByteSource> mSource;
    bool mOpen = false;
};

// Decodes a whole Ogg Vorbis image from memory through TVorbisDecoder and
// answers the sample frames decoded (0 for anything that is not Ogg Vorbis).
// With out, the interleaved samples are kept. The entry for fuzzing the
// sound reader.
size_t DecodeVorbisBytes(const uint8_t* data, size_t size, std::vector<int16_t>* out = nullptr,
                         int* channels = nullptr, long* rate = nullptr);
