/*
 * Stores a TBaseBuffer in a file and reads it back. Save prepends the content's CRC and hands the
 * bytes to the platform's atomic writer at the resolved path; Load reads the whole file, splits
 * off the 4-byte header, refills the content through WriteByte and compares checksums. Each
 * failure logs one line, and a file that is too short or fails its checksum is moved to NAME.bad.
 */
#include "app/BufferBin.h"

#include "app/Log.h"
#include "app/MyFile.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstddef>

namespace {

// Little-endian, the same byte order as WriteUInt32.
void PutUInt32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

// A damaged file is moved out of the way, so the next save cannot destroy
// what may still be recovered from it.
void KeepAside(const std::string& path, const std::string& real, const char* why)
{
    // The move uses the resolved path; the log lines show the path the caller gave.
    const std::string aside = real + ".bad";
    if (orv::MoveFileAside(real, aside))
        LOG("%s %s; kept aside as %s.bad", path.c_str(), why, path.c_str());
    else
        LOG("%s %s; it could not be kept aside", path.c_str(), why);
}

} // namespace

bool TBufferBin::Save(const std::string& path, bool checksum, uint32_t start)
{
    // Only the bytes up to the high-water mark are written, and never more than mData holds.
    const size_t size = static_cast<size_t>((mHighWater + 7) / 8);
    std::vector<uint8_t> bytes;
    bytes.reserve(size + 4);
    if (checksum)
        PutUInt32(bytes, Crc32(start));
    bytes.insert(bytes.end(), mData.begin(),
                 mData.begin() + static_cast<std::ptrdiff_t>(std::min(size, mData.size())));
    // An empty result means the path could not be resolved; it is reported as no per-user folder.
    const std::string real = ResolvePath(path);
    std::string error;
    if (real.empty())
        error = "no per-user folder";
    else if (orv::WriteFileAtomically(real, bytes.data(), bytes.size(), error))
        return mRefusedStrings == 0; // a string was left out: written whole, but not all of it
    LOG("save %s failed (%s); the old file is kept", path.c_str(), error.c_str());
    return false;
}

bool TBufferBin::Load(const std::string& path, bool checksum, uint32_t start)
{
    // Cleared first, so a failed load never leaves the previous content behind.
    Clear();
    TMyFile file;
    if (!file.Open(path, false))
        return false;
    const std::string real = file.mPath;
    std::string bytes;
    if (!file.ReadWhole(bytes, "load " + path))
    {
        file.Close();
        mError = true;
        return false;
    }
    file.Close();
    uint32_t stored = 0;
    size_t first = 0;
    if (checksum)
    {
        if (bytes.size() < 4)
        {
            mError = true;
            KeepAside(path, real, "is shorter than its checksum");
            return false;
        }
        const auto* head = reinterpret_cast<const uint8_t*>(bytes.data());
        // The header is little-endian, matching PutUInt32.
        stored =
            uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24;
        first = 4;
    }
    for (size_t i = first; i < bytes.size(); ++i)
        WriteByte(static_cast<uint8_t>(bytes[i]));
    if (checksum && Crc32(start) != stored)
    {
        // The damaged content is dropped, so no caller reads from it.
        Clear();
        mError = true;
        KeepAside(path, real, "fails its checksum");
        return false;
    }
    mError = false;
    return true;
}
