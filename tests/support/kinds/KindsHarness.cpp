/*
 * Implements the shared fixture for the interactive-kind tests: recorders that turn every sound,
 * listener call and game message into one text line each, and a SetUp/TearDown pair that installs
 * these recorders, the factories and the kinds and then removes them in roughly reverse order.
 * Helpers load rooms from inline XML, step time with the message bus running in step, inject
 * pointer events and round-trip save bytes. The degenerate-description table sits behind a
 * function-local static, so rows added from other files' initialisers are stored whatever the
 * order of initialisation. PokeRow drives one row through loading, pointer pokes, a log check and
 * a save/load/save comparison.
 */
#include "support/kinds/KindsHarness.h"

#include "app/BaseBuffer.h"
#include "app/BaseUserInfo.h"
#include "app/Renderer.h"
#include "app/Xml.h"
#include "common/ClampToInt.h"
#include "graphics/TextureCache.h"
#include "platform/Random.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ToolList.h"
#include "kinds/InteractiveKinds.h"
#include "support/FreshRandom.h"
#include "mosaic/UserInfo.h"

#include <SDL_image.h>
#include <algorithm>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// Joins each reference as space/pocket/object, separated by commas. For example, two references
// give "a/b/c,d/e/f", and an empty list gives "", so the recorded line ends in a bare space.
std::string HarnessRefs(const std::vector<TObjectRef>& entries)
{
    std::string out;
    for (const TObjectRef& ref : entries)
        out += (out.empty() ? "" : ",") + ref.mSpace + "/" + ref.mPocket + "/" + ref.mObject;
    return out;
}

// Comma-joined in the given order; an empty list gives "".
std::string HarnessNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// A null object prints as "(none)", so recorded lines keep one word per field.
std::string HarnessName(const TObject* object)
{
    return object ? object->mName : std::string("(none)");
}

// A function-local static is built on first use, so AddDegenerateRows can be called from a static
// initialiser in another translation unit without depending on the order in which the units are
// initialised.
std::vector<TDegenerateRow>& HarnessRowTable()
{
    static std::vector<TDegenerateRow> rows;
    return rows;
}

} // namespace

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Counts non-overlapping matches because the search resumes after the whole match: "aaaa" with
// "aa" gives 2, not 3. The empty-part guard is needed: find("") matches at the same position
// forever, and the loop would never end.
size_t CountOccurrences(const std::string& text, const std::string& part)
{
    if (part.empty())
        return 0;
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// --- Recorders ---------------------------------------------------------------

void KindSoundRecorder::PlaySound(const std::string& id)
{
    mCalls.push_back("sound " + id);
    // mPlaying answers IsSoundPlaying; a repeated PlaySound keeps a single entry, while mCalls
    // keeps every call.
    mPlaying.insert(id);
}

void KindSoundRecorder::StopSound(const std::string& id)
{
    mCalls.push_back("stop " + id);
    mPlaying.erase(id);
}

// Matches whole lines exactly, so "stop ID" and longer ids that begin with ID are not counted.
int KindSoundRecorder::Played(const std::string& id) const
{
    int count = 0;
    for (const std::string& call : mCalls)
        count += call == "sound " + id ? 1 : 0;
    return count;
}

void KindListenerRecorder::OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float)
{
    mCalls.push_back("givetools " + HarnessName(object) + " " + std::to_string(records.size()));
}
void KindListenerRecorder::OnObjectToolApplied(TObject* object, TTool* tool, bool applied)
{
    mCalls.push_back("toolapplied " + HarnessName(object) + " " + (tool ? tool->mId : std::string("(none)")) + " " +
                     (applied ? "1" : "0"));
}
void KindListenerRecorder::OnObjectClicked(TObject* object) { mCalls.push_back("clicked " + HarnessName(object)); }
void KindListenerRecorder::OnSetFlag(const TFlagRecord&, TObject* object)
{
    mCalls.push_back("flag " + HarnessName(object));
}
void KindListenerRecorder::OnUnlockObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("unlock " + HarnessRefs(e)); }
void KindListenerRecorder::OnLockObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("lock " + HarnessRefs(e)); }
void KindListenerRecorder::OnActivateObjects(const std::vector<TObjectRef>& e)
{
    mCalls.push_back("activate " + HarnessRefs(e));
}
void KindListenerRecorder::OnDeactivateObjects(const std::vector<TObjectRef>& e)
{
    mCalls.push_back("deactivate " + HarnessRefs(e));
}
void KindListenerRecorder::OnShowObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("show " + HarnessRefs(e)); }
void KindListenerRecorder::OnHideObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("hide " + HarnessRefs(e)); }
void KindListenerRecorder::OnRunEffector(const std::vector<TObjectRef>& e, TObject*)
{
    mCalls.push_back("effector " + HarnessRefs(e));
}
void KindListenerRecorder::OnRunEffectors(const std::vector<TObjectRef>& e, TObject*)
{
    mCalls.push_back("effectors " + HarnessRefs(e));
}
void KindListenerRecorder::OnAddTasks(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("addtasks " + HarnessNames(n));
}
void KindListenerRecorder::OnRemoveTasks(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("removetasks " + HarnessNames(n));
}
void KindListenerRecorder::OnAddObjects(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("aobj " + HarnessNames(n));
}
void KindListenerRecorder::OnRemoveObjects(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("robj " + HarnessNames(n));
}
void KindListenerRecorder::OnChangeObjects(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("cobj " + HarnessNames(n));
}
void KindListenerRecorder::OnObjectMouseDown(TObject* object, const TObjectEvent& event)
{
    mCalls.push_back("down " + HarnessName(object) + " " + std::to_string(event.x) + " " + std::to_string(event.y));
}
void KindListenerRecorder::OnObjectMouseUp(TObject* object, const TObjectEvent& event)
{
    mCalls.push_back("up " + HarnessName(object) + " " + std::to_string(event.x) + " " + std::to_string(event.y));
}

