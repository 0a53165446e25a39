#pragma once
// What the tests of the interactive kinds share: a fixture that reads rooms
// from inline XML through the rooms' own reader (or makes one object alone),
// records every sound, listener call and message the objects send, seeds
// the random source, steps time, injects pointer events with a held tool or
// none, and loads pictures only when a test asks for them. Also the table of
// degenerate descriptions: each kind's test file adds its rows with
// AddDegenerateRows and one test pokes every row (DegenerateDescriptionTest).
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/GameMessage.h"
#include "app/MyMessageManager.h"
#include "rooms/GameSoundPlayer.h"
#include "rooms/Room.h"
#include "scene/Object.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/Tool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A pointer event at (x, y); button 1 is a left press, 2 a right one.
TObjectEvent KindEventAt(int x, int y, TTool* tool = nullptr, int button = 1);
// Joins lines with "\n" (for readable failure messages).
std::string JoinLines(const std::vector<std::string>& lines);
// How many times part occurs in text.
size_t CountOccurrences(const std::string& text, const std::string& part);

// The sound manager's side of the spaces and kinds (SpaceSounds()): every
// call as one line ("sound ID", "stop ID", "music ID", "stopmusic", ...).
// A played sound counts as playing until it is stopped or Finish()ed.
class KindSoundRecorder : public TSpaceSoundSystem
{
public:
    void PlaySound(const std::string& id) override;
    void StopSound(const std::string& id) override;
    bool IsSoundPlaying(const std::string& id) override { return mPlaying.count(id) != 0; }
    void PlayMusic(const std::string& id) override { mCalls.push_back("music " + id); }
    void StopMusic() override { mCalls.push_back("stopmusic"); }
    void AddSoundList(const std::string& group, const TXmlElement*) override { mCalls.push_back("list " + group); }
    void LoadStreams(const std::string& group) override { mCalls.push_back("load " + group); }
    void ReleaseStreams(const std::string& group) override { mCalls.push_back("release " + group); }
    // The sound ran out by itself.
    void Finish(const std::string& id) { mPlaying.erase(id); }
    // How many "sound ID" lines were recorded.
    int Played(const std::string& id) const;
    void Clear()
    {
        mCalls.clear();
        mPlaying.clear();
    }
    std::vector<std::string> mCalls;
    std::set<std::string> mPlaying;
};

// A space of its own for an object made alone: records what the object plays
// through its root space ("play NAME").
class KindSpaceRecorder : public TObjectSpace
{
public:
    const std::string& GetSpaceName() const override { return mName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0.0f; }
    float GetDrawOffsetY() const override { return 0.0f; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string& name) override { mCalls.push_back("play " + name); }
    std::string mName = "kinds";
    std::vector<std::string> mCalls;
};

// The listener of an object made alone: every call as one line, naming the
// object ("clicked NAME", "unlock space/pocket/object,...", "down NAME X Y").
class KindListenerRecorder : public TObjectListener
{
public:
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay) override;
    void OnObjectToolApplied(TObject* object, TTool* tool, bool applied) override;
    void OnObjectClicked(TObject* object) override;
    void OnSetFlag(const TFlagRecord& flag, TObject* object) override;
    void OnUnlockObjects(const std::vector<TObjectRef>& entries) override;
    void OnLockObjects(const std::vector<TObjectRef>& entries) override;
    void OnActivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnDeactivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnShowObjects(const std::vector<TObjectRef>& entries) override;
    void OnHideObjects(const std::vector<TObjectRef>& entries) override;
    void OnRunEffector(const std::vector<TObjectRef>& entries, TObject* object) override;
    void OnRunEffectors(const std::vector<TObjectRef>& entries, TObject* object) override;
    void OnAddTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnAddObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnChangeObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnObjectMouseDown(TObject* object, const TObjectEvent& event) override;
    void OnObjectMouseUp(TObject* object, const TObjectEvent& event) override;
    std::vector<std::string> mCalls;
};

// gGameMessageHandler while installed: immediate messages as
// "name delay 'param'" lines; Pending() lists the delayed ones the same way.
class KindGameMessageRecorder : public TGameMessageHandler
{
public:
    void OnGameMessage(std::string name, TGameMessage message) override;
    std::vector<std::string> Pending() const;
    static std::string Text(const TGameMessage& message);
    std::vector<std::string> mNow;
};

// Listens on the message bus for the names it is told; each delivery as the
// message's name.
class KindBusRecorder : public TMyMessageListener
{
public:
    void Listen(const std::string& name) { TMyMessageManager::Instance()->Subscribe(this, name); }
    void OnMessage(SharedPtr<TMyMessage> message) override { mDelivered.push_back(message->GetName()); }
    std::string GetName() override { return "kinds-bus-recorder"; }
    std::vector<std::string> mDelivered;
};

class KindsTest : public TestFolders
{
protected:
    void SetUp() override;
    void TearDown() override;

    // --- Content -----------------------------------------------------------
    // Copies tests/kinds/data (pictures, sounds, rooms) into assets/.
    void UseKindsData();
    // Copies one file below the source tree's assets/ into this test's assets/.
    void CopyAsset(const std::string& relative);
    // Writes a w x h picture at assets/<relative> filled by argb(x, y).
    void WritePicture(const std::string& relative, int w, int h, const std::function<uint32_t(int, int)>& argb);

