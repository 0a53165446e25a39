/*
 * Implements the byte-level save format: a table-driven CRC-32 and a buffer that appends every
 * written byte to mData and reads through a bit cursor that always moves by 8. Every typed value
 * is built from WriteByte and ReadByte, so an override of those two changes every encoding. A read
 * past the end yields zeros and sets mOverrun instead of failing, and CheckCount guards
 * count-driven reads by moving the cursor to the end when a count cannot fit. Writes always append
 * at the end; mWritePos only feeds the high-water mark.
 */
#include "app/BaseBuffer.h"

#include "app/Log.h"

#include <cmath>
#include <limits>

namespace {

// Entry i is the CRC remainder of byte i placed in the top byte, after eight shift steps that XOR
// in the polynomial whenever the top bit was set.
struct TCrcTable
{
    uint32_t entries[256] = {};
    TCrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t c = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
            entries[i] = c;
        }
    }
};

const TCrcTable& CrcTable()
{
    // Built once, on first use.
    static const TCrcTable table;
    return table;
}

} // namespace

uint32_t Crc32Bytes(const uint8_t* data, size_t size, uint32_t start)
{
    // An empty content gives 0 whatever the start value, so a file holding only a zero 4-byte
    // header passes Load's checksum test.
    if (size == 0)
        return 0;
    const TCrcTable& table = CrcTable();
    uint32_t crc = start;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table.entries[((crc >> 24) ^ data[i]) & 0xFFu];
    return crc;
}

TBaseBuffer::~TBaseBuffer() = default;

bool TBaseBuffer::Save(const std::string&, bool, uint32_t)
{
    return false;
}

bool TBaseBuffer::Load(const std::string&, bool, uint32_t)
{
    return false;
}

void TBaseBuffer::WriteSection(const std::string&) {}

void TBaseBuffer::ReadSection(const std::string&) {}

void TBaseBuffer::EndSection() {}

void TBaseBuffer::Clear()
{
    mData.clear();
    mHighWater = 0;
    mReadPos = 0;
    mWritePos = 0;
    mOverrun = false;
    mRefusedStrings = 0;
}

void TBaseBuffer::WriteByte(uint8_t b)
{
    mData.push_back(b);
    mWritePos += 8;
    if (mWritePos > mHighWater)
        mHighWater = mWritePos;
}

uint8_t TBaseBuffer::ReadByte()
{
    // Bits are rounded up to bytes: with 2 bytes stored and mReadPos 16 the index is 2, so the
    // read overruns and the cursor stays.
    if (static_cast<size_t>((mReadPos + 7) / 8) >= mData.size())
    {
        mOverrun = true;
        return 0;
    }
    const uint8_t b = mData[static_cast<size_t>(mReadPos / 8)];
    mReadPos += 8;
    return b;
}

void TBaseBuffer::WriteBuffer(const TBaseBuffer& sub)
{
    // The layout is a 4-byte count, the sub-buffer's bytes, then the sub-buffer's CRC with start
    // 0.
    WriteBlob(sub.mData);
    WriteUInt32(sub.Crc32(0));
    // Carried up so that the outer file's Save also reports a string that was left out.
    mRefusedStrings += sub.mRefusedStrings;
}

void TBaseBuffer::ReadBuffer(TBaseBuffer& sub)
{
    // When the count does not fit, ReadBlob leaves sub.mData empty and this buffer's cursor at its
    // end.
    ReadBlob(sub.mData);
    // The nested checksum is read past, not verified (as the format says).
    ReadUInt32();
    // The sub-buffer is read from its start, and its high-water mark matches
    // its new content, as after any sequence of writes.
    sub.mReadPos = 0;
    // Cursors are in bits: a 10-byte sub-buffer gets 80.
    sub.mWritePos = sub.mHighWater = static_cast<int32_t>(sub.mData.size() * 8);
    sub.mOverrun = false;
}

uint32_t TBaseBuffer::Crc32(uint32_t start) const
{
    return Crc32Bytes(mData.data(), mData.size(), start);
}

void TBaseBuffer::WriteString(const std::string& s)
{
    // A longer count would read back negative (or wrapped) and every field
    // after it would be read from the string's bytes.
    if (s.size() > kMaxStringBytes)
    {
        LOG("save data: a string of %zu bytes is longer than the %zu a save can hold; an empty one is "
            "saved in its place",
            s.size(), kMaxStringBytes);
        ++mRefusedStrings;
        WriteInt16(0);
        return;
    }
    // At most 32767, so the count reads back positive through ReadInt16.
    WriteInt16(static_cast<int32_t>(s.size()));
    for (char c : s)
        WriteByte(static_cast<uint8_t>(c));
}

