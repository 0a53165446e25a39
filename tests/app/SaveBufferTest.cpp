/*
 * Tests the binary buffer and its file store. TBaseBuffer appends little-endian values at a write
 * cursor counted in bits and reads them back from a separate read cursor; a read past the end
 * gives zeros, sets mOverrun and leaves the cursor where it was, and counts that cannot fit are
 * refused. TBufferBin adds Save and Load: a file is an optional 4-byte CRC-32 of the content
 * followed by the content, written through a temporary file and a rename. A file that fails its
 * check or is too short is moved to a .bad copy, and orv::SetAtomicWriteFault makes each write
 * step fail in turn.
 */
#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "app/MyFile.h"
#include "platform/AtomicFile.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Crc32(start) seeds the checksum with start; an empty content gives 0 for any seed, which is why
// a file of four zero bytes loads as an empty buffer.
TEST(Crc32, CheckValues)
{
    struct Case
    {
        uint32_t expected;
        std::string content;
        uint32_t start;
    };
    const Case cases[] = {
        {0x2C17398Cu, "abc", 0},
        {0x89A1897Fu, "123456789", 0},
        {0u, "", 0},
        {0u, "", 0xFFFFFFFFu}, // empty content: 0 whatever the start
    };
    for (const Case& c : cases)
    {
        TBaseBuffer buffer;
        for (char ch : c.content)
            buffer.WriteByte(static_cast<uint8_t>(ch));
        EXPECT_EQ(buffer.Crc32(c.start), c.expected) << c.content;
    }
    // A start value other than 0 changes a non-empty content's checksum.
    TBaseBuffer abc;
    for (char ch : std::string("abc"))
        abc.WriteByte(static_cast<uint8_t>(ch));
    EXPECT_NE(abc.Crc32(1), abc.Crc32(0));
}

// Reads carry no type tags, so they must mirror the writes in order and width for the values to
// come back.
TEST(BaseBuffer, GoldenBytesOfEveryEncoding)
{
    TBaseBuffer b;
    b.WriteBool(true);
    b.WriteBool(false);
    b.WriteByte(0xAB);
    b.WriteInt16(-2);
    b.WriteInt16(40000); // an id above 32767: the low 16 bits
    b.WriteInt32(0x12345678);
    b.WriteUInt32(0xFEDCBA98u);
    // Floats are stored as an int32 of the value times 1000 with the fraction dropped: 0.251
    // becomes 250 (0xFA) and reads back as 0.25, and -1.2345 becomes -1234 and reads back as
    // -1.234.
    b.WriteFloat(0.251f);
    b.WriteFloat(-1.2345f);
    // A string is an int16 byte count and the raw bytes with no terminator, so the two-byte UTF-8
    // letter makes the count 3; a blob's count takes 4 bytes.
    b.WriteString("h\xC3\xA9");
    b.WriteBlob({9, 8});
    const Bytes expected = {
        0x01, 0x00, 0xAB,                   // bools, byte
        0xFE, 0xFF, 0x40, 0x9C,             // 16-bit values
        0x78, 0x56, 0x34, 0x12,             // int32
        0x98, 0xBA, 0xDC, 0xFE,             // uint32
        0xFA, 0x00, 0x00, 0x00,             // 0.251 -> 250
        0x2E, 0xFB, 0xFF, 0xFF,             // -1.2345 -> -1234
        0x03, 0x00, 0x68, 0xC3, 0xA9,       // string
        0x02, 0x00, 0x00, 0x00, 0x09, 0x08, // blob
    };
    EXPECT_EQ(b.mData, expected);
    // The cursors count bits: the 34 bytes written put mWritePos and mHighWater at 272.
    EXPECT_EQ(b.mWritePos, static_cast<int32_t>(expected.size() * 8));
    EXPECT_EQ(b.mHighWater, b.mWritePos);

    EXPECT_TRUE(b.ReadBool());
    EXPECT_FALSE(b.ReadBool());
    EXPECT_EQ(b.ReadByte(), 0xAB);
    EXPECT_EQ(b.ReadInt16(), -2);
    // ReadInt16 sign-extends, so 0x9C40 comes back as 40000 - 65536 = -25536.
    EXPECT_EQ(b.ReadInt16(), 40000 - 65536) << "16-bit ids above 32767 read back negative";
    EXPECT_EQ(b.ReadInt32(), 0x12345678);
    EXPECT_EQ(b.ReadUInt32(), 0xFEDCBA98u);
    EXPECT_FLOAT_EQ(b.ReadFloat(), 0.25f);
    EXPECT_FLOAT_EQ(b.ReadFloat(), -1.234f);
    EXPECT_EQ(b.ReadString(), "h\xC3\xA9");
    Bytes blob;
    EXPECT_TRUE(b.ReadBlob(blob));
    EXPECT_EQ(blob, (Bytes{9, 8}));
    // ReadAllExactly needs the read cursor at the end and no overrun; in the overrun test below
    // the cursor also stands at the end, yet the answer is false.
    EXPECT_TRUE(b.ReadAllExactly());
}