// The name argument is ignored; the line is built from the message alone.
void KindGameMessageRecorder::OnGameMessage(std::string, TGameMessage message) { mNow.push_back(Text(message)); }

std::vector<std::string> KindGameMessageRecorder::Pending() const
{
    std::vector<std::string> out;
    for (const TGameMessage& message : PendingGameMessages())
        out.push_back(Text(message));
    return out;
}

// Uses only the name, the delay and the first parameter, quoted so that empty or spaced parameters
// stay visible.
std::string KindGameMessageRecorder::Text(const TGameMessage& m)
{
    return m.mName + " " + std::to_string(m.mDelay) + " '" + m.mParams[0] + "'";
}

// --- Fixture -----------------------------------------------------------------

void KindsTest::SetUp()
{
    // TestFolders runs first so the test's folders exist before anything writes logs or assets.
    // Pending messages are cleared before the recorder becomes the handler, so leftovers from
    // earlier work are not mistaken for this test's messages.
    TestFolders::SetUp();
    StartRandomAsAFreshProcess();
    SetSpaceSounds(&mSounds);
    TObjectFactory::Instance();
    TEffectorsFactory::Instance();
    RegisterInteractiveKinds();
    ClearPendingGameMessages();
    gGameMessageHandler = &mMessages;
    CurrentUserInfo()->Reset();
    // The kinds that read the game's own profile find a fresh one.
    TUserInfo::Destroy();
}

void KindsTest::TearDown()
{
    // Objects, rooms and tools are freed first, while the renderer, the bus and the factories they
    // may use still exist.
    mObjects.clear();
    mRooms.clear();
    mTools.clear();
    if (mTextures)
    {
        TRenderer::Destroy();
        TTextureCache::Destroy();
        mCanvas.Close();
        mTextures = false;
    }
    // Existing() rather than Instance(), so teardown does not create a bus only to unsubscribe
    // from it; the recorder is subscribed only if a test called Listen.
    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->Unsubscribe(&mBus);
    TMyMessageManager::Destroy();
    gGameMessageHandler = nullptr;
    TToolList::Global().Clear();
    ClearPendingGameMessages();
    CurrentUserInfo()->Reset();
    TUserInfo::Destroy();
    TEffectorsFactory::Destroy();
    TObjectFactory::Destroy();
    SetSpaceSounds(nullptr);
    TestFolders::TearDown();
}

