// Loading a room's record whose block brings many objects in from a pocket:
// one object in the room and N flat objects in its pocket, all of which play
// put under the room's object. Each iteration loads the record into the room
// read from the same file, which first puts every object back into the
// pocket. The complexity fit should read O(N). Run from the build folder:
//     build/bench/bench_RoomRecordBench
#include "app/AppEnvironment.h"
#include "app/BufferBin.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private working folder with assets/ for the room files, removed at exit.
class BenchFolder
{
public:
    BenchFolder()
        : mOld(fs::current_path()),
          mRoot(fs::temp_directory_path() / ("orvalle7-bench-room-" + std::to_string(getpid())))
    {
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "assets");
        fs::current_path(mRoot);
        // Whatever the log or the per-user folder writes stays in here too.
        setenv("XDG_DATA_HOME", (mRoot / "data").c_str(), 1);
        TAppEnvironment::CreateInstance();
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
    }
    ~BenchFolder()
    {
        TEffectorsFactory::Destroy();
        TObjectFactory::Destroy();
        TAppEnvironment::Destroy();
        fs::current_path(mOld);
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }

private:
    fs::path mOld;
    fs::path mRoot;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

std::string WriteRoomFile(int count)
{
    std::string text = R"(<room><Common name="hall"/><Objects><object id="shelf" w="40" h="40"/></Objects>)"
                       R"(<pockets><pocket name="box">)";
    for (int i = 0; i < count; ++i)
        text += "<object id=\"o" + std::to_string(i) + "\" w=\"4\" h=\"4\"/>";
    text += "</pocket></pockets></room>";
    const std::string name = "flat" + std::to_string(count) + ".xml";
    std::ofstream(fs::path("assets") / name, std::ios::binary) << text;
    return name;
}

// Every object of the pocket under the room's shelf, each order pinned first
// as play pins it, and the record saved.
std::vector<uint8_t> PlayedRecord(const std::string& file)
{
    TRoom room;
    room.Load(file);
    TObject* shelf = room.FindObject("shelf");
    TPocket* box = room.FindPocketByName("box");
    if (!shelf || !box)
        return {};
    box->KeepSavedObjectOrder();
    shelf->KeepSavedOrder();
    for (TObject* object : box->mObjects)
    {
        shelf->mChildren.push_back(object);
        object->mParentObject = shelf;
    }
    box->mObjects.clear();
    TBufferBin buffer;
    room.SaveState(buffer);
    std::vector<uint8_t> record = buffer.mData;
    // Back into the pocket, so that each object is deleted once, with it.
    TBufferBin none;
    room.LoadState(none);
    return record;
}

void BM_LoadRecordBringingObjectsInFromAPocket(benchmark::State& state)
{
    Folder();
    const int count = int(state.range(0));
    const std::string file = WriteRoomFile(count);
    const std::vector<uint8_t> record = PlayedRecord(file);
    TRoom room;
    room.Load(file);
    TObject* shelf = room.FindObject("shelf");
    if (record.empty() || !shelf)
    {
        state.SkipWithError("the room did not load");
        return;
    }
    for (auto _ : state)
    {
        TBufferBin buffer;
        buffer.mData = record;
        buffer.mWritePos = buffer.mHighWater = int32_t(record.size() * 8);
        room.LoadState(buffer);
        benchmark::DoNotOptimize(shelf->mChildren.data());
    }
    if (shelf->mChildren.size() != size_t(count))
        state.SkipWithError("the record did not bring every object in");
    state.SetComplexityN(count);
    // Back into the pocket, so that each object is deleted once, with it.
    TBufferBin none;
    room.LoadState(none);
}

BENCHMARK(BM_LoadRecordBringingObjectsInFromAPocket)
    ->RangeMultiplier(2)
    ->Range(1 << 10, 1 << 15)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
