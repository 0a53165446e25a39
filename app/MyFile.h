#pragma once
// The file layer: short names ("ui/pause.xml", "user:settings.dat") resolved
// to real paths, and the shared C stream through which the game reads and
// writes its files.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The largest file the game reads whole (saves, descriptions): a bigger one
// is none of ours and is refused before anything is allocated for it.
constexpr int64_t kMaxWholeFileSize = 64 * 1024 * 1024;

// "user:" names go to the per-user folder; anything else lives below assets/.
std::string ResolvePath(const std::string& path);
// True only when the resolved name is a regular file that can be read.
bool FileExists(const std::string& path);

class TMyFile
{
public:
    TMyFile() = default;
    // Opens at once; for writing unless the mode begins with 'r'.
    TMyFile(const std::string& name, const char* mode);
    // Copies share the stream; it closes when the last holder closes it.
    TMyFile(const TMyFile& other);
    TMyFile& operator=(const TMyFile& other);
    ~TMyFile();

    bool Open(const std::string& path, bool write);
    bool IsOpen() const { return mFile != nullptr; }
    // 1 when the whole block was read, 0 when not, -1 when closed.
    int Read(void* buffer, int64_t size);
    // In bytes, 64-bit: a file past 4 GiB must not pass for a small one.
    // -1 when closed or not measurable.
    int64_t GetSize() const;
    // The whole file into out; false (one log line naming what) when it is
    // closed, over kMaxWholeFileSize or cannot be read to its end.
    bool ReadWhole(std::string& out, const std::string& what);
    bool ReadWhole(std::vector<uint8_t>& out, const std::string& what);
    void Close();

    FILE* mFile = nullptr;
    std::shared_ptr<int> mShareCount;
    std::string mPath;
    int mWrite = 0;

private:
    template <typename Bytes> static bool ReadWholeInto(TMyFile& file, Bytes& out, const std::string& what);
    bool OpenLanguageVariant();
    bool OpenModeVariant();
    bool TryOpen(const std::string& candidate);
};
