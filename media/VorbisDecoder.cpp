/*
 * Decodes Ogg Vorbis through vorbisfile, which pulls its bytes from a TByteSource via the read,
 * seek and tell callbacks below. Open hands the owned source to vorbisfile and checks the stream
 * information. Read then calls DecodeSome repeatedly to fill a caller's buffer with 16-bit
 * little-endian signed PCM. Close releases the vorbisfile state and the source; Open and the
 * destructor both call it, so one decoder can be reopened. DecodeVorbisBytes runs the same path
 * over a memory image and counts the sample frames.
 */
#include "media/VorbisDecoder.h"

#include "app/Log.h"

#include <cerrno>
#include <cstring>

namespace {

// Answers whole elements, as fread does: with size 4 and a source that yields 10 bytes, 10 / 4
// gives 2 and the two leftover bytes are not counted.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* data)
{
    auto* source = static_cast<TByteSource*>(data);
    // Guards the division below against size 0.
    if (size == 0 || count == 0)
        return 0;
    const size_t got = source->Read(buffer, size * count) / size;
    // vorbisfile tells an error from the end of the data by errno.
    errno = (got == 0 && source->Failed()) ? EIO : 0;
    return got;
}

// The source's Seek result goes back unchanged, so Seek must follow vorbisfile's convention for
// success and failure.
int SeekCallback(void* data, ogg_int64_t offset, int whence)
{
    return static_cast<TByteSource*>(data)->Seek(offset, whence);
}

// vorbisfile takes the position as a long, so the source's Tell value is narrowed here.
long TellCallback(void* data)
{
    return static_cast<long>(static_cast<TByteSource*>(data)->Tell());
}

// The source belongs to the decoder; vorbisfile must not close it.
const ov_callbacks kCallbacks = {ReadCallback, SeekCallback, nullptr, TellCallback};

} // namespace

// Close frees the vorbisfile state only if Open succeeded.
TVorbisDecoder::~TVorbisDecoder()
{
    Close();
}

// A null source is answered like data that is not Ogg.
TVorbisDecoder::TOpenResult TVorbisDecoder::Open(std::unique_ptr<TByteSource> source)
{
    // Releases any stream from an earlier Open before the new source replaces it.
    Close();
    if (!source)
        return kNotOgg;
    // The source must be stored before ov_open_callbacks, because the callbacks read through this
    // pointer during the open.
    mSource = std::move(source);
    if (ov_open_callbacks(mSource.get(), &mFile, nullptr, 0, kCallbacks) < 0)
    {
        mSource.reset();
        return kNotOgg;
    }
    // Index -1 asks for the information of the current logical stream.
    const vorbis_info* info = ov_info(&mFile, -1);
    if (!info || info->channels < 1 || info->rate < 1)
    {
        ov_clear(&mFile);
        mSource.reset();
        return kNoInfo;
    }
    mChannels = info->channels;
    mRate = info->rate;
    mFailed = false;
    mOpen = true;
    return kOpened;
}

// Returns 0 when not open or after a failure. For example, with 4096 bytes asked, decodes of 2048
// and 2048 fill it. A hole logs and the loop goes on, while any other negative result sets
// mFailed.
size_t TVorbisDecoder::Read(uint8_t* pcm, size_t capacity)
{
    if (!mOpen || mFailed)
        return 0;
    size_t filled = 0;
    while (filled < capacity)
    {
        const long got = DecodeSome(pcm + filled, static_cast<int>(capacity - filled));
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (got == 0)
            break;
        else
        {
            LOG("Error streaming audio");
            if (got != OV_HOLE)
            {
                mFailed = true;
                break;
            }
        }
    }
    return filled;
}

// ov_read arguments: 0 for little-endian, 2 for 16-bit words and 1 for signed samples. The logical
// stream number is written into bitstream but not used.
long TVorbisDecoder::DecodeSome(uint8_t* pcm, int capacity)
{
    int bitstream = 0;
    return ov_read(&mFile, reinterpret_cast<char*>(pcm), capacity, 0, 2, 1, &bitstream);
}

// ov_raw_seek answers 0 on success. A failed decoder stays failed, because only Open or Close
// clear mFailed.
bool TVorbisDecoder::Rewind()
{
    return mOpen && !mFailed && ov_raw_seek(&mFile, 0) == 0;
}

// ov_clear runs only when a stream was opened, so it never sees a file that failed to open or was
// already cleared.
void TVorbisDecoder::Close()
{
    if (mOpen)
        ov_clear(&mFile);
    mOpen = false;
    mSource.reset();
    mChannels = 0;
    mRate = 0;
    mFailed = false;
}

// Frames are bytes / 2 / channels: 88200 bytes of stereo give 88200 / 2 / 2 = 22050. Dividing by
// channels is sound because Open accepts only at least one channel.
size_t DecodeVorbisBytes(const uint8_t* data, size_t size, std::vector<int16_t>* out, int* channels, long* rate)
{
    TVorbisDecoder decoder;
    if (decoder.Open(std::make_unique<TMemorySource>(data, size)) != TVorbisDecoder::kOpened)
        return 0;
    if (channels)
        *channels = decoder.mChannels;
    if (rate)
        *rate = decoder.mRate;
    // A fixed decode block of 0xC000 bytes; Read fills as much of it as it can on each pass.
    std::vector<uint8_t> block(0xC000);
    size_t bytes = 0;
    for (;;)
    {
        const size_t got = decoder.Read(block.data(), block.size());
        // Read returns 0 both at the end of the data and after a decoding failure, so either one
        // ends the loop.
        if (got == 0)
            break;
        if (out)
        {
            const size_t first = out->size();
            // Only whole 16-bit samples are appended. An odd trailing byte is left out of out, but
            // it is still counted in bytes.
            out->resize(first + got / 2);
            std::memcpy(out->data() + first, block.data(), got / 2 * 2);
        }
        bytes += got;
    }
    return bytes / 2 / static_cast<size_t>(decoder.mChannels);
}
