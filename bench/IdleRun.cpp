// A timed run of the idle game, not a Google Benchmark: the real game
// (build/orvalle7 on a fresh per-user folder, left alone on its main menu
// with the name box of a first start over it) and a raw side doing the same
// work with SDL, libtheora, libvorbisfile and OpenAL alone take turns: the
// game's window, the menu's frames replayed from a tape of our side's copies
// and fills at the game's frame rate, the flame movie decoded and uploaded
// when the movie object would, and the menu's music list streamed by an
// audio thread (bench/IdleFrames.h; orv_test_bench's fairness test runs a
// frame and a movie upload of both sides there and finds them alike). The
// tape comes from our own start-up and frames run in the raw process on a
// stopped clock; once it plays, nothing of ours runs. A third run, a loop in
// the same window that only clears and presents, shows what the picture
// itself costs. The game warms up over the title card and the menu's
// fade-in; the raw side records its tape first and is measured a second
// after it starts playing. The CPU time of every thread over the measured
// span is read from /proc; the medians, the ratio of the game to the raw
// side and both processes' threads are printed. Threads take the name of the
// thread that started them: OpenAL Soft's mixer runs under the name of the
// thread that opened the device.
// Headless unless the environment says otherwise:
//     build/bench/bench_IdleRun [seconds per run, default 10] [rounds, default 3] [warm-up seconds, default 8]
//         [game, default build/orvalle7]
// The game's idle should stay within 1.2 times the raw side.
#include "bench/BoardStart.h"
#include "bench/IdleFrames.h"

#include "platform/RendererFactory.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace idle_bench;

// The game's time on its title card and menu before the tape starts (the
// name box has flown in), and the tape's length: the raw side plays it round
// and round.
constexpr int kWarmUpTicks = 450;
constexpr int kTapeTicks = 250;

bool Quit()
{
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        quit = quit || event.type == SDL_QUIT;
    return quit;
}

// The picture-less loop: a first start's window, cleared and presented.
int RunBareLoop()
{
    GameWindow window;
    if (!window.started || !window.OpenAsFirstStart())
        return 1;
    orv::FrameLimiter limiter;
    while (!Quit())
    {
        SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.renderer);
        SDL_RenderPresent(window.renderer);
        if (!window.vsync)
            limiter.Wait();
    }
    return 0;
}

// Tells the measuring process through readyFd (when given) that the replay
// starts, then plays the raw frames until quit: a step per window tick (the
// window task's rule: due every 16 ms, rescheduled from now), a draw and a
// present per frame.
template <typename Step, typename Draw>
int ReplayUntilQuit(SDL_Renderer* renderer, bool vsync, int readyFd, Step&& step, Draw&& draw)
{
    int exitCode = 0;
    if (readyFd >= 0)
    {
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1)
            exitCode = 1;
        close(readyFd);
    }
    orv::FrameLimiter limiter;
    uint32_t lastTick = SDL_GetTicks();
    uint32_t nextTick = lastTick + kTickMs;
    while (!Quit())
    {
        const uint32_t now = SDL_GetTicks();
        if (static_cast<int32_t>(now - nextTick) >= 0)
        {
            nextTick = now + kTickMs;
            step(static_cast<float>(now - lastTick) / 1000.0f);
            lastTick = now;
        }
        draw();
        SDL_RenderPresent(renderer);
        if (!vsync)
            limiter.Wait();
    }
    return exitCode;
}

// The raw side. Our game starts and runs until its menu idles, and its
// frames are taped; from then on only raw calls run, our objects owning the
// textures. readyFd gets a byte when the replay starts.
int RunRawSide(int readyFd)
{
    IdleGame ours;
    ours.FramesUntilFlame();
    for (int i = 0; i < kWarmUpTicks; ++i)
        ours.Frame();
    raw_copies::CopyTape tape = raw_copies::RecordCopies(kTapeTicks, [&ours] { ours.Frame(); });
    SDL_Renderer* renderer = ours.window.renderer;
    RawIdle raw(renderer, scalex, scaley, ours.Flame()->mFrameTexture->GetSDLTexture());
    raw.tape = std::move(tape);
    RawMusic music;
    return ReplayUntilQuit(
        renderer, ours.window.vsync, readyFd, [&raw](float dt) { raw.Step(dt); }, [&raw] { raw.Draw(); });
}

