#include "app/Log.h"

#include "support/TestFolders.h"

#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class LogTest : public TestFolders
{
protected:
    std::string LogText() const { return ReadFile(UserFolder() + "/log.txt"); }
};

TEST_F(LogTest, WritesEachLineWithOneLineFeed)
{
    TLogger::Instance()->Printf("int start");
    TLogger::Instance()->Printf("load %s complete", "fonts");
    // Flushed per line: readable while the logger is still open.
    EXPECT_EQ(LogText(), "int start\nload fonts complete\n");
}

TEST_F(LogTest, EachStartRewritesTheFile)
{
    LOG("first run");
    TLogger::Destroy();
    TLogger::Reopen();
    LOG("second run");
    EXPECT_EQ(LogText(), "second run\n");
}

TEST_F(LogTest, PercentInDataIsWrittenAsItIs)
{
    LOG("File not found %s ", "100%.png %d %n");
    EXPECT_EQ(LogText(), "File not found 100%.png %d %n \n");
}

TEST_F(LogTest, LongLineIsCutAtTheBuffer)
{
    const std::string huge(20000, 'x');
    LOG("%s", huge.c_str());
    EXPECT_EQ(LogText(), std::string(TLogger::kLineSize - 1, 'x') + "\n");
}

TEST_F(LogTest, NothingReopensTheFileAfterShutDown)
{
    LOG("kept");
    TLogger::Destroy();
    LOG("late line");
    EXPECT_EQ(LogText(), "kept\n");
}

TEST_F(LogTest, TwoThreadsNeverTearALine)
{
    constexpr int kLines = 500;
    auto writer = [](char mark) {
        const std::string body(200, mark);
        for (int i = 0; i < kLines; ++i)
            LOG("%c%04d%s", mark, i, body.c_str());
    };
    std::thread audio(writer, 'a');
    writer('m');
    audio.join();
    std::istringstream lines(LogText());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
    {
        ++count;
        ASSERT_EQ(line.size(), 205u) << "line " << count;
        ASSERT_EQ(line.find_first_not_of(line[0], 5), std::string::npos) << "mixed line " << count;
    }
    EXPECT_EQ(count, 2 * kLines);
}

} // namespace