    // --- Pictures: none are loaded unless a test asks -----------------------
    // Opens a w x h software canvas as the game's renderer; from then on
    // rooms and objects made by the fixture load their textures.
    void UseTextures(int w = 256, int h = 256);
    bool TexturesOn() const { return mTextures; }
    // Clears the canvas, draws every layer of the room (or the object), flushes.
    void DrawRoom(TRoom& room, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    void DrawAlone(TObject& object, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    uint32_t PixelAt(int x, int y) const { return mCanvas.PixelAt(x, y); }
    SDL_Surface* Surface() const { return mCanvas.surface; }
    // Writes the canvas as shots/<name>.bmp inside this test's own folder.
    void SaveShot(const std::string& name);

    // --- Rooms and objects -------------------------------------------------
    // A room read by TRoom::Load from assets/<file>. Text that is not a whole
    // "<room" document is taken as the content of its Objects element
    // (objects and effectors); the room is named "kinds".
    TRoom& LoadRoom(const std::string& text, const std::string& file = "kinds.xml");
    // Opens and shows the room (textures first when they are on).
    void ShowRoom(TRoom& room);
    // The room's object by name; fails the test when missing.
    TObject* Find(TRoom& room, const std::string& name);
    template <class T> T* FindAs(TRoom& room, const std::string& name) { return dynamic_cast<T*>(Find(room, name)); }
    // One object made by the factory from an "<object .../>" element alone,
    // its listener and space the recorders; textures when they are on.
    TObject* MakeObject(const std::string& element, const std::string& folder = "");
    template <class T> T* MakeAs(const std::string& element, const std::string& folder = "")
    {
        return dynamic_cast<T*>(MakeObject(element, folder));
    }

    // --- Time --------------------------------------------------------------
    // n updates of dt seconds; the message bus runs with them.
    void Step(TRoom& room, int n, float dt = 0.016f);
    void Step(DrawObject& object, int n, float dt = 0.016f);
    // Updates of dt seconds until at least seconds have passed.
    void Run(TRoom& room, float seconds, float dt = 0.016f);
    void Run(DrawObject& object, float seconds, float dt = 0.016f);

    // --- Pointer -----------------------------------------------------------
    // A tool the player holds while the test lasts.
    TTool* HoldTool(const std::string& id);
    static TObjectEvent At(int x, int y, TTool* tool = nullptr, int button = 1);
    bool Press(TRoom& room, int x, int y, TTool* tool = nullptr, int button = 1);
    bool Move(TRoom& room, int x, int y, TTool* tool = nullptr);
    bool Drag(TRoom& room, int x, int y, TTool* tool = nullptr);
    bool Release(TRoom& room, int x, int y, TTool* tool = nullptr, int button = 1);
    bool Press(TObject& object, int x, int y, TTool* tool = nullptr, int button = 1);
    // With a fresh hover flag.
    bool Move(TObject& object, int x, int y, TTool* tool = nullptr);
    bool Drag(TObject& object, int x, int y, TTool* tool = nullptr);
    bool Release(TObject& object, int x, int y, TTool* tool = nullptr, int button = 1);

    // --- State -------------------------------------------------------------
    // The object's whole save record.
    static std::vector<uint8_t> SaveBytes(TObject& object);
    // What the object saves after its TObject record (its kind's own bytes).
    static std::vector<uint8_t> KindBytes(TObject& object);
    // Loads bytes into the object; false when they were not read exactly.
    static bool LoadBytes(TObject& object, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> SaveRoomBytes(TRoom& room);
    static bool LoadRoomBytes(TRoom& room, const std::vector<uint8_t>& bytes);
    // Little-endian helpers for golden bytes.
    static void PutInt32(std::vector<uint8_t>& out, int32_t value);
    static void PutFloat(std::vector<uint8_t>& out, float value);

    // --- Log ---------------------------------------------------------------
    std::string Log() const { return ReadFile(User("log.txt")); }
    // The log's length now, for LogSince.
    size_t LogMark() const { return Log().size(); }
    std::string LogSince(size_t mark) const;

    // --- Recorders (installed for the whole test) ---------------------------
    KindSoundRecorder mSounds;
    KindSpaceRecorder mSpace;
    KindListenerRecorder mListener;
    KindGameMessageRecorder mMessages;
    KindBusRecorder mBus;

    std::vector<std::unique_ptr<TRoom>> mRooms;
    std::vector<std::unique_ptr<TObject>> mObjects;
    std::vector<std::unique_ptr<TTool>> mTools;
    TestCanvas mCanvas;
    bool mTextures = false;
};

// One degenerate description: an object snippet (placed in a room's Objects),
// the one log line it must write (empty: it writes nothing), and a check of
// the safe default it falls back to, run after the room is loaded and shown.
struct TDegenerateRow
{
    std::string mWhat;
    std::string mObjects;
    std::string mLogLine;
    std::function<void(KindsTest& test, TRoom& room)> mFallback;
};

// Adds rows to the one table; call it from a file-scope initialiser of the
// kind's test file (give the variable a name of its own: unity builds).
// Answers true so that it can initialise a constant.
bool AddDegenerateRows(std::vector<TDegenerateRow> rows);
const std::vector<TDegenerateRow>& DegenerateRows();

// The fixture that runs the table: loads, shows, updates, presses, drags and
// releases over every object, then saves, loads into a fresh room of the same
// snippet and saves again (the bytes must agree).
class DegenerateKindsTest : public KindsTest
{
protected:
    void PokeRow(const TDegenerateRow& row);
};
