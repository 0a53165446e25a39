#pragma once
// The kinds' fixture rooms (tests/kinds/data/rooms) whose saved records the
// kind_state target reads back and MakeSeeds writes. The first input byte
// picks one by its place here: append new rooms at the end, so the committed
// seeds keep their rooms.
#include "FuzzSupport.h"

#include "common/ClampToInt.h"
#include "graphics/Trajectory.h"
#include "kinds/InteractiveKinds.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"

#include <cstddef>
#include <string>

inline const char* const kFuzzKindRooms[] = {
    "collections",    "containers",       "counters",      "fading",         "ghosthunt",
    "kindsanim",      "launcher",         "mapmarkers",    "mech_balance",   "mech_buttons",
    "mech_changers",  "mech_clock",       "mech_gunball",  "mech_movers",    "mech_multytool",
    "pointergroups",  "puzzles_coupled",  "puzzles_lock",  "puzzles_places", "puzzles_rotator",
    "puzzles_scales", "puzzles_spinners", "puzzles_tiles", "shutter",        "sliders",
    "texts",          "texturewindows",   "walkers",       "puzzles_scales_pocket",
};
inline constexpr size_t kFuzzKindRoomCount = sizeof(kFuzzKindRooms) / sizeof(kFuzzKindRooms[0]);

inline std::string FuzzKindRoomFile(size_t index)
{
    return std::string("rooms/") + kFuzzKindRooms[index % kFuzzKindRoomCount] + ".xml";
}

// Once per process: the fixture data below the private assets/, the motion
// paths some kinds follow, and the factories with every kind registered.
inline void FuzzPrepareKindRooms()
{
    FuzzCopyTestData("kinds/data");
    FuzzCopyAsset("trajectories.dat");
    TTrajectoryLibrary::Global().Load("trajectories.dat");
    TObjectFactory::Instance();
    TEffectorsFactory::Instance();
    RegisterInteractiveKinds();
}

// A press, a drag and a release a little inside each of the room's first
// objects, with frames between: the kinds' click paths change what they save.
inline void FuzzPressKindObjects(TRoom& room)
{
    size_t pressed = 0;
    for (TObject* object : room.mObjects)
    {
        if (!object || ++pressed > 12)
            break;
        TObjectEvent event;
        event.x = ClampToInt32(double(object->GetX()) + 3.0);
        event.y = ClampToInt32(double(object->GetY()) + 3.0);
        event.button = 1;
        room.OnMouseDown(event);
        event.x = ClampToInt32(double(event.x) + 4.0);
        room.OnMouseDrag(event);
        room.OnMouseUp(event);
        room.Update(0.05f);
    }
}