TEST(BaseBuffer, AnyNonZeroByteReadsAsTrue)
{
    TBaseBuffer b;
    b.WriteByte(7);
    EXPECT_TRUE(b.ReadBool());
}

TEST(BaseBuffer, ReadingPastTheEndGivesZerosAndKeepsTheCursor)
{
    TBaseBuffer b;
    b.WriteByte(5);
    EXPECT_EQ(b.ReadByte(), 5);
    EXPECT_FALSE(b.mOverrun);
    // Four bytes are wanted but none remain: the read gives 0, the cursor stays at bit 8, and only
    // mOverrun is set.
    EXPECT_EQ(b.ReadInt32(), 0);
    EXPECT_EQ(b.mReadPos, 8);
    EXPECT_TRUE(b.mOverrun);
    EXPECT_FALSE(b.mError) << "reading past the end records no error";
    EXPECT_FALSE(b.ReadAllExactly());
}

// ReadString takes its count as a signed int16, so 32768 and 40000 arrive negative; the result is
// empty and the cursor stops just past the 16-bit count.
TEST(BaseBuffer, StringsOf32768BytesOrMoreReadAsEmpty)
{
    for (size_t size : {size_t(32767), size_t(32768), size_t(40000)})
    {
        // The count and bytes laid by hand: the writer refuses such strings.
        TBaseBuffer b;
        const std::string text(size, 'x');
        b.WriteInt16(static_cast<int32_t>(size));
        for (char c : text)
            b.WriteByte(static_cast<uint8_t>(c));
        const std::string back = b.ReadString();
        if (size <= 32767)
            EXPECT_EQ(back, text);
        else
        {
            EXPECT_EQ(back, "") << size;
            EXPECT_EQ(b.mReadPos, 16) << "the bytes stay unread";
        }
    }
}

TEST(BaseBuffer, ShortStringReadsAsFarAsItGoesWithZeros)
{
    TBaseBuffer b;
    b.WriteInt16(4);
    b.WriteByte('a');
    // A count of 4 with one byte left gives 'a' and three zero bytes, since the missing bytes read
    // as zeros like any overrunning read.
    EXPECT_EQ(b.ReadString(), std::string("a\0\0\0", 4));
    EXPECT_TRUE(b.mOverrun);
}

TEST(BaseBuffer, BlobCountBeyondTheRemainingBytesAllocatesNothing)
{
    TBaseBuffer b;
    // A count near 2^32 with only 2 bytes behind it: the blob is refused before anything is
    // allocated, the output is emptied and the rest of the content is skipped.
    b.WriteUInt32(0xFFFFFFF0u);
    b.WriteByte(1);
    b.WriteByte(2);
    Bytes blob{7};
    EXPECT_FALSE(b.ReadBlob(blob));
    EXPECT_TRUE(blob.empty());
    EXPECT_TRUE(b.mOverrun);
    EXPECT_EQ(b.Remaining(), 0u) << "the rest of a damaged content is skipped";
}

