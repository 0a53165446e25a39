/*
 * Gives each fuzzing process its own throwaway folder tree, plus helpers that hand input bytes to
 * the game's readers as files. FuzzSetUp runs once per process. It builds the folders, points the
 * working folder and the per-user folder at them and, if asked, installs a software renderer. The
 * other helpers then resolve names against that working folder. A static object's destructor
 * removes the tree at normal exit.
 */
#include "FuzzSupport.h"

#include "app/AppEnvironment.h"
#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool gReady = false;
SDL_Surface* gSurface = nullptr;

// Swallows SDL's log output, so fuzz runs print nothing through SDL.
void NoLog(void*, int, SDL_LogPriority, const char*) {}

// Removes the private folder when the process ends normally.
struct Cleanup
{
    std::string root;
    ~Cleanup()
    {
        std::error_code ignored;
        if (!root.empty())
            fs::remove_all(root, ignored);
    }
};
// Its destructor runs at normal exit. An empty root means set-up never ran, and then nothing is
// removed.
Cleanup gCleanup;

} // namespace

void FuzzSetUp(bool withRenderer)
{
    // gReady is set before any of the work below, so every later call returns at once.
    if (gReady)
        return;
    gReady = true;
    // Memory-backed when the machine has it: every input is written as a file.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path root = base / ("orvalle7-fuzz-" + std::to_string(getpid()));
    // A folder left behind by an earlier process with the same id is removed, so no stale file
    // changes what an input reads.
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    fs::create_directories(root / "data");
    gCleanup.root = root.string();
    // The per-user folder lives below the XDG data folder; this harness, not
    // the game, points it at the private folder.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // Relative names such as "assets/..." now resolve inside the private folder. A caller holding
    // a relative path must make it absolute before this call.
    fs::current_path(root);
    SDL_LogSetOutputFunction(&NoLog, nullptr);
    TAppEnvironment::CreateInstance();
    TAppEnvironment::Instance()->mCompanyFolderName = "KorvaneFuzz";
    TAppEnvironment::Instance()->mAppFolderName = "Orvalle7";
    // Runs after XDG_DATA_HOME and the folder names are set, so the per-user folders are made
    // below root/data.
    TAppEnvironment::Instance()->CreateUserFolders();
    if (withRenderer)
    {
        // A 64 by 32 ARGB surface in memory, so the software renderer needs no window or display.
        gSurface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = gSurface ? SDL_CreateSoftwareRenderer(gSurface) : nullptr;
        if (renderer)
        {
            gRenderer = new TRenderer(renderer, true);
            scalex = scaley = 1.0f;
        }
    }
}

void FuzzWriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    const fs::path path = ResolvePath(name);
    fs::create_directories(path.parent_path());
    // trunc drops the previous input's bytes, so a shorter input leaves no old tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzCopyAsset(const std::string& relative)
{
    const fs::path to = fs::path("assets") / relative;
    fs::create_directories(to.parent_path());
    fs::copy(fs::path(ORV_SOURCE_DIR) / "assets" / relative, to,
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void FuzzCopyTestData(const std::string& relative)
{
    // Copying a folder into the existing assets/ folder places its contents there, not the folder
    // itself.
    fs::copy(fs::path(ORV_SOURCE_DIR) / "tests" / relative, "assets",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

std::string FuzzWithChecksum(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 4)
        return bytes;
    // Example: 10 bytes give the CRC of bytes 4..9, stored least significant byte first in bytes
    // 0..3. Exactly 4 bytes give the CRC of nothing.
    const uint32_t crc = Crc32Bytes(data + 4, size - 4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return bytes;
}

void FuzzRemoveFile(const std::string& name)
{
    std::error_code ignored;
    // The error code turns a missing file into a no-op instead of an exception.
    fs::remove(ResolvePath(name), ignored);
}
