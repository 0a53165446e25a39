#pragma once
// The one binary save format of the system: a growable byte sequence with a
// read cursor and a write cursor (both in bits, always whole bytes). Every
// saved thing writes its fields byte by byte, little-endian, without tags or
// padding, and reads them back in the same order. TBufferBin (BufferBin.h)
// stores a buffer in a file headed by a CRC-32 of its content.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBaseBuffer
{
public:
    TBaseBuffer() = default;
    virtual ~TBaseBuffer();
    TBaseBuffer(const TBaseBuffer&) = default;
    TBaseBuffer& operator=(const TBaseBuffer&) = default;

    // The base stores no files.
    virtual bool Save(const std::string& path, bool checksum, uint32_t start);
    virtual bool Load(const std::string& path, bool checksum, uint32_t start);
    // Hooks that frame named parts of a save; they write and read no bytes.
    virtual void WriteSection(const std::string& name);
    virtual void ReadSection(const std::string& name);
    virtual void EndSection();
    // Empties the content and the cursors; mError is kept.
    virtual void Clear();
    virtual void WriteByte(uint8_t b);
    // uint32 byte count, the sub-buffer's content, then its CRC (start 0).
    virtual void WriteBuffer(const TBaseBuffer& sub);
    // Past the end: 0, the cursor stays and mOverrun is set.
    virtual uint8_t ReadByte();
    // Replaces the sub-buffer's content; the stored CRC is skipped, not checked.
    virtual void ReadBuffer(TBaseBuffer& sub);
    // 0 for an empty content, whatever the start value.
    virtual uint32_t Crc32(uint32_t start) const;

    // The longest string the 16-bit count holds (it is read back signed).
    static constexpr size_t kMaxStringBytes = 32767;
    // A 16-bit byte count, then the bytes as they are. A longer string is
    // refused with a log line: an empty one is written in its place, so the
    // content stays readable, and mRefusedStrings counts it.
    void WriteString(const std::string& s);
    // A count of 0 or less (one with its top bit set) reads as "", its bytes unread.
    std::string ReadString();
    void WriteBlob(const std::vector<uint8_t>& a);
    // False (and a empty, the rest of the content skipped) when the count is
    // more than the bytes that remain: a damaged count never allocates.
    bool ReadBlob(std::vector<uint8_t>& a);
    // An int32 divided by 1000.
    float ReadFixed1000();

    // The value encodings of the format, each through WriteByte/ReadByte.
    void WriteBool(bool v);
    void WriteInt16(int32_t v); // the low 16 bits
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    // value x 1000 in single precision, truncated toward zero.
    void WriteFloat(float v);
    bool ReadBool();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadFloat();

    // Bytes of content not read yet.
    size_t Remaining() const;
    size_t Size() const { return mData.size(); }
    // Every byte read and no read ran past the end.
    bool ReadAllExactly() const { return !mOverrun && mReadPos == mHighWater; }
    // For readers of counts: false (and mOverrun set, the rest of the
    // content skipped) when fewer than count x itemSize bytes remain.
    bool CheckCount(int64_t count, size_t itemSize, const char* what);

    std::vector<uint8_t> mData;
    int32_t mHighWater = 0;
    int32_t mReadPos = 0;
    int32_t mWritePos = 0;
    bool mError = false;
    // Set when a read wanted more bytes than remained; cleared by Clear.
    // It is how a loader tells a short (older) content from a whole one.
    bool mOverrun = false;
    // Strings left out as too long, here or in a nested buffer written into
    // this one; a file saved from such a content reports false. Cleared by Clear.
    int32_t mRefusedStrings = 0;
};

// CRC-32, polynomial 0x04C11DB7, most significant bit first, no reflection,
// no final inversion ("abc" from 0 gives 0x2C17398C).
uint32_t Crc32Bytes(const uint8_t* data, size_t size, uint32_t start);