// The raw side of the board: our game, started for the returning player of
// the per-user folder, opens the level from its menu as the board's game
// side does and sits on it past the level's name and the cells' flight; its
// frames are taped and played round and round, with the board's music list.
int RunRawBoard(int readyFd)
{
    IdleGame ours;
    for (int i = 0; i < 3000 && !board_start::MenuShown(); ++i)
        ours.Frame();
    if (!board_start::MenuShown())
        return 1;
    board_start::OpenLevel();
    for (int i = 0; i < 600 && !board_start::BoardShown(); ++i)
        ours.Frame();
    if (!board_start::BoardShown())
        return 1;
    for (int i = 0; i < kWarmUpTicks; ++i)
        ours.Frame();
    RawTape raw(ours.window.renderer, scalex, scaley);
    raw.tape = raw_copies::RecordCopies(kTapeTicks, [&ours] { ours.Frame(); });
    RawMusic music(RawMusic::BoardTracks(), RawMusic::kBoardGain);
    return ReplayUntilQuit(
        ours.window.renderer, ours.window.vsync, readyFd, [&raw](float dt) { raw.Step(dt); }, [&raw] { raw.Draw(); });
}

// Run time in nanoseconds of each live thread of a process, by thread id,
// with the thread's name.
struct TThreadTime
{
    std::string mName;
    double mSeconds = 0.0;
};

std::map<std::string, TThreadTime> ThreadTimes(pid_t pid)
{
    std::map<std::string, TThreadTime> times;
    const std::string tasksPath = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(tasksPath.c_str());
    if (!tasks)
        return times;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string base = tasksPath + "/" + entry->d_name;
        TThreadTime time;
        std::ifstream comm(base + "/comm");
        std::getline(comm, time.mName);
        // The first field of schedstat is the time spent on a CPU, in ns.
        std::ifstream schedstat(base + "/schedstat");
        unsigned long long ns = 0;
        if (!(schedstat >> ns))
            continue;
        time.mSeconds = static_cast<double>(ns) * 1e-9;
        times[entry->d_name] = time;
    }
    closedir(tasks);
    return times;
}

struct TRunResult
{
    bool mOk = false;
    // CPU seconds per wall second over the measured span.
    double mLoad = 0.0;
    std::map<std::string, double> mByThread;
    // Resident memory at the end of the measured span, and its peak.
    double mRssMiB = 0.0;
    double mPeakMiB = 0.0;
};

// VmRSS and VmHWM of a process, in MiB.
void ReadMemory(pid_t pid, TRunResult& result)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    double kib = 0.0;
    while (status >> key)
    {
        if (key == "VmRSS:" && status >> kib)
            result.mRssMiB = kib / 1024.0;
        else if (key == "VmHWM:" && status >> kib)
            result.mPeakMiB = kib / 1024.0;
    }
}

