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
    int exitCode = 0;
    {
        RawIdle raw(renderer, scalex, scaley, ours.Flame()->mFrameTexture->GetSDLTexture());
        raw.tape = std::move(tape);
        RawMusic music;
        if (readyFd >= 0)
        {
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1)
                exitCode = 1;
            close(readyFd);
        }
        orv::FrameLimiter limiter;
        // The window task's rule: due every 16 ms, rescheduled from now.
        uint32_t lastTick = SDL_GetTicks();
        uint32_t nextTick = lastTick + kTickMs;
        while (!Quit())
        {
            const uint32_t now = SDL_GetTicks();
            if (static_cast<int32_t>(now - nextTick) >= 0)
            {
                nextTick = now + kTickMs;
                raw.Step(static_cast<float>(now - lastTick) / 1000.0f);
                lastTick = now;
            }
            raw.Draw();
            SDL_RenderPresent(renderer);
            if (!ours.window.vsync)
                limiter.Wait();
        }
    }
    return exitCode;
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
};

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
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const double warmUp = argc > 3 ? std::atof(argv[3]) : 8.0;
    if (!(seconds > 0.0) || rounds < 1)
    {
        std::fprintf(stderr, "usage: bench_IdleRun [seconds > 0] [rounds >= 1] [warm-up seconds] [game]\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);

    char* base = SDL_GetBasePath();
    const std::string benchFolder = base ? base : "./";
    SDL_free(base);
    const std::string game = argc > 4 ? argv[4] : benchFolder + "../orvalle7";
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
        const TRunResult ours = MeasureChild({game}, dataHome + "-game", warmUp, seconds, false);
        const TRunResult raw = MeasureChild({self, "--raw"}, dataHome + "-raw", warmUp, seconds, true);
        const TRunResult bare = MeasureChild({self, "--bare"}, dataHome + "-bare", warmUp, seconds, false);
        if (!ours.mOk || !raw.mOk || !bare.mOk)
        {
            std::fprintf(stderr, "round %d: a run failed (game %s, raw side %s, bare loop %s)\n", round + 1,
                         ours.mOk ? "ok" : "failed", raw.mOk ? "ok" : "failed", bare.mOk ? "ok" : "failed");
            std::filesystem::remove_all(folder);
            return 1;
        }
        std::printf("round %d: game %.2f%% of a core, raw side %.2f%%, bare loop %.2f%%\n", round + 1,
                    100.0 * ours.mLoad, 100.0 * raw.mLoad, 100.0 * bare.mLoad);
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
