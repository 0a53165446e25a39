// Feeds every file of the given folders (or the files themselves) once to
// the entry of the target named first, with no fuzzing engine: the test
// build replays the committed corpora this way, so a reader that breaks on
// one of them fails the tests.
//   orv_replay TARGET CORPUS...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReplayTable.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: orv_replay TARGET CORPUS...\n");
        return 1;
    }
    const ReplayTarget* target = nullptr;
    for (size_t i = 0; i < kReplayTargetCount; ++i)
        if (std::strcmp(kReplayTargets[i].mName, argv[1]) == 0)
            target = &kReplayTargets[i];
    if (target == nullptr)
    {
        std::fprintf(stderr, "no such target: %s\n", argv[1]);
        return 1;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i)
    {
        const fs::path path = fs::absolute(argv[i]);
        if (fs::is_directory(path))
        {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else if (fs::is_regular_file(path))
        {
            files.push_back(path);
        }
        else
        {
            std::fprintf(stderr, "no such corpus: %s\n", argv[i]);
            return 1;
        }
    }
    if (files.empty())
    {
        std::fprintf(stderr, "empty corpus\n");
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        // Read before the entry runs: the target may change the working folder.
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s\n", file.filename().c_str());
        target->mEntry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