void KindsTest::UseKindsData()
{
    namespace fs = std::filesystem;
    // A missing source data folder stops the helper at once through ASSERT_TRUE. Existing files
    // are overwritten, so calling it after CopyAsset, or twice, is harmless.
    const fs::path from = SourceDir() + "/tests/kinds/data";
    ASSERT_TRUE(fs::is_directory(from)) << from;
    fs::copy(from, mRoot + "/assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void KindsTest::CopyAsset(const std::string& relative)
{
    namespace fs = std::filesystem;
    const fs::path to = fs::path(mRoot) / "assets" / relative;
    fs::create_directories(to.parent_path());
    fs::copy_file(SourceDir() + "/assets/" + relative, to, fs::copy_options::overwrite_existing);
}

void KindsTest::WritePicture(const std::string& relative, int w, int h, const std::function<uint32_t(int, int)>& argb)
{
    namespace fs = std::filesystem;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // Each row is addressed through pitch because surface rows may be padded. In the ARGB8888
    // format, the value argb returns is stored unchanged as the pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb(x, y);
    const fs::path to = fs::path(mRoot) / "assets" / relative;
    fs::create_directories(to.parent_path());
    EXPECT_EQ(IMG_SavePNG(s, to.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

void KindsTest::UseTextures(int w, int h)
{
    // A second call does nothing, even with another size; the first canvas stays.
    if (mTextures)
        return;
    ASSERT_TRUE(mCanvas.Open(w, h));
    mTextures = true;
}

void KindsTest::DrawRoom(TRoom& room, uint8_t r, uint8_t g, uint8_t b)
{
    ASSERT_TRUE(mTextures) << "UseTextures() first";
    // The layers are drawn 0, 1 and 2, then the effects, and flushed so that PixelAt and SaveShot
    // see every draw.
    mCanvas.Clear(r, g, b);
    room.DrawLayer0();
    room.DrawLayer1();
    room.DrawLayer2();
    room.DrawEffects();
    SDL_RenderFlush(mCanvas.renderer);
}

void KindsTest::SaveShot(const std::string& name)
{
    ASSERT_TRUE(mTextures) << "UseTextures() first";
    const std::filesystem::path folder = std::filesystem::path(mRoot) / "shots";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (name + ".bmp")).string();
    EXPECT_EQ(SDL_SaveBMP(mCanvas.surface, file.c_str()), 0) << file << ": " << SDL_GetError();
}

void KindsTest::DrawAlone(TObject& object, uint8_t r, uint8_t g, uint8_t b)
{
    ASSERT_TRUE(mTextures) << "UseTextures() first";
    mCanvas.Clear(r, g, b);
    object.Draw(1.0f);
    SDL_RenderFlush(mCanvas.renderer);
}

TRoom& KindsTest::LoadRoom(const std::string& text, const std::string& file)
{
    // Only the substring "<room" decides: any text containing it is written unchanged; all other
    // text is wrapped into a room named "kinds".
    const bool whole = text.find("<room") != std::string::npos;
    WriteFile("assets/" + file,
              whole ? text : "<room><Common name=\"kinds\"/><Objects>\n" + text + "\n</Objects></room>");
    // Owned through unique_ptr in mRooms, so the returned reference survives later growth of the
    // vector and lasts until TearDown or mRooms.clear().
    auto& room = mRooms.emplace_back(std::make_unique<TRoom>());
    room->Load(file);
    return *room;
}

void KindsTest::ShowRoom(TRoom& room)
{
    // Textures are loaded before Show only when UseTextures was called.
    if (mTextures)
        room.LoadTextures();
    room.mOpen = true;
    room.Show();
}

TObject* KindsTest::Find(TRoom& room, const std::string& name)
{
    TObject* object = room.FindObject(name);
    EXPECT_NE(object, nullptr) << "no object \"" << name << "\"";
    return object;
}

TObject* KindsTest::MakeObject(const std::string& element, const std::string& folder)
{
    TXmlDocument document;
    // A parse failure or a missing root reports a failure and returns null rather than aborting
    // the test.
    if (document.Parse(element.c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement())
    {
        ADD_FAILURE() << "not an element: " << element;
        return nullptr;
    }
    const TXmlElement* root = document.RootElement();
    const char* type = root->Attribute("type");
    // A missing type attribute is passed to the factory as "", and the same "" is stored in mType.
    TObject* object = TObjectFactory::Instance()->Create(type ? type : "");
    if (!object)
    {
        ADD_FAILURE() << "the factory made nothing of: " << element;
        return nullptr;
    }
    // mObjects takes ownership before the description is read, so the object is freed at TearDown
    // even if loading misbehaves.
    mObjects.emplace_back(object);
    object->mType = type ? type : "";
    object->mOwnerSpace = &mSpace;
    object->SetListener(&mListener);
    object->LoadDescription(root, folder);
    if (mTextures)
        object->LoadTextures();
    return object;
}

// --- Time --------------------------------------------------------------------

void KindsTest::Step(TRoom& room, int n, float dt)
{
    for (int i = 0; i < n; ++i)
    {
        // After each object update, the bus gets the same dt, so bus messages sent in a frame are
        // delivered within that frame. Existing() means a test without a bus never creates one.
        room.Update(dt);
        if (TMyMessageManager* bus = TMyMessageManager::Existing())
            bus->Update(dt);
    }
}

void KindsTest::Step(DrawObject& object, int n, float dt)
{
    for (int i = 0; i < n; ++i)
    {
        object.Update(dt);
        if (TMyMessageManager* bus = TMyMessageManager::Existing())
            bus->Update(dt);
    }
}

void KindsTest::Run(TRoom& room, float seconds, float dt)
{
    // The small subtraction keeps float error from adding a step. A quotient of 20.00001 gives 20
    // steps rather than 21, while 20.3 still gives 21 steps; seconds of 0 gives 0 steps.
    Step(room, int(std::ceil(seconds / dt - 1e-4f)), dt);
}

void KindsTest::Run(DrawObject& object, float seconds, float dt)
{
    Step(object, int(std::ceil(seconds / dt - 1e-4f)), dt);
}

// --- Pointer -----------------------------------------------------------------

TTool* KindsTest::HoldTool(const std::string& id)
{
    // The unique_ptr in mTools keeps the returned pointer valid for the whole test.
    auto& tool = mTools.emplace_back(std::make_unique<TTool>());
    tool->mId = id;
    return tool.get();
}

TObjectEvent KindsTest::At(int x, int y, TTool* tool, int button)
{
    return KindEventAt(x, y, tool, button);
}

TObjectEvent KindEventAt(int x, int y, TTool* tool, int button)
{
    // Fields not set here keep TObjectEvent's defaults.
    TObjectEvent event;
    event.x = x;
    event.y = y;
    event.button = button;
    event.tool = tool;
    return event;
}

bool KindsTest::Press(TRoom& room, int x, int y, TTool* tool, int button)
{
    return room.OnMouseDown(At(x, y, tool, button));
}
// Moves carry button 0 and drags carry button 1, whatever the press used.
bool KindsTest::Move(TRoom& room, int x, int y, TTool* tool) { return room.OnMouseMove(At(x, y, tool, 0)); }
bool KindsTest::Drag(TRoom& room, int x, int y, TTool* tool) { return room.OnMouseDrag(At(x, y, tool, 1)); }
bool KindsTest::Release(TRoom& room, int x, int y, TTool* tool, int button)
{
    return room.OnMouseUp(At(x, y, tool, button));
}
bool KindsTest::Press(TObject& object, int x, int y, TTool* tool, int button)
{
    return object.OnMouseDown(At(x, y, tool, button));
}
bool KindsTest::Move(TObject& object, int x, int y, TTool* tool)
{
    // The hover result is discarded; each call starts from false.
    bool hover = false;
    return object.OnMouseMove(At(x, y, tool, 0), hover);
}
bool KindsTest::Drag(TObject& object, int x, int y, TTool* tool) { return object.OnMouseDrag(At(x, y, tool, 1)); }
bool KindsTest::Release(TObject& object, int x, int y, TTool* tool, int button)
{
    return object.OnMouseUp(At(x, y, tool, button));
}

// --- State -------------------------------------------------------------------

std::vector<uint8_t> KindsTest::SaveBytes(TObject& object)
{
    TBaseBuffer buffer;
    object.SaveState(buffer);
    return buffer.mData;
}

std::vector<uint8_t> KindsTest::KindBytes(TObject& object)
{
    // The whole save is made through the virtual call and the base record through the qualified
    // TObject::SaveState call. The kind's bytes are whatever follows that shared prefix. A save
    // shorter than the prefix, or one that differs from it, fails the test and gives an empty
    // vector.
    TBaseBuffer whole;
    object.SaveState(whole);
    TBaseBuffer base;
    object.TObject::SaveState(base);
    if (whole.mData.size() < base.mData.size() ||
        !std::equal(base.mData.begin(), base.mData.end(), whole.mData.begin()))
    {
        ADD_FAILURE() << "the save does not start with the object record";
        return {};
    }
    return std::vector<uint8_t>(whole.mData.begin() + std::ptrdiff_t(base.mData.size()), whole.mData.end());
}

bool KindsTest::LoadBytes(TObject& object, const std::vector<uint8_t>& bytes)
{
    TBaseBuffer buffer;
    // Bytes are written into a fresh buffer and then read back by LoadState; ReadAllExactly
    // decides the result.
    for (uint8_t b : bytes)
        buffer.WriteByte(b);
    object.LoadState(buffer);
    return buffer.ReadAllExactly();
}

std::vector<uint8_t> KindsTest::SaveRoomBytes(TRoom& room)
{
    TBaseBuffer buffer;
    room.SaveState(buffer);
    return buffer.mData;
}

bool KindsTest::LoadRoomBytes(TRoom& room, const std::vector<uint8_t>& bytes)
{
    TBaseBuffer buffer;
    for (uint8_t b : bytes)
        buffer.WriteByte(b);
    room.LoadState(buffer);
    return buffer.ReadAllExactly();
}

void KindsTest::PutInt32(std::vector<uint8_t>& out, int32_t value)
{
    // Little-endian through an unsigned copy: 258 gives 02 01 00 00, and -1 gives FF FF FF FF.
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void KindsTest::PutFloat(std::vector<uint8_t>& out, float value)
{
    // Stores the value scaled by 1000 and truncated toward zero: 1.5 becomes 1500, written DC 05
    // 00 00, and 0.0015 becomes 1.
    PutInt32(out, int32_t(value * 1000.0f));
}

std::string KindsTest::LogSince(size_t mark) const
{
    const std::string text = Log();
    // A mark at or past the log's current length gives "", for example when nothing was written
    // since the mark.
    return mark < text.size() ? text.substr(mark) : std::string();
}

// --- Degenerate descriptions ---------------------------------------------------

bool AddDegenerateRows(std::vector<TDegenerateRow> rows)
{
    // Rows are appended in call order; duplicates are kept.
    for (TDegenerateRow& row : rows)
        HarnessRowTable().push_back(std::move(row));
    return true;
}

const std::vector<TDegenerateRow>& DegenerateRows()
{
    return HarnessRowTable();
}

void DegenerateKindsTest::PokeRow(const TDegenerateRow& row)
{
    SCOPED_TRACE(row.mWhat);
    // The mark is taken before the load, so the log line the load writes is inside the checked
    // range.
    const size_t mark = LogMark();
    TRoom& room = LoadRoom(row.mObjects, "degenerate.xml");
    ShowRoom(room);
    // The fallback check runs after the room is shown and before any update or poke.
    if (row.mFallback)
        row.mFallback(*this, room);
    Step(room, 30, 0.05f);
    if (mTextures)
        DrawRoom(room);
    // Every object's centre and corner, pressed, dragged and released.
    std::vector<TObject*> all = room.mObjects;
    // An index loop, because push_back would invalidate a range-for. Each added child is later
    // visited in turn, so grandchildren are reached too, breadth-first.
    for (size_t i = 0; i < all.size(); ++i)
        for (TObject* child : all[i]->mChildren)
            all.push_back(child);
    for (TObject* object : all)
    {
        // Held well inside int: a row may place an object at its ends, and
        // the pokes below add to the point.
        const auto near = [](float v) { return std::clamp(ClampToInt32(v), -1000000000, 1000000000); };
        const int x = near(object->GetX());
        const int y = near(object->GetY());
        // The centre first, then the top-left corner. Each point gets a press, a move, a drag out
        // and back, and a release, then a right press that is never released.
        for (const auto& [px, py] : {std::pair{x + object->GetWidth() / 2, y + object->GetHeight() / 2}, std::pair{x, y}})
        {
            Press(room, px, py);
            Move(room, px + 7, py + 3);
            Drag(room, px + 40, py + 40);
            Drag(room, px - 40, py - 40);
            Release(room, px - 40, py - 40);
            Press(room, px, py, nullptr, 2);
        }
        // Time runs after each object's pokes, so effects the pokes start can play out before the
        // next object.
        Step(room, 5, 0.1f);
    }
    Step(room, 30, 0.1f);
    if (mTextures)
        DrawRoom(room);
    // The one line is written by the first load; the round trip below
    // reads the snippet again.
    const std::string log = LogSince(mark);
    if (row.mLogLine.empty())
        EXPECT_EQ(log, "") << "expected no log line";
    else
        EXPECT_EQ(CountOccurrences(log, row.mLogLine), 1u) << "expected \"" << row.mLogLine << "\" once in:\n" << log;
    // Saved, read into a fresh room of the same snippet, saved again.
    const std::vector<uint8_t> saved = SaveRoomBytes(room);
    TRoom& again = LoadRoom(row.mObjects, "degenerate.xml");
    EXPECT_TRUE(LoadRoomBytes(again, saved)) << "the state was not read back exactly";
    EXPECT_EQ(SaveRoomBytes(again), saved) << "the state did not survive a round trip";
    // The reloaded room is shown and stepped so that the restored state also runs.
    ShowRoom(again);
    Step(again, 10, 0.05f);
    // Both rooms are freed so that the next row starts without them.
    mRooms.clear();
}
