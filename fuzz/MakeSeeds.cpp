// Writes the seeds of the save readers with the game's own save code:
//   cmake --build build --target orv_fuzz_seeds && build/fuzz/orv_fuzz_seeds fuzz/corpus
// (the output is committed; run again when a save format changes).
#include "FuzzSupport.h"

#include "app/BaseUserInfo.h"
#include "app/MyFile.h"
#include "app/MySettings.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orv_fuzz_seeds CORPUS_FOLDER\n");
        return 1;
    }
    const fs::path corpus = fs::absolute(argv[1]);
    FuzzSetUp(false);
    auto keep = [&](const char* file, const char* target, const char* name) {
        fs::create_directories(corpus / target);
        fs::copy_file(ResolvePath(std::string("user:") + file), corpus / target / name,
                      fs::copy_options::overwrite_existing);
    };
    {
        TMySettings settings;
        settings.AddUser("Ann");
        keep("user1", "player_profile", "fresh_profile");
        CurrentUserInfo()->mMusicVolume = 0.25f;
        CurrentUserInfo()->mCounter = 7;
        CurrentUserInfo()->SetFlag();
        CurrentUserInfo()->AddPair("IHelpShown", "map");
        CurrentUserInfo()->AddPair("ShowingInteractiveHelp", "false");
        CurrentUserInfo()->SetValue("difficulty", "relaxed");
        settings.SaveCurrentUser();
        keep("user1", "player_profile", "profile_with_pairs");
        keep("settings.dat", "settings_file", "one_player");
        settings.AddUser("Zo\xC3\xAB");
        settings.AddUser("Tmp");
        settings.AddUser("Bob");
        settings.DeleteUser(2);
        settings.SelectUser(1);
        settings.SetCustomCursor(false);
        settings.SaveSettings();
        keep("settings.dat", "settings_file", "three_players_one_deleted");
    }
    std::printf("seeds written below %s\n", corpus.c_str());
    return 0;
}
