/*
 * Tests TMyFile and its path helpers on files written under the asset and user folders that
 * TestFolders provides. It covers name resolution, existence checks, block reads, 64-bit sizes,
 * streams shared between copies, truncation on write, and opens that fail.
 */
#include "app/MyFile.h"

#include "support/TestFolders.h"

#include <filesystem>

namespace {

class FileTest : public TestFolders
{
};

TEST_F(FileTest, ResolvePath)
{
    const std::string user = UserFolder();
    ASSERT_FALSE(user.empty());
    struct Case
    {
        std::string expected;
        std::string name;
    };
    // In these cases "user:" counts only at the start, where it becomes the user folder plus a
    // slash. Names already holding "assets/" keep their form, and the others get "assets/" in
    // front.
    const Case cases[] = {
        {user + "/settings.dat", "user:settings.dat"},
        {user + "/", "user:"},
        {"assets/ui/pause.xml", "ui/pause.xml"},
        {"assets/ui/pause.xml", "assets/ui/pause.xml"},
        {"my/assets/x", "my/assets/x"},
        {"assets/data/user:x", "data/user:x"},
        // Separators and case stay as given.
        {"assets/UI\\Pause.XML", "UI\\Pause.XML"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.name), c.expected) << c.name;
}

TEST_F(FileTest, FileExistsOnlyForRegularFiles)
{
    WriteFile("assets/ui/a.xml", "<a/>");
    EXPECT_TRUE(FileExists("ui/a.xml"));
    EXPECT_FALSE(FileExists("ui"));
    EXPECT_FALSE(FileExists("ui/missing.xml"));
    EXPECT_FALSE(FileExists("ui/A.xml")) << "names are case-sensitive";
}

TEST_F(FileTest, ReadsAndMeasures)
{
    WriteFile("assets/data.bin", "0123456789");
    TMyFile file("data.bin", "rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.mPath, "assets/data.bin");
    EXPECT_EQ(file.GetSize(), 10);
    // Room for the short read below: fread fills what is left before it fails.
    char block[8] = {};
    // Read returns 1 when the whole block arrives; the next read asks for 8 bytes with only 6 left
    // and returns 0.
    EXPECT_EQ(file.Read(block, 4), 1);
    EXPECT_EQ(std::string(block, 4), "0123");
    EXPECT_EQ(file.Read(block, 8), 0) << "only six bytes are left";
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.mPath, "");
    // Once closed, the size and Read both give -1, which tells a closed file apart from a short
    // read.
    EXPECT_EQ(file.GetSize(), -1);
    EXPECT_EQ(file.Read(block, 1), -1);
}

TEST_F(FileTest, SizesAreSixtyFourBit)
{
    WriteFile("assets/huge.bin", "");
    // 4 GiB plus 27 bytes: a size kept in 32 bits would wrap around to 27.
    std::filesystem::resize_file("assets/huge.bin", (int64_t(1) << 32) + 27);
    TMyFile file("huge.bin", "rb");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), (int64_t(1) << 32) + 27);
    std::string bytes = "untouched";
    // ReadWhole refuses a file this large and leaves the string empty rather than untouched.
    EXPECT_FALSE(file.ReadWhole(bytes, "huge"));
    EXPECT_TRUE(bytes.empty()) << "nothing is allocated for it";

    WriteFile("assets/small.bin", "abc");
    TMyFile small("small.bin", "rb");
    EXPECT_TRUE(small.ReadWhole(bytes, "small"));
    EXPECT_EQ(bytes, "abc");
}

TEST_F(FileTest, CopiesShareOneStream)
{
    WriteFile("assets/data.bin", "abcdef");
    TMyFile first("data.bin", "rb");
    // The copy shares the stream, so closing the first file only drops the first file's hold on
    // it.
    TMyFile second(first);
    first.Close();
    ASSERT_TRUE(second.IsOpen());
    char block[3] = {};
    EXPECT_EQ(second.Read(block, 3), 1) << "the stream stays open for the last holder";
    EXPECT_EQ(std::string(block, 3), "abc");
}

TEST_F(FileTest, WritingTruncatesEachTime)
{
    TMyFile file;
    // Opening again for writing truncates, so only "x" is left in the file.
    ASSERT_TRUE(file.Open("user:out.txt", true));
    std::fputs("long content", file.mFile);
    ASSERT_TRUE(file.Open("user:out.txt", true));
    std::fputs("x", file.mFile);
    file.Close();
    EXPECT_EQ(ReadFile(UserFolder() + "/out.txt"), "x");
}

TEST_F(FileTest, MissingFileStaysClosed)
{
    TMyFile file;
    EXPECT_FALSE(file.Open("nothing.xml", false));
    EXPECT_FALSE(file.IsOpen());
    // A folder never opens for reading either.
    WriteFile("assets/dir/x", "");
    EXPECT_FALSE(file.Open("dir", false));
}

} // namespace