// Runs `game --seed` on a fresh per-user folder (the game makes its
// returning player there and ends), then copies the folder for each suffix.
bool SeedReturningPlayer(const std::string& game, const std::string& dataHome, const std::vector<std::string>& suffixes)
{
    const std::string seedHome = dataHome + "-seed";
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0)
    {
        setenv("XDG_DATA_HOME", seedHome.c_str(), 1);
        if (FILE* devNull = std::fopen("/dev/null", "w"))
        {
            dup2(fileno(devNull), 1);
            dup2(fileno(devNull), 2);
        }
        execl(game.c_str(), game.c_str(), "--seed", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::error_code error;
    for (const std::string& suffix : suffixes)
        std::filesystem::copy(seedHome, dataHome + suffix, std::filesystem::copy_options::recursive, error);
    return !error;
}

// Starts the child, waits out its warm-up (or, when it signals readiness
// through a pipe, that signal and a settling second), then measures.
TRunResult MeasureChild(std::vector<std::string> argv, const std::string& dataHome, double warmUp, double seconds,
                        bool signalsReady)
{
    TRunResult result;
    int ready[2] = {-1, -1};
    if (signalsReady)
    {
        if (pipe(ready) != 0)
            return result;
        argv.push_back(std::to_string(ready[1]));
    }
    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0)
    {
        if (signalsReady)
            close(ready[0]);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // Keep the child's own output out of the figures.
        if (FILE* devNull = std::fopen("/dev/null", "w"))
        {
            dup2(fileno(devNull), 1);
            dup2(fileno(devNull), 2);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    if (signalsReady)
    {
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        const bool signalled = poll(&wait, 1, 120000) == 1 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (!signalled)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return result;
        }
        warmUp = 1.0;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(warmUp));
    const auto before = ThreadTimes(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto after = ThreadTimes(pid);
    ReadMemory(pid, result);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    result.mOk = !after.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    double total = 0.0;
    for (const auto& [tid, time] : after)
    {
        const auto old = before.find(tid);
        const double spent = time.mSeconds - (old == before.end() ? 0.0 : old->second.mSeconds);
        total += spent;
        const bool main = tid == std::to_string(pid);
        result.mByThread[main ? "(main) " + time.mName : time.mName] += spent / wall;
    }
    result.mLoad = total / wall;
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void PrintThreads(const char* side, const std::map<std::string, std::vector<double>>& threads)
{
    std::printf("%s threads by name (median %% of a core):\n", side);
    for (const auto& [name, loads] : threads)
        std::printf("  %-20s %6.2f%%\n", name.c_str(), 100.0 * Median(loads));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--bare")
        return RunBareLoop();
    if (argc > 1 && std::string(argv[1]) == "--raw")
        return RunRawSide(argc > 2 ? std::atoi(argv[2]) : -1);
    if (argc > 1 && std::string(argv[1]) == "--raw-board")
        return RunRawBoard(argc > 2 ? std::atoi(argv[2]) : -1);
    // --board: the game sits on a level's board instead of its menu.
    const bool board = argc > 1 && std::string(argv[1]) == "--board";
    const int first = board ? 2 : 1;
    const double seconds = argc > first ? std::atof(argv[first]) : 10.0;
    const int rounds = argc > first + 1 ? std::atoi(argv[first + 1]) : 3;
    const double warmUp = argc > first + 2 ? std::atof(argv[first + 2]) : (board ? 16.0 : 8.0);
    if (!(seconds > 0.0) || rounds < 1)
    {
        std::fprintf(stderr, "usage: bench_IdleRun [--board] [seconds > 0] [rounds >= 1] [warm-up seconds] [game]\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);

    char* base = SDL_GetBasePath();
    const std::string benchFolder = base ? base : "./";
    SDL_free(base);
    const std::string game =
        argc > first + 3 ? argv[first + 3] : benchFolder + (board ? "../bench_BoardIdleGame" : "../orvalle7");
    const std::string self = benchFolder + "bench_IdleRun";
    char folder[] = "/tmp/orv_idle_XXXXXX";
    if (!mkdtemp(folder))
        return 1;

    std::vector<double> gameLoads;
    std::vector<double> rawLoads;
    std::vector<double> bareLoads;
    std::map<std::string, std::vector<double>> gameThreads;
    std::map<std::string, std::vector<double>> rawThreads;
    for (int round = 0; round < rounds; ++round)
    {
        // A fresh per-user folder for every start, so each is a first start.
        const std::string dataHome = std::string(folder) + "/run" + std::to_string(round);
        // The board's runs start as a returning player, made once a round.
        if (board && !SeedReturningPlayer(game, dataHome, {"-game", "-raw"}))
        {
            std::fprintf(stderr, "round %d: no returning player could be made\n", round + 1);
            std::filesystem::remove_all(folder);
            return 1;
        }
        const TRunResult ours = MeasureChild({game}, dataHome + "-game", warmUp, seconds, false);
        const TRunResult raw =
            MeasureChild({self, board ? "--raw-board" : "--raw"}, dataHome + "-raw", warmUp, seconds, true);
        const TRunResult bare = MeasureChild({self, "--bare"}, dataHome + "-bare", warmUp, seconds, false);
        if (!ours.mOk || !raw.mOk || !bare.mOk)
        {
            std::fprintf(stderr, "round %d: a run failed (game %s, raw side %s, bare loop %s)\n", round + 1,
                         ours.mOk ? "ok" : "failed", raw.mOk ? "ok" : "failed", bare.mOk ? "ok" : "failed");
            std::filesystem::remove_all(folder);
            return 1;
        }
        std::printf("round %d: game %.2f%% of a core, raw side %.2f%%, bare loop %.2f%%; game's memory %.1f MiB "
                    "(peak %.1f MiB)\n",
                    round + 1, 100.0 * ours.mLoad, 100.0 * raw.mLoad, 100.0 * bare.mLoad, ours.mRssMiB,
                    ours.mPeakMiB);
        gameLoads.push_back(ours.mLoad);
        rawLoads.push_back(raw.mLoad);
        bareLoads.push_back(bare.mLoad);
        for (const auto& [name, load] : ours.mByThread)
            gameThreads[name].push_back(load);
        for (const auto& [name, load] : raw.mByThread)
            rawThreads[name].push_back(load);
    }
    PrintThreads("game's", gameThreads);
    PrintThreads("raw side's", rawThreads);
    const double gameLoad = Median(gameLoads);
    const double rawLoad = Median(rawLoads);
    const double bareLoad = Median(bareLoads);
    std::printf("bare loop drawing nothing (the picture's own cost is the rest): %.2f%%\n", 100.0 * bareLoad);
    std::printf("idle over %.0f s, median of %d: game %.2f%%, raw side %.2f%%, ratio %.2f\n", seconds, rounds,
                100.0 * gameLoad, 100.0 * rawLoad, rawLoad > 0.0 ? gameLoad / rawLoad : 0.0);
    std::filesystem::remove_all(folder);
    return 0;
}
