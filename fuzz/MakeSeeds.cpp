// Writes the seeds of the save readers with the game's own save code:
//   cmake --build build --target orv_fuzz_seeds && build/fuzz/orv_fuzz_seeds fuzz/corpus
// (the output is committed; run again when a save format changes).
#include "EffectorDescriptions.h"
#include "FuzzSupport.h"
#include "KindRooms.h"
#include "RoomStateRoom.h"
#include "SilentRoomSounds.h"
#include "StateDescriptions.h"

#include "app/BaseBuffer.h"
#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "app/MyFile.h"
#include "app/MySettings.h"
#include "graphics/DrawObject.h"
#include "kinds/WeightObjects.h"
#include "media/SoundManager.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/ObjectFactory.h"
#include "scene/ReactionLists.h"
#include "scene/ToolList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    // One argument is required: the folder that receives one subfolder per fuzz target.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orv_fuzz_seeds CORPUS_FOLDER\n");
        return 1;
    }
    // Made absolute before FuzzSetUp, which changes the working folder. A relative corpus path
    // would otherwise land inside the private folder and be removed at exit.
    const fs::path corpus = fs::absolute(argv[1]);
    FuzzSetUp(false);
    // Copies a file the save code wrote in the per-user folder to corpus/target/name, replacing an
    // older seed.
    auto keep = [&](const char* file, const char* target, const char* name) {
        fs::create_directories(corpus / target);
        fs::copy_file(ResolvePath(std::string("user:") + file), corpus / target / name,
                      fs::copy_options::overwrite_existing);
    };
    {
        TMySettings settings;
        settings.AddUser("Ann");
        // The profile as AddUser leaves it for the first player, before any field is changed.
        keep("user1", "player_profile", "fresh_profile");
        // Fields set away from their fresh values, so that this seed differs from fresh_profile
        // and exercises the pair and value lists.
        CurrentUserInfo()->mMusicVolume = 0.25f;
        CurrentUserInfo()->mCounter = 7;
        CurrentUserInfo()->SetFlag();
        CurrentUserInfo()->AddPair("IHelpShown", "map");
        CurrentUserInfo()->AddPair("ShowingInteractiveHelp", "false");
        CurrentUserInfo()->SetValue("difficulty", "relaxed");
        settings.SaveCurrentUser();
        keep("user1", "player_profile", "profile_with_pairs");
        keep("settings.dat", "settings_file", "one_player");
        // Four players are added, one with non-ASCII bytes in its name, and one is deleted by
        // index, leaving three as the seed name says. The selected player and cursor choice are
        // also changed before saving.
        settings.AddUser("Zo\xC3\xAB");
        settings.AddUser("Tmp");
        settings.AddUser("Bob");
        settings.DeleteUser(2);
        settings.SelectUser(1);
        settings.SetCustomCursor(false);
        settings.SaveSettings();
        keep("settings.dat", "settings_file", "three_players_one_deleted");
    }
    {
        // The puzzle's progress against the bundled catalogue.
        FuzzCopyAsset("stages.xml");
        // The catalogue is loaded first because the profile's modes and levels are sized by it.
        LoadStages();
        TUserInfo* info = TUserInfo::Instance();
        // Saved once untouched for fresh_progress, then saved again to the same file after the
        // fields below are set.
        info->Save("user:user2");
        keep("user2", "puzzle_profile", "fresh_progress");
        info->mDifficulty = 1;
        info->mMode = 1;
        info->mModes[0].mStage = 1;
        info->mModes[0].mLevel = 0;
        info->mModes[0].mTotalScore = 1200;
        info->mModes[0].mLevels[0] = {0, 95, 600, 3};
        info->mModes[0].mTipsShown[2] = true;
        info->mModes[1].mLevelRunning = true;
        info->mSettings.mTimes = {{3.0f, 0}, {4.5f, 5}};
        info->Save("user:user2");
        keep("user2", "puzzle_profile", "campaign_progress");
        // The profile, the catalogue and the sound manager are released before the next block,
        // which needs none of them.
        TUserInfo::Destroy();
        ReleaseStageCatalogue();
        TSoundManager::DestroyInstance();
    }
    {
        // Effector states after a second and a half of play: the description's
        // index, then the state.
        fs::create_directories(corpus / "effector_state");
        // Each description gets a target at (50, 50) and six updates of 0.25 s, which makes the
        // 1.5 s of play. The leading byte is the index the effector_state target uses to pick the
        // description again.
        for (size_t i = 0; i < kFuzzEffectorCount; ++i)
        {
            std::unique_ptr<TEffector> effector(FuzzReadEffector(kFuzzEffectorElements[i]));
            DrawObject target;
            target.SetPosition(50, 50);
            effector->SetTarget(&target);
            for (int frame = 0; frame < 6; ++frame)
                effector->Update(0.25f);
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(i));
            effector->SaveState(state);
            std::ofstream out(corpus / "effector_state" / ("state_" + std::to_string(i)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(state.mData.data()), static_cast<std::streamsize>(state.mData.size()));
        }
        // The effector factory is destroyed here; the room block creates it again before it loads
        // rooms.
        TEffectorsFactory::Destroy();
    }
    // Writes a whole buffer as the seed corpus/target/name, making the target folder first.
    auto writeSeed = [&](const char* target, const std::string& name, const TBaseBuffer& state) {
        fs::create_directories(corpus / target);
        std::ofstream out(corpus / target / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(state.mData.data()), static_cast<std::streamsize>(state.mData.size()));
    };
    {
        // Scene object states after a little play: the description's index, then the state.
        for (size_t i = 0; i < kFuzzObjectCount; ++i)
        {
            std::unique_ptr<TObject> object(FuzzReadObject(kFuzzObjectElements[i]));
            // Show and after-show run before the updates, as when a room appears. Each of the
            // three steps asks for a hint and advances 0.25 s.
            object->OnShow();
            object->OnAfterShow();
            for (int step = 0; step < 3; ++step)
            {
                std::string hint;
                object->GetHintText(hint, TObjectEvent{});
                object->Update(0.25f);
            }
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(i));
            object->SaveState(state);
            writeSeed("object_state", "state_" + std::to_string(i), state);
        }
        // The given-tool records are emptied so that they do not carry into the blocks that
        // follow.
        GivenToolRecords().clear();
    }
    {
        // Layout states after one stroke over the first row.
        auto writeFile = [](const std::string& name, const std::string& text) {
            FuzzWriteFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        };
        // The layouts' files and the tilesets are in place before any layout is loaded. writeFile
        // lets FuzzLoadLayout put its files below the private folder.
        FuzzPrepareLayouts();
        LoadTilesets("tilesets/tilesets.xml");
        for (size_t i = 0; i < kFuzzLayoutCount; ++i)
        {
            std::unique_ptr<MosaicLayout_t> layout = FuzzLoadLayout(i, writeFile);
            if (!layout)
            {
                // Returning 1 gives a failed exit, so a layout that no longer loads stops the run
                // instead of leaving a seed missing.
                std::fprintf(stderr, "layout %zu does not load\n", i);
                return 1;
            }
            const MosaicItem_t* first = layout->Cell(0, 0);
            const MosaicItem_t* last = layout->Cell(0, layout->mCols - 1);
            // A stroke along row 0: pressed one pixel inside its first cell, dragged to its last
            // cell and released there.
            layout->OnMouseDown(TObjectEvent{first->mX + 1, first->mY + 1, 1, nullptr});
            layout->OnMouseDrag(TObjectEvent{last->mX + 1, last->mY + 1, 1, nullptr});
            layout->OnMouseUp(TObjectEvent{last->mX + 1, last->mY + 1, 1, nullptr});
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(i));
            layout->SaveState(state);
            writeSeed("layout_state", "state_" + std::to_string(i), state);
        }
        FreeTilesets();
    }
    {
        // Tool states with one part taken.
        for (size_t i = 0; i < kFuzzToolCount; ++i)
        {
            std::unique_ptr<TTool> tool = FuzzReadTool(kFuzzToolElements[i]);
            // Takes the first sub-part by name. A tool without sub-parts gets an empty name.
            tool->AddPart(tool->mSubParts.empty() ? std::string() : tool->mSubParts[0]->mName);
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(i));
            tool->SaveState(state);
            writeSeed("tool_state", "state_" + std::to_string(i), state);
        }
    }
    {
        // Room records of the room_state target's room: as loaded, as left
        // after two visits with no item list and a pocket seen, and after
        // play moved and reordered objects.
        fs::create_directories(corpus / "room_state");
        // Both factories exist before Load, since loading the room creates its objects and
        // effectors through them.
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
        const std::string text(kFuzzStateRoom);
        FuzzWriteFile("assets/stateroom.xml", reinterpret_cast<const uint8_t*>(text.data()), text.size());
        auto write = [&](TRoom& room, const char* name) {
            TBaseBuffer state;
            room.SaveState(state);
            std::ofstream out(corpus / "room_state" / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(state.mData.data()), static_cast<std::streamsize>(state.mData.size()));
        };
        TRoom room;
        room.Load("stateroom.xml");
        // The first record is taken straight after loading, before any field below is changed.
        write(room, "as_loaded");
        room.mShowCount = 2;
        room.mNotEntered = false;
        // An index of -1 gives the "no item list" case named above.
        room.mCurrentListIndex = -1;
        room.mMapFlag = true;
        room.mTime = 12.5f;
        room.mHintUsed = true;
        room.FindObject("door")->mClickStage = 0;
        room.FindObject("lock")->Lock();
        if (TPocket* box = room.FindPocketByName("box"))
        {
            box->mShowCount = 1;
            box->mNotEntered = false;
            box->FindObject("lid")->SetVisible(false);
        }
        write(room, "two_visits");
        // The room is cleared before the next room loads the same file.
        room.Clear(true);
        // Play that moves objects as the kinds do: the old parent's order
        // pinned, then the object under its new one. As weights go on a plate:
        // one of the room's own, one from a pocket and one from the pocket in
        // it, all under the chest. Apart, a press that brings the pocket's
        // first object to the top of its list.
        auto moveUnder = [](TGameSpace& home, TObject* object, TObject* parent) {
            // With a parent object, that parent's order is pinned before the child leaves it. A
            // top-level object instead pins the space's own list, then is erased from it. The new
            // parent is pinned before it gains the child, and the object's parent link is set to
            // match.
            if (TObject* old = home.FindParentObject(object))
            {
                old->KeepSavedOrder();
                old->RemoveChild(object);
            }
            else
            {
                home.KeepSavedObjectOrder();
                home.mObjects.erase(std::remove(home.mObjects.begin(), home.mObjects.end(), object),
                                    home.mObjects.end());
            }
            parent->KeepSavedOrder();
            parent->AddChild(object);
            object->mParentObject = parent;
        };
        TRoom played;
        played.Load("stateroom.xml");
        TPocket* box = played.FindPocketByName("box");
        TPocket* inner = box ? box->FindPocketByName("inner") : nullptr;
        TObject* chest = played.FindObject("chest");
        // Any of these missing means the fixture no longer fits this play, so the run fails.
        if (!box || !inner || !chest)
        {
            std::fprintf(stderr, "the state room has no chest, box or inner pocket\n");
            return 1;
        }
        // One move per level of nesting: from the room itself, from the box and from the pocket
        // inside the box, all under the chest.
        moveUnder(played, played.FindObject("door"), chest);
        moveUnder(*box, box->FindObject("panel"), chest);
        moveUnder(*inner, inner->FindObject("gem"), chest);
        write(played, "weights_moved");
        played.Clear(true);
        TRoom pressed;
        pressed.Load("stateroom.xml");
        TPocket* shown = pressed.FindPocketByName("box");
        if (!shown || shown->mObjects.size() < 2)
        {
            std::fprintf(stderr, "the state room's box holds fewer than two objects\n");
            return 1;
        }
        // The order is pinned before the list changes. rotate by one moves the first object to the
        // end: [a, b, c] becomes [b, c, a].
        shown->KeepSavedObjectOrder();
        std::rotate(shown->mObjects.begin(), shown->mObjects.begin() + 1, shown->mObjects.end());
        write(pressed, "brought_to_top");
        pressed.Clear(true);
        // The factories go after the three rooms have been cleared.
        TEffectorsFactory::Destroy();
        TObjectFactory::Destroy();
    }
    {
        // Records of the kinds' fixture rooms after a show, presses on their
        // objects and a few seconds of play: the room's index, then the record.
        FuzzPrepareKindRooms();
        FuzzSilentRoomSounds muted;
        // The rooms play through the silent sound hooks, so no audio is needed. The hooks are
        // reset before muted goes out of scope.
        SetSpaceSounds(&muted);
        for (size_t i = 0; i < kFuzzKindRoomCount; ++i)
        {
            TRoom room;
            room.Load(FuzzKindRoomFile(i));
            room.mOpen = true;
            // mOpen is set before Show. Then 1 s of frames, the presses, and 2 s more, before the
            // record is taken.
            room.Show();
            for (int frame = 0; frame < 10; ++frame)
                room.Update(0.1f);
            FuzzPressKindObjects(room);
            for (int frame = 0; frame < 20; ++frame)
                room.Update(0.1f);
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(i));
            room.SaveState(state);
            // The seed is named by the room, while its first byte holds the room's index.
            writeSeed("kind_state", std::string("state_") + kFuzzKindRooms[i], state);
            room.Hide();
            room.Clear(true);
        }
        // A weight put on a plate, and a card brought to the top by a press:
        // records that hold the places play gave.
        auto playKindRoom = [&](const char* name, const std::function<bool(TRoom&)>& play) {
            size_t index = 0;
            while (index < kFuzzKindRoomCount && std::string(kFuzzKindRooms[index]) != name)
                ++index;
            TRoom room;
            room.Load(FuzzKindRoomFile(index));
            room.mOpen = true;
            room.Show();
            for (int frame = 0; frame < 10; ++frame)
                room.Update(0.1f);
            const bool played = index < kFuzzKindRoomCount && play(room);
            for (int frame = 0; frame < 20; ++frame)
                room.Update(0.1f);
            TBaseBuffer state;
            state.WriteByte(static_cast<uint8_t>(index));
            room.SaveState(state);
            room.Hide();
            room.Clear(true);
            if (!played)
            {
                std::fprintf(stderr, "%s: play moved nothing\n", name);
                return false;
            }
            writeSeed("kind_state", std::string("state_") + name + "_arranged", state);
            return true;
        };
        // BindParts runs before mLeft is read. The tool counts as complete because its collected
        // parts are set equal to the parts it needs.
        const bool weighed = playKindRoom("puzzles_scales", [](TRoom& room) {
            auto* scales = dynamic_cast<TWeightSystemObject*>(room.FindObject("scales"));
            if (!scales)
                return false;
            scales->BindParts();
            TTool tool;
            tool.mId = "weight7";
            tool.mPartsCollected = tool.mPartsNeeded;
            return scales->mLeft && scales->MoveWeight(&tool, scales->mLeft);
        });
        const bool brought = playKindRoom("pointergroups", [](TRoom& room) {
            // The cards take their size from pictures, which are not loaded here.
            for (const char* name : {"card_a", "card_b", "card_c"})
                if (TObject* card = room.FindObject(name))
                    card->mW = card->mH = 40.0f;
            TObject* cards = room.FindObject("cards");
            TObjectEvent press;
            press.x = 425;
            press.y = 125;
            press.button = 1;
            room.OnMouseDown(press);
            room.OnMouseUp(press);
            // Success means the press pinned the group's saved order.
            return cards && cards->mSavedOrderKept;
        });
        // Weights from a pocket, the one on the left taken from inside the
        // one on the right: the record brings both in, one out of the other.
        const bool nested = playKindRoom("puzzles_scales_pocket", [](TRoom& room) {
            auto* scales = dynamic_cast<TWeightSystemObject*>(room.FindObject("scales"));
            if (!scales)
                return false;
            scales->BindParts();
            TTool inner;
            inner.mId = "w1";
            inner.mPartsCollected = inner.mPartsNeeded;
            TTool outer;
            outer.mId = "w5";
            outer.mPartsCollected = outer.mPartsNeeded;
            return scales->mLeft && scales->mRight && scales->MoveWeight(&inner, scales->mLeft) &&
                   scales->MoveWeight(&outer, scales->mRight);
        });
        // Any failed play makes the run exit with 1, after every room was tried.
        if (!weighed || !brought || !nested)
            return 1;
        // The shared lists, pending messages, sound hooks, motion paths and factories are emptied
        // or released before main returns.
        TToolList::Global().Clear();
        GivenToolRecords().clear();
        ClearPendingGameMessages();
        SetSpaceSounds(nullptr);
        TTrajectoryLibrary::Global().Clear();
        TEffectorsFactory::Destroy();
        TObjectFactory::Destroy();
    }
    std::printf("seeds written below %s\n", corpus.c_str());
    return 0;
}
