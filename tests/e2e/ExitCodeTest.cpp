// The process's exit code from the whole run (RunGame, as main returns it):
// 0 after a start that ends on the platform's quit event (what the exit box
// and closing the window send), with the settings saved on the way out; 1
// when SDL cannot open a display. Each run is a child process of its own.
#include "entry/Game.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

Uint32 PushQuit(Uint32, void*)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

struct ExitCase
{
    const char* what;
    const char* videoDriver;
    int expected;
};

TEST(ExitCode, ANormalQuitEndsWithZeroAndAFailedStartWithOne)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    const ExitCase cases[] = {
        {"a quit after a full start", "dummy", 0},
        {"no display to open", "no-such-video-driver", 1},
    };
    for (const ExitCase& c : cases)
    {
        const std::string home = std::string(data) + "/exit-" + std::to_string(getpid()) + "-" + std::to_string(c.expected);
        fs::remove_all(home);
        fs::create_directories(home);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
            // The quit comes two seconds into the run, from SDL's timer
            // thread, as the platform would send it.
            if (SDL_Init(SDL_INIT_TIMER) != 0 || SDL_AddTimer(2000, PushQuit, nullptr) == 0)
                _exit(90);
            _exit(RunGame());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), c.expected) << c.what;
        if (c.expected == 0)
        {
            EXPECT_TRUE(fs::exists(home + "/Korvane/Orvalle7/settings.dat")) << "the shut-down saved no settings";
        }
        fs::remove_all(home);
    }
}

} // namespace
