// A timed run of the idle game, not a Google Benchmark: the real game
// (build/orvalle7 on a fresh per-user folder, left alone on its main menu)
// and a bare SDL loop that opens a window of the same size with the same
// renderer and only clears and presents at the game's frame rate take turns.
// Each runs a warm-up (the title card and the menu's fade-in), then the CPU
// time of every thread over the measured span is read from /proc. The median
// of each side, their ratio and the game's threads are printed. Threads take
// the name of the thread that started them: OpenAL Soft's mixer runs under
// the game's name while the menu's music plays (the menu keeps its music
// list going), its other threads under "audio device".
// Headless unless the environment says otherwise:
//     build/bench/bench_IdleRun [seconds per run, default 10] [rounds, default 3] [warm-up seconds, default 8]
//         [game, default build/orvalle7]
// The game's idle should stay within 1.2 times the bare loop.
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
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWindowWidth = 1366;
constexpr int kWindowHeight = 768;

// The bare side: the game's window and renderer, nothing drawn.
int RunBareLoop()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_SHOWN);
    if (!window)
        return 1;
    const orv::RendererChoice choice = orv::CreateRenderer(window);
    if (!choice.renderer)
        return 1;
    orv::FrameLimiter limiter;
    for (bool quit = false; !quit;)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        SDL_SetRenderDrawColor(choice.renderer, 0, 0, 0, 255);
        SDL_RenderClear(choice.renderer);
        SDL_RenderPresent(choice.renderer);
        if (!choice.vsync)
            limiter.Wait();
    }
    SDL_DestroyRenderer(choice.renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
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

TRunResult MeasureChild(const std::vector<std::string>& argv, const std::string& dataHome, double warmUp,
                        double seconds)
{
    TRunResult result;
    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0)
    {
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

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--bare")
        return RunBareLoop();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const double warmUp = argc > 3 ? std::atof(argv[3]) : 8.0;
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
    std::vector<double> bareLoads;
    std::map<std::string, std::vector<double>> gameThreads;
    for (int round = 0; round < rounds; ++round)
    {
        // A fresh per-user folder for every start, so each is a first start.
        const std::string dataHome = std::string(folder) + "/run" + std::to_string(round);
        const TRunResult ours = MeasureChild({game}, dataHome, warmUp, seconds);
        const TRunResult bare = MeasureChild({self, "--bare"}, dataHome, warmUp, seconds);
        if (!ours.mOk || !bare.mOk)
        {
            std::fprintf(stderr, "round %d: a run failed (game %s, bare loop %s)\n", round + 1,
                         ours.mOk ? "ok" : "failed", bare.mOk ? "ok" : "failed");
            return 1;
        }
        std::printf("round %d: game %.2f%% of a core, bare loop %.2f%%\n", round + 1, 100.0 * ours.mLoad,
                    100.0 * bare.mLoad);
        gameLoads.push_back(ours.mLoad);
        bareLoads.push_back(bare.mLoad);
        for (const auto& [name, load] : ours.mByThread)
            gameThreads[name].push_back(load);
    }
    std::printf("game's threads by name (median %% of a core):\n");
    for (const auto& [name, loads] : gameThreads)
        std::printf("  %-16s %6.2f%%\n", name.c_str(), 100.0 * Median(loads));
    const double gameLoad = Median(gameLoads);
    const double bareLoad = Median(bareLoads);
    std::printf("idle over %.0f s, median of %d: game %.2f%%, bare loop %.2f%%, ratio %.2f\n", seconds, rounds,
                100.0 * gameLoad, 100.0 * bareLoad, bareLoad > 0.0 ? gameLoad / bareLoad : 0.0);
    std::filesystem::remove_all(folder);
    return 0;
}
