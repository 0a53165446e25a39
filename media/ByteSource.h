#pragma once
// Where a decoder reads its bytes from: a file of the game's folder or a
// block in memory. The sound streams and the fuzz targets share the readers
// through this.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TByteSource
{
public:
    virtual ~TByteSource() = default;
    // Like fread: the bytes read, 0 at the end or on an error (then
    // Failed() answers true).
    virtual size_t Read(void* buffer, size_t size) = 0;
    // Like fseek (SEEK_SET, SEEK_CUR, SEEK_END); 0 on success.
    virtual int Seek(int64_t offset, int whence) = 0;
    virtual int64_t Tell() const = 0;
    virtual bool Failed() const { return false; }
};

class TFileSource : public TByteSource
{
public:
    // Takes the open stream and closes it.
    explicit TFileSource(FILE* file) : mFile(file) {}
    ~TFileSource() override;
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;
    // A regular file opened for reading; null when it cannot be.
    static std::unique_ptr<TFileSource> Open(const std::string& path);

    size_t Read(void* buffer, size_t size) override;
    int Seek(int64_t offset, int whence) override;
    int64_t Tell() const override;
    bool Failed() const override;

private:
    FILE* mFile = nullptr;
};

class TMemorySource : public TByteSource
{
public:
    explicit TMemorySource(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}
    TMemorySource(const uint8_t* data, size_t size) : mBytes(data, data + size) {}

    size_t Read(void* buffer, size_t size) override;
    int Seek(int64_t offset, int whence) override;
    int64_t Tell() const override { return static_cast<int64_t>(mPos); }

private:
    std::vector<uint8_t> mBytes;
    size_t mPos = 0;
};