std::string TBaseBuffer::ReadString()
{
    const int16_t count = ReadInt16();
    std::string s;
    if (count <= 0)
        return s;
    // At most 32767 bytes: a truncated content reads as zeros, as specified.
    s.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        s.push_back(static_cast<char>(ReadByte()));
    return s;
}

void TBaseBuffer::WriteBlob(const std::vector<uint8_t>& a)
{
    WriteUInt32(static_cast<uint32_t>(a.size()));
    for (uint8_t b : a)
        WriteByte(b);
}

bool TBaseBuffer::ReadBlob(std::vector<uint8_t>& a)
{
    a.clear();
    const uint32_t count = ReadUInt32();
    // Checked before reserve: a count of 1000 with 10 bytes left fails here and allocates nothing.
    if (!CheckCount(count, 1, "blob"))
        return false;
    a.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        a.push_back(ReadByte());
    return true;
}

float TBaseBuffer::ReadFixed1000()
{
    return static_cast<float>(ReadInt32()) / 1000.0f;
}

void TBaseBuffer::WriteBool(bool v)
{
    WriteByte(v ? 1 : 0);
}

void TBaseBuffer::WriteInt16(int32_t v)
{
    // Through uint32 a negative value keeps its two's-complement bytes: -1 writes FF FF, and 70000
    // keeps only 0x1170, written as 70 11.
    const uint32_t u = static_cast<uint32_t>(v);
    WriteByte(static_cast<uint8_t>(u & 0xFF));
    WriteByte(static_cast<uint8_t>((u >> 8) & 0xFF));
}

void TBaseBuffer::WriteInt32(int32_t v)
{
    WriteUInt32(static_cast<uint32_t>(v));
}

void TBaseBuffer::WriteUInt32(uint32_t v)
{
    // Little-endian: 0x11223344 is written as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void TBaseBuffer::WriteFloat(float v)
{
    // For example 1.2345 scales to about 1234.5, is truncated to 1234, and ReadFloat returns
    // 1.234.
    const float scaled = v * 1000.0f;
    int32_t i = 0;
    // Out-of-range values saturate instead of being undefined behaviour.
    if (std::isnan(scaled))
        i = 0;
    else if (scaled >= 2147483647.0f)
        i = std::numeric_limits<int32_t>::max();
    else if (scaled <= -2147483648.0f)
        i = std::numeric_limits<int32_t>::min();
    else
        i = static_cast<int32_t>(scaled);
    WriteInt32(i);
}

bool TBaseBuffer::ReadBool()
{
    return ReadByte() != 0;
}

uint16_t TBaseBuffer::ReadUInt16()
{
    const uint16_t low = ReadByte();
    const uint16_t high = ReadByte();
    // 0x34 then 0x12 gives 0x1234.
    return static_cast<uint16_t>(low | (high << 8));
}

int16_t TBaseBuffer::ReadInt16()
{
    // 0xFFFF reads as -1, which ReadString treats as an empty string.
    return static_cast<int16_t>(ReadUInt16());
}

uint32_t TBaseBuffer::ReadUInt32()
{
    uint32_t v = 0;
    for (int shift = 0; shift < 32; shift += 8)
        v |= static_cast<uint32_t>(ReadByte()) << shift;
    return v;
}

int32_t TBaseBuffer::ReadInt32()
{
    return static_cast<int32_t>(ReadUInt32());
}

float TBaseBuffer::ReadFloat()
{
    return static_cast<float>(ReadInt32()) / 1000.0f;
}

size_t TBaseBuffer::Remaining() const
{
    // The bytes consumed, rounded up from the bit cursor.
    const size_t read = static_cast<size_t>((mReadPos + 7) / 8);
    return read >= mData.size() ? 0 : mData.size() - read;
}

bool TBaseBuffer::CheckCount(int64_t count, size_t itemSize, const char* what)
{
    // The product is taken in 64 bits, so a huge count times itemSize cannot wrap to a small
    // number; negative counts always fail.
    if (count >= 0 && static_cast<uint64_t>(count) * itemSize <= Remaining())
        return true;
    LOG("save data: %s count %lld does not fit the %zu bytes that remain; the rest is skipped", what,
        static_cast<long long>(count), Remaining());
    mOverrun = true;
    // Later reads then overrun and return zeros, and ReadAllExactly is false because mOverrun is
    // set.
    mReadPos = static_cast<int32_t>(mData.size() * 8);
    return false;
}
