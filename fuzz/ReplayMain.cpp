// Feeds every file of the given folders (or the files themselves) once to
// the entry of the target named first, with no fuzzing engine: the test
// build replays the committed corpora this way, so a reader that breaks on
// one of them fails the tests. With --dict, the target's dictionary is first
// read as libFuzzer reads it: a line it would refuse, or a word it would
// drop for its length, fails the run.
//   orv_replay TARGET [--dict FILE] CORPUS...
#include <algorithm>
#include <cctype>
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

namespace {

// libFuzzer leaves out dictionary words longer than this without a word.
constexpr size_t kMaxDictionaryWord = 64;

// One word: an optional name, then a quoted value in which only \\, \" and
// \xHH are escapes; every byte printable or a space. Empty when refused.
bool ParseDictionaryWord(const std::string& line, std::string& word)
{
    word.clear();
    size_t left = 0;
    size_t right = line.size() - 1;
    while (left < right && std::isspace(static_cast<unsigned char>(line[left])))
        ++left;
    while (right > left && std::isspace(static_cast<unsigned char>(line[right])))
        --right;
    if (right - left < 2 || line[right] != '"')
        return false;
    --right;
    while (left < right && line[left] != '"')
        ++left;
    if (left >= right)
        return false;
    for (size_t pos = left + 1; pos <= right; ++pos)
    {
        const unsigned char c = static_cast<unsigned char>(line[pos]);
        if (!std::isprint(c) && !std::isspace(c))
            return false;
        if (c != '\\')
        {
            word.push_back(static_cast<char>(c));
            continue;
        }
        if (pos + 1 <= right && (line[pos + 1] == '\\' || line[pos + 1] == '"'))
        {
            word.push_back(line[++pos]);
            continue;
        }
        if (pos + 3 <= right && line[pos + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(line[pos + 2])) &&
            std::isxdigit(static_cast<unsigned char>(line[pos + 3])))
        {
            word.push_back(static_cast<char>(std::stoi(line.substr(pos + 2, 2), nullptr, 16)));
            pos += 3;
            continue;
        }
        return false;
    }
    return true;
}

// Every line blank, a comment or a word libFuzzer takes; at least one word.
bool CheckDictionary(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "no such dictionary: %s\n", path.c_str());
        return false;
    }
    std::string line;
    std::string word;
    size_t number = 0;
    size_t words = 0;
    bool good = true;
    while (std::getline(in, line))
    {
        ++number;
        const size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] == '#')
            continue;
        if (!ParseDictionaryWord(line, word))
        {
            std::fprintf(stderr, "%s:%zu: libFuzzer refuses this line\n", path.c_str(), number);
            good = false;
        }
        else if (word.size() > kMaxDictionaryWord)
        {
            std::fprintf(stderr, "%s:%zu: a word of %zu bytes, longer than libFuzzer takes (%zu)\n",
                         path.c_str(), number, word.size(), kMaxDictionaryWord);
            good = false;
        }
        else
        {
            ++words;
        }
    }
    if (words == 0)
    {
        std::fprintf(stderr, "%s: no words\n", path.c_str());
        good = false;
    }
    if (good)
        std::printf("dictionary %s: %zu words\n", path.filename().c_str(), words);
    return good;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: orv_replay TARGET [--dict FILE] CORPUS...\n");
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
        if (std::strcmp(argv[i], "--dict") == 0)
        {
            if (i + 1 >= argc || !CheckDictionary(fs::absolute(argv[i + 1])))
                return 1;
            ++i;
            continue;
        }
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
