/*
 * Implements the two byte readers: a file reader that owns its stdio stream and closes it when
 * destroyed, and a memory reader that moves a position over its own copy of the bytes.
 */
#include "media/ByteSource.h"

#include "platform/Folders.h"

#include <cstring>

TFileSource::~TFileSource()
{
    if (mFile)
        std::fclose(mFile);
}

std::unique_ptr<TFileSource> TFileSource::Open(const std::string& path)
{
    // An empty path or one that is not a regular file gives null before fopen is tried.
    if (path.empty() || !orv::IsRegularFile(path))
        return nullptr;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    return std::make_unique<TFileSource>(file);
}

size_t TFileSource::Read(void* buffer, size_t size)
{
    return std::fread(buffer, 1, size, mFile);
}

int TFileSource::Seek(int64_t offset, int whence)
{
    return fseeko(mFile, static_cast<off_t>(offset), whence);
}

int64_t TFileSource::Tell() const
{
    return static_cast<int64_t>(ftello(mFile));
}

bool TFileSource::Failed() const
{
    return std::ferror(mFile) != 0;
}

size_t TMemorySource::Read(void* buffer, size_t size)
{
    // Clamps to what is left: with 10 bytes and the position at 8, asking for 5 copies 2, and at
    // the end it copies 0.
    const size_t count = std::min(size, mBytes.size() - mPos);
    if (count > 0)
        std::memcpy(buffer, mBytes.data() + mPos, count);
    mPos += count;
    return count;
}

int TMemorySource::Seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(mPos);
    else if (whence == SEEK_END)
        base = static_cast<int64_t>(mBytes.size());
    else if (whence != SEEK_SET)
        return -1;
    const int64_t target = base + offset;
    // A target exactly at the end is allowed, so the next Read gives 0; before the start or past
    // the end fails and leaves the position as it was.
    if (target < 0 || target > static_cast<int64_t>(mBytes.size()))
        return -1;
    mPos = static_cast<size_t>(target);
    return 0;
}
