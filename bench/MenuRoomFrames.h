/*
 * Builds the main menu's backdrop room once, with sound silenced, so a benchmark can time single
 * frames of it. The constructor registers kinds and factories, loads trajectories and the room,
 * aborts on a failed load, then loads textures, opens and shows the room and runs a warm-up. Frame
 * advances one fixed step and draws layer 0.
 */
#pragma once
// MenuRoomBench's scene, the main menu's backdrop room as the menu runs it,
// and its frame: the room updated and its layer 0 drawn.
#include "bench/BenchCanvas.h"
#include "graphics/Trajectory.h"
#include "rooms/GameSoundPlayer.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace menu_room_bench {

// A fixed step of 16 ms, about 60 frames a second.
constexpr float kStep = 0.016f;

// The benchmark plays no sound.
class SilentSounds : public TSpaceSoundSystem
{
public:
    void PlaySound(const std::string&) override {}
    void StopSound(const std::string&) override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    void AddSoundList(const std::string&, const TXmlElement*) override {}
    void LoadStreams(const std::string&) override {}
    void ReleaseStreams(const std::string&) override {}
};

struct MenuScene
{
    MenuScene()
    {
        SeedBenchRandomness();
        // The destructor clears this pointer before the sounds member is destroyed.
        SetSpaceSounds(&sounds);
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        room.Load("mainmenu.xml");
        // Fewer than two objects is taken as a failed load.
        if (room.mObjects.size() < 2)
        {
            std::fprintf(stderr, "mainmenu.xml did not load\n");
            std::abort();
        }
        room.LoadTextures();
        room.mOpen = true;
        room.Show();
        // 60 frames of 16 ms, about 0.96 s, run before any timing.
        for (int frame = 0; frame < 60; ++frame)
            Frame();
    }
    ~MenuScene()
    {
        room.UnloadTextures();
        SetSpaceSounds(nullptr);
    }
    void Frame()
    {
        room.Update(kStep);
        room.DrawLayer0();
    }

    // Members are built in declaration order, so the canvas exists before the room loads its
    // textures and is destroyed after the room.
    BenchCanvas canvas;
    SilentSounds sounds;
    TRoom room;
};

} // namespace menu_room_bench
