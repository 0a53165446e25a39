// A timed run of the sound system, not a Google Benchmark: the bundled music
// list plays while four effects stream in endless loops, the main thread
// updates the sound manager every 16 ms like the frame does, and at the end
// the CPU time of our audio thread ("audio") is read from /proc and set
// against the wall time. Run from the build folder, on OpenAL Soft's null
// output unless ALSOFT_DRIVERS says otherwise:
//     build/bench/bench_AudioThreadRun [seconds, default 60]
// The audio thread must stay under 2% of one core.
#include "media/SoundManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// User plus system CPU seconds of the first thread of this process with
// that name (and the mixer threads of OpenAL Soft, summed, for comparison).
double ThreadCpuSeconds(const std::string& name, bool prefix)
{
    double total = 0.0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0.0;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string base = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream commFile(base + "/comm");
        std::string comm;
        std::getline(commFile, comm);
        if (prefix ? comm.rfind(name, 0) != 0 : comm != name)
            continue;
        std::ifstream statFile(base + "/stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long utime = 0;
        long stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i)
        {
            if (i == 14)
                utime = std::atol(field.c_str());
            if (i == 15)
                stime = std::atol(field.c_str());
        }
        total += static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    closedir(tasks);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    // The assets are beside the bench folder in the build tree.
    if (char* base = SDL_GetBasePath())
    {
        if (chdir((std::string(base) + "..").c_str()) != 0)
            return 1;
        SDL_free(base);
    }
    SDL_setenv("ALSOFT_DRIVERS", "null", 0);
    TSoundManager* sounds = TSoundManager::Instance();
    sounds->LoadSounds("sounds.xml");
    tinyxml2::XMLDocument effects;
    effects.Parse("<s><sound id='e1' name='sounds/flywindow' loop='-1'/>"
                  "<sound id='e2' name='sounds/complete' loop='-1'/>"
                  "<sound id='e3' name='sounds/showtutorial' loop='-1'/>"
                  "<sound id='e4' name='sounds/voicehello' loop='-1'/></s>");
    sounds->AddSoundList("bench", effects.RootElement(), "sound", true, 0);
    sounds->StartMusicList("music", false);
    for (const char* id : {"e1", "e2", "e3", "e4"})
        sounds->PlaySound(id);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    int frames = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        sounds->Update(0.016f);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double audio = ThreadCpuSeconds("audio", false);
    const bool playing = sounds->IsAnyMusicPlaying() && sounds->IsSoundPlaying("e4");
    TSoundManager::DestroyInstance();
    std::printf("wall %.1f s, %d frames, music and four effects %s\n", wall, frames,
                playing ? "still playing" : "NOT playing");
    std::printf("audio thread CPU %.3f s = %.3f%% of one core (limit 2%%)\n", audio, 100.0 * audio / wall);
    return playing && audio / wall < 0.02 ? 0 : 1;
}
