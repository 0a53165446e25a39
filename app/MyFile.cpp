/*
 * File access for the game. Names are resolved to real paths: "user:" goes to the per-user folder,
 * anything else goes under "assets/". TMyFile wraps a stdio handle that copies share through a
 * reference count. Opening for reading tries a language variant first, then a display-mode
 * variant, then the path itself. ReadWhole measures the file by reopening its path, then reads it
 * in one call under a size limit.
 */
#include "app/MyFile.h"

#include "app/AppEnvironment.h"
#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/Termins.h"
#include "platform/Folders.h"

std::string ResolvePath(const std::string& path)
{
    // Example: "user:log.txt" with user folder F gives "F/log.txt".
    if (path.compare(0, 5, "user:") == 0)
    {
        const std::string folder = TAppEnvironment::Instance() ? TAppEnvironment::Instance()->GetUserFolder() : "";
        // Without a known per-user folder nothing opens: never the file-system root.
        if (folder.empty())
            return "";
        return folder + "/" + path.substr(5);
    }
    // A name that contains "assets/" anywhere is used unchanged; "a.ini" becomes "assets/a.ini".
    if (path.find("assets/") != std::string::npos)
        return path;
    return "assets/" + path;
}

bool FileExists(const std::string& path)
{
    const std::string real = ResolvePath(path);
    // Only regular files count. A directory, a missing file, or a file that cannot be opened for
    // reading gives false.
    if (real.empty() || !orv::IsRegularFile(real))
        return false;
    FILE* f = std::fopen(real.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

TMyFile::TMyFile(const std::string& name, const char* mode)
{
    // Any mode not starting with 'r', a null mode included, opens for writing.
    Open(name, !(mode && mode[0] == 'r'));
}

// A copy shares the handle and its count; the handle is closed only when the last sharer closes.
TMyFile::TMyFile(const TMyFile& other)
    : mFile(other.mFile), mShareCount(other.mShareCount), mPath(other.mPath), mWrite(other.mWrite)
{
    if (mShareCount)
        ++*mShareCount;
}

TMyFile& TMyFile::operator=(const TMyFile& other)
{
    if (this == &other)
        return *this;
    // This object's own share is dropped first. On self-assignment that would clear the handle and
    // path about to be copied, which is why the check above returns early.
    Close();
    mFile = other.mFile;
    mShareCount = other.mShareCount;
    mPath = other.mPath;
    mWrite = other.mWrite;
    if (mShareCount)
        ++*mShareCount;
    return *this;
}

TMyFile::~TMyFile()
{
    Close();
}

bool TMyFile::TryOpen(const std::string& candidate)
{
    if (candidate.empty())
        return false;
    // Reading accepts only regular files; writing with "wb" creates or truncates the file.
    if (!mWrite && !orv::IsRegularFile(candidate))
        return false;
    mFile = std::fopen(candidate.c_str(), mWrite ? "wb" : "rb");
    if (mFile)
        mPath = candidate;
    return mFile != nullptr;
}

bool TMyFile::OpenLanguageVariant()
{
    // The search starts at 1, so a leading '/' is never the split point. "assets/a.ini" with
    // language L and mode M tries "assets/M/L/a.ini", then "assets/L/a.ini".
    const size_t slash = mPath.find('/', 1);
    if (slash == std::string::npos)
        return false;
    const std::string head = mPath.substr(0, slash + 1);
    const std::string tail = mPath.substr(slash + 1);
    const std::string language = GetLanguageCode();
    const std::string mode = GetCurrentModeName();
    if (!mode.empty() && TryOpen(head + mode + "/" + language + "/" + tail))
        return true;
    return TryOpen(head + language + "/" + tail);
}

bool TMyFile::OpenModeVariant()
{
    const size_t slash = mPath.find('/', 1);
    const std::string mode = GetCurrentModeName();
    if (slash == std::string::npos || mode.empty())
        return false;
    // For example "assets/a.ini" with mode M tries "assets/M/a.ini".
    return TryOpen(mPath.substr(0, slash + 1) + mode + "/" + mPath.substr(slash + 1));
}

bool TMyFile::Open(const std::string& path, bool write)
{
    Close();
    mWrite = write;
    mPath = ResolvePath(path);
    // Variants apply to reading only; a write always goes to the resolved path.
    if (!write && !GetLanguageCode().empty())
        OpenLanguageVariant();
    if (!write && !mFile)
        OpenModeVariant();
    // TryOpen replaces mPath only on success, so the variants above all build on the resolved
    // path. A failed open leaves no path and no count.
    if (!mFile && !TryOpen(mPath))
    {
        mPath.clear();
        return false;
    }
    // A fresh count of 1 for this first holder.
    mShareCount = std::make_shared<int>(1);
    return true;
}

int TMyFile::Read(void* buffer, int64_t size)
{
    if (!mFile)
        return -1;
    // All size bytes are read as one item. The result is 1 only when every byte arrived, 0 on a
    // short read, and -1 with no file.
    if (size <= 0)
        return 1;
    return std::fread(buffer, static_cast<size_t>(size), 1, mFile) == 1 ? 1 : 0;
}

int64_t TMyFile::GetSize() const
{
    if (!mFile)
        return -1;
    // The size comes from a second handle on mPath, so the shared handle's read position is
    // untouched.
    FILE* f = std::fopen(mPath.c_str(), "rb");
    if (!f)
        return -1;
    int64_t size = -1;
    if (fseeko(f, 0, SEEK_END) == 0)
        size = static_cast<int64_t>(ftello(f));
    std::fclose(f);
    return size;
}

bool TMyFile::ReadWhole(std::string& out, const std::string& what)
{
    return ReadWholeInto(*this, out, what);
}

bool TMyFile::ReadWhole(std::vector<uint8_t>& out, const std::string& what)
{
    return ReadWholeInto(*this, out, what);
}

template <typename Bytes> bool TMyFile::ReadWholeInto(TMyFile& file, Bytes& out, const std::string& what)
{
    out.clear();
    const int64_t size = file.GetSize();
    // A size of -1 is not over the limit, so it falls through to the negative check below.
    if (size > kMaxWholeFileSize)
    {
        LOG("%s is %lld bytes, over the limit of %lld; refused", what.c_str(), static_cast<long long>(size),
            static_cast<long long>(kMaxWholeFileSize));
        return false;
    }
    if (size < 0)
    {
        LOG("%s: the size of the file could not be measured", what.c_str());
        return false;
    }
    // An empty file succeeds with empty output, since Read returns 1 for size 0.
    out.resize(static_cast<size_t>(size));
    if (file.Read(out.data(), size) != 1)
    {
        out.clear();
        LOG("%s: the file could not be read whole", what.c_str());
        return false;
    }
    return true;
}

void TMyFile::Close()
{
    if (mFile)
    {
        // With a count, the handle closes only when this was the last sharer; without a count it
        // closes at once.
        if (mShareCount && --*mShareCount <= 0)
            std::fclose(mFile);
        else if (!mShareCount)
            std::fclose(mFile);
    }
    // Always reset, so a closed object holds no handle, path or count and can be opened again.
    mFile = nullptr;
    mPath.clear();
    mShareCount.reset();
}
