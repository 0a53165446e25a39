/*
 * Tests the logger that writes lines to log.txt in the user folder. It checks that each line gets
 * one line feed and is flushed at once, and that each start truncates the file. Argument text is
 * written verbatim, long lines are cut to the buffer, nothing is written after Destroy, and two
 * threads never interleave within a line. Time stamps and marks go only to SDL's log, which
 * SdlLogCapture intercepts by swapping in its own output function.
 */
#include "app/Log.h"

#include "support/TestFolders.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class LogTest : public TestFolders
{
protected:
    // Reads the file on disk, so every check also shows that the line was already flushed.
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
    // Destroy followed by Reopen acts as a second start; the first line must be gone, so opening
    // truncates.
    LOG("first run");
    TLogger::Destroy();
    TLogger::Reopen();
    LOG("second run");
    EXPECT_EQ(LogText(), "second run\n");
}

TEST_F(LogTest, PercentInDataIsWrittenAsItIs)
{
    // The argument passes through %s once, so its percent signs are never read as formats.
    LOG("File not found %s ", "100%.png %d %n");
    EXPECT_EQ(LogText(), "File not found 100%.png %d %n \n");
}

TEST_F(LogTest, LongLineIsCutAtTheBuffer)
{
    // 20000 characters overflow the buffer: the line keeps kLineSize - 1 characters and still ends
    // with a single line feed.
    const std::string huge(20000, 'x');
    LOG("%s", huge.c_str());
    EXPECT_EQ(LogText(), std::string(TLogger::kLineSize - 1, 'x') + "\n");
}

TEST_F(LogTest, NothingReopensTheFileAfterShutDown)
{
    LOG("kept");
    TLogger::Destroy();
    // After Destroy, a LOG call neither writes nor creates the file again.
    LOG("late line");
    EXPECT_EQ(LogText(), "kept\n");
}

TEST_F(LogTest, TwoThreadsNeverTearALine)
{
    constexpr int kLines = 500;
    // Each line is the mark, a four-digit index and 200 marks, 205 characters in all; any torn
    // line shows a wrong length or a foreign character from offset 5 on.
    auto writer = [](char mark) {
        const std::string body(200, mark);
        for (int i = 0; i < kLines; ++i)
            LOG("%c%04d%s", mark, i, body.c_str());
    };
    // One writer runs on a second thread and one on the test thread at the same time, for 1000
    // lines in total.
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

// What reaches SDL's log, caught for the time-stamp checks.
class SdlLogCapture
{
public:
    SdlLogCapture()
    {
        // The old function and data are saved so the destructor can restore them; otherwise SDL
        // would later call Catch on a destroyed object.
        SDL_LogGetOutputFunction(&mOldFunction, &mOldData);
        SDL_LogSetOutputFunction(&Catch, this);
    }
    ~SdlLogCapture() { SDL_LogSetOutputFunction(mOldFunction, mOldData); }
    std::vector<std::string> mLines;

private:
    static void Catch(void* self, int, SDL_LogPriority, const char* message)
    {
        static_cast<SdlLogCapture*>(self)->mLines.emplace_back(message);
    }
    SDL_LogOutputFunction mOldFunction = nullptr;
    void* mOldData = nullptr;
};

double SteadyMs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Converts microseconds to fractional milliseconds, the unit the stamp is compared in, with
    // 0.001 ms of slack.
    return double(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

// The start-up timing run sets each step against its own monotonic clock:
// the stamp must be that clock, and the player's log.txt must not change.
TEST_F(LogTest, TimeStampsGoToSdlsLogOnlyAndReadTheMonotonicClock)
{
    SdlLogCapture capture;
    LOG("before");
    const double from = SteadyMs();
    SetLogTimeStamps(true);
    LOG("load %s complete", "fonts");
    LogMark("first frame presented");
    SetLogTimeStamps(false);
    const double to = SteadyMs();
    LOG("after");
    LogMark("plain mark");

    // Five lines: every LOG and both LogMark calls reach SDL's log.
    ASSERT_EQ(capture.mLines.size(), 5u);
    EXPECT_EQ(capture.mLines[0], "before");
    const std::pair<size_t, const char*> stamped[] = {{1, "load fonts complete"}, {2, "first frame presented"}};
    for (const auto& [index, text] : stamped)
    {
        const std::string& line = capture.mLines[index];
        ASSERT_EQ(line.rfind("t=", 0), 0u) << line;
        char* end = nullptr;
        // strtod reads the number after "t=" and leaves end at the rest, which must be a space
        // followed by the text.
        const double at = std::strtod(line.c_str() + 2, &end);
        EXPECT_GE(at, from - 0.001) << line;
        EXPECT_LE(at, to + 0.001) << line;
        EXPECT_EQ(std::string(end), std::string(" ") + text);
    }
    EXPECT_EQ(capture.mLines[3], "after");
    EXPECT_EQ(capture.mLines[4], "plain mark");
    // Marks never reach the player's log; stamps never reach it either.
    EXPECT_EQ(LogText(), "before\nload fonts complete\nafter\n");
}

} // namespace