TEST(BaseBuffer, CheckCountAgainstTheRemainingBytes)
{
    TBaseBuffer b;
    for (int i = 0; i < 8; ++i)
        b.WriteByte(0);
    // CheckCount(count, size) asks whether count items of size bytes fit in what remains: 2 x 4 =
    // 8 fits the 8 bytes, 3 x 4 = 12 does not and sets mOverrun, and a negative count fails even
    // on an empty buffer.
    EXPECT_TRUE(b.CheckCount(2, 4, "item"));
    EXPECT_FALSE(b.mOverrun);
    EXPECT_FALSE(b.CheckCount(3, 4, "item"));
    EXPECT_TRUE(b.mOverrun);
    TBaseBuffer c;
    EXPECT_FALSE(c.CheckCount(-1, 1, "item"));
}

TEST(BaseBuffer, NestedBufferLayoutAndUncheckedNestedChecksum)
{
    TBaseBuffer sub;
    for (char ch : std::string("abc"))
        sub.WriteByte(static_cast<uint8_t>(ch));
    TBaseBuffer outer;
    outer.WriteBuffer(sub);
    outer.WriteByte(0x55);
    // A nested buffer is a 4-byte length, its bytes, then its 4-byte checksum, here the Crc32
    // check value for "abc" in little-endian order.
    const Bytes expected = {0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0x8C, 0x39, 0x17, 0x2C, 0x55};
    EXPECT_EQ(outer.mData, expected);

    // A damaged nested checksum still reads.
    outer.mData[7] ^= 0xFF;
    TBaseBuffer back;
    back.WriteByte(0xEE); // replaced, not appended to
    outer.ReadBuffer(back);
    EXPECT_EQ(back.mData, ToBytes("abc"));
    EXPECT_EQ(back.ReadByte(), 'a') << "a read sub-buffer is read from its start";
    EXPECT_EQ(outer.ReadByte(), 0x55);
}

// Section calls are markers only and add no bytes. Clear empties the data and all three cursors
// but keeps mError, and the base class has no file store, so Save and Load answer false.
TEST(BaseBuffer, SectionMarksWriteNoBytesAndClearKeepsTheErrorFlag)
{
    TBaseBuffer b;
    b.WriteSection("userslist");
    b.ReadSection("userslist");
    b.EndSection();
    EXPECT_TRUE(b.mData.empty());
    b.WriteByte(1);
    b.mError = true;
    b.Clear();
    EXPECT_TRUE(b.mData.empty());
    EXPECT_EQ(b.mHighWater + b.mReadPos + b.mWritePos, 0);
    EXPECT_TRUE(b.mError);
    EXPECT_FALSE(b.Save("user:x", true, 0)) << "the base stores no files";
    EXPECT_FALSE(b.Load("user:x", true, 0));
}

