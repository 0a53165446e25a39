#pragma once
// The file layer: short names ("ui/pause.xml", "user:settings.dat") resolved
// to real paths, and the shared C stream through which the game reads and
// writes its files.
#include <cstdio>
#include <memory>
#include <string>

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
    int Read(void* buffer, int size);
    // -1 when closed.
    int GetSize() const;
    void Close();

    FILE* mFile = nullptr;
    std::shared_ptr<int> mShareCount;
    std::string mPath;
    int mWrite = 0;

private:
    bool OpenLanguageVariant();
    bool OpenModeVariant();
    bool TryOpen(const std::string& candidate);
};