// The user: prefix of a save path maps to the test's user folder, which is where User builds its
// paths.
class BufferBinTest : public TestFolders
{
protected:
    void TearDown() override
    {
        // A fault left set would make every later save fail, so it is cleared here even when an
        // assertion ends the test early.
        orv::SetAtomicWriteFault("");
        TestFolders::TearDown();
    }
    std::string User(const std::string& name) const { return UserFolder() + "/" + name; }
    void WriteUserFile(const std::string& name, const Bytes& bytes)
    {
        std::ofstream out(User(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes ReadUserFile(const std::string& name) const { return ToBytes(ReadFile(User(name))); }
    static TBufferBin Abc()
    {
        TBufferBin b;
        for (char ch : std::string("abc"))
            b.WriteByte(static_cast<uint8_t>(ch));
        return b;
    }
};

TEST_F(BufferBinTest, SavedFileIsTheChecksumThenTheContent)
{
    TBufferBin b = Abc();
    ASSERT_TRUE(b.Save("user:f.dat", true, 0));
    // With the checksum flag the file is the CRC-32 in little-endian followed by the content;
    // without it, the content alone.
    EXPECT_EQ(ReadUserFile("f.dat"), (Bytes{0x8C, 0x39, 0x17, 0x2C, 'a', 'b', 'c'}));
    ASSERT_TRUE(b.Save("user:g.dat", false, 0));
    EXPECT_EQ(ReadUserFile("g.dat"), ToBytes("abc"));
    EXPECT_FALSE(fs::exists(User("f.dat.tmp"))) << "no temporary file is left";

    TBufferBin back;
    back.mError = true;
    ASSERT_TRUE(back.Load("user:f.dat", true, 0));
    EXPECT_EQ(back.mData, ToBytes("abc"));
    // Load sets both write positions to the content size in bits (3 bytes give 24) and rewinds the
    // read cursor.
    EXPECT_EQ(back.mHighWater, 24);
    EXPECT_EQ(back.mWritePos, 24);
    EXPECT_EQ(back.mReadPos, 0);
    EXPECT_FALSE(back.mError) << "a successful load clears the error flag";
    ASSERT_TRUE(back.Load("user:f.dat", true, 0));
    EXPECT_EQ(back.mData, ToBytes("abc")) << "a second load replaces the content";
}

TEST_F(BufferBinTest, FourZeroBytesLoadAsAnEmptyBuffer)
{
    WriteUserFile("z.dat", {0, 0, 0, 0});
    TBufferBin b;
    b.WriteByte(1);
    // Four zero bytes are the checksum of an empty content, so the load succeeds and drops the
    // byte written before.
    EXPECT_TRUE(b.Load("user:z.dat", true, 0));
    EXPECT_TRUE(b.mData.empty());
    EXPECT_FALSE(b.mError);
}

TEST_F(BufferBinTest, ShortFilesSetTheErrorFlagAndAreKeptAside)
{
    // Files of 0 to 3 bytes cannot hold the 4-byte checksum: each load fails, sets mError and
    // leaves a .bad copy with the same bytes.
    for (size_t size = 0; size <= 3; ++size)
    {
        WriteUserFile("s.dat", Bytes(size, 0));
        TBufferBin b;
        EXPECT_FALSE(b.Load("user:s.dat", true, 0)) << size;
        EXPECT_TRUE(b.mError) << size;
        EXPECT_TRUE(b.mData.empty());
        EXPECT_EQ(ReadUserFile("s.dat.bad"), Bytes(size, 0));
    }
}

TEST_F(BufferBinTest, MissingFileLeavesTheErrorFlag)
{
    // A missing file counts as no file, not as damage: Load fails but leaves mError as it was.
    for (bool flag : {false, true})
    {
        TBufferBin b;
        b.mError = flag;
        EXPECT_FALSE(b.Load("user:missing.dat", true, 0));
        EXPECT_EQ(b.mError, flag);
    }
}

TEST_F(BufferBinTest, EveryDamagedByteFailsTheLoadWithAnEmptyBuffer)
{
    TBufferBin good = Abc();
    ASSERT_TRUE(good.Save("user:d.dat", true, 0));
    const Bytes original = ReadUserFile("d.dat");
    for (size_t i = 0; i < original.size(); ++i)
    {
        Bytes damaged = original;
        // One bit is flipped in each byte in turn, checksum bytes included, and every such file
        // must fail to load.
        damaged[i] ^= 0x10;
        WriteUserFile("d.dat", damaged);
        TBufferBin b;
        EXPECT_FALSE(b.Load("user:d.dat", true, 0)) << "byte " << i;
        EXPECT_TRUE(b.mData.empty());
        EXPECT_EQ(b.mHighWater, 0);
        EXPECT_TRUE(b.mError);
        EXPECT_FALSE(fs::exists(User("d.dat"))) << "the damaged file is moved out of the way";
        EXPECT_EQ(ReadUserFile("d.dat.bad"), damaged) << "and kept aside whole";
    }
}

// A string longer than its 16-bit count can say would be read back from the
// wrong bytes: the writer puts an empty one in its place and counts it, in a
// nested buffer too, and a file saved from it reports false but reads whole.
TEST_F(BufferBinTest, StringsTooLongForTheCountAreLeftOutAndTheFileStaysWhole)
{
    for (size_t size : {size_t(32767), size_t(32768), size_t(65535), size_t(65536), size_t(70000)})
    {
        const bool fits = size <= TBaseBuffer::kMaxStringBytes;
        const std::string text(size, 'n');
        TBufferBin inner;
        inner.WriteString(text);
        inner.WriteInt32(-5);
        TBufferBin outer;
        outer.WriteString("before");
        outer.WriteBuffer(inner);
        outer.WriteString(text);
        outer.WriteInt16(-2);
        // The inner buffer refuses one string; the outer counts its own refused string plus the
        // one carried in the inner buffer, giving 2.
        EXPECT_EQ(inner.mRefusedStrings, fits ? 0 : 1) << size;
        EXPECT_EQ(outer.mRefusedStrings, fits ? 0 : 2) << size;
        // The file is still written with the refused strings left empty, but Save answers false so
        // the caller learns that data was left out.
        EXPECT_EQ(outer.Save("user:strings.dat", true, 0), fits) << size;

        TBufferBin file;
        ASSERT_TRUE(file.Load("user:strings.dat", true, 0)) << size;
        EXPECT_EQ(file.ReadString(), "before");
        TBufferBin back;
        file.ReadBuffer(back);
        EXPECT_TRUE(back.ReadString() == (fits ? text : std::string())) << size;
        EXPECT_EQ(back.ReadInt32(), -5) << size;
        EXPECT_TRUE(back.ReadAllExactly()) << size;
        EXPECT_TRUE(file.ReadString() == (fits ? text : std::string())) << size;
        EXPECT_EQ(file.ReadInt16(), -2) << size;
        EXPECT_TRUE(file.ReadAllExactly()) << size;

        outer.Clear();
        EXPECT_EQ(outer.mRefusedStrings, 0) << "a cleared buffer starts afresh";
    }
}

TEST_F(BufferBinTest, EveryFailingStepKeepsTheOldFileAndReportsFalse)
{
    TBufferBin old = Abc();
    ASSERT_TRUE(old.Save("user:a.dat", true, 0));
    const Bytes before = ReadUserFile("a.dat");
    TBufferBin other;
    other.WriteByte('z');
    // The write steps fail one at a time; each time the old file must survive and no temporary
    // file may remain.
    for (const char* step : {"open", "write", "sync", "close", "rename"})
    {
        orv::SetAtomicWriteFault(step);
        EXPECT_FALSE(other.Save("user:a.dat", true, 0)) << step;
        EXPECT_EQ(ReadUserFile("a.dat"), before) << step;
        EXPECT_FALSE(fs::exists(User("a.dat.tmp"))) << step;
    }
    orv::SetAtomicWriteFault("");
    const std::string log = ReadFile(User("log.txt"));
    // Failures are logged with the failing step in parentheses; two of the steps are checked here.
    EXPECT_NE(log.find("save user:a.dat failed (write: "), std::string::npos) << log;
    EXPECT_NE(log.find("save user:a.dat failed (rename: "), std::string::npos) << log;
    EXPECT_TRUE(other.Save("user:a.dat", true, 0));
}

TEST_F(BufferBinTest, RealRenameFailureKeepsWhatIsThere)
{
    // A folder where the file should go: the rename over it fails for real.
    fs::create_directory(User("dir.dat"));
    TBufferBin b = Abc();
    EXPECT_FALSE(b.Save("user:dir.dat", true, 0));
    EXPECT_TRUE(fs::is_directory(User("dir.dat")));
    EXPECT_FALSE(fs::exists(User("dir.dat.tmp")));
}

TEST_F(BufferBinTest, FileLargerThanTheLimitIsRefused)
{
    {
        std::ofstream out(User("big.dat"), std::ios::binary);
        // Seeking to kMaxFileSize + 1 and writing one byte makes a file of kMaxFileSize + 2 bytes
        // without writing them all.
        out.seekp(TBufferBin::kMaxFileSize + 1);
        out.put(0);
    }
    TBufferBin b;
    EXPECT_FALSE(b.Load("user:big.dat", true, 0));
    EXPECT_TRUE(b.mData.empty());
}

} // namespace
