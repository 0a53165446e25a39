// The names the screens really ask of their descriptions, recorded while
// every screen is walked as a player walks it, all stand in the names table
// that the content check holds the bundled files to. So a control renamed
// in the code alone fails here, and one renamed in the table alone fails
// the content check.
#include "GameDriver.h"

#include "app/AppEnvironment.h"
#include "app/Frame.h"
#include "entry/Game.h"
#include "entry/Startup.h"
#include "game/ContentNames.h"
#include "ui/NameProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::set<std::pair<std::string, std::string>> gAsked;

void RecordAsked(const std::string& file, const std::string& name)
{
    gAsked.insert({file, name});
}

bool Listed(const TContentScreen& screen, const std::string& name)
{
    for (const TContentControl& control : screen.controls)
        if (control.name == name)
            return true;
    return false;
}

// A numbered group ("mosaiccolor1", "mosaiccolor2", ...) is read until the
// first number that is missing: that last look names no control.
bool EndOfANumberedGroup(const TContentScreen& screen, const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    if (digits == name.size() || name.size() - digits > 3)
        return false;
    const int number = std::stoi(name.substr(digits));
    return number > 1 && Listed(screen, name.substr(0, digits) + std::to_string(number - 1));
}

class ScreenNames : public ::testing::Test, protected GameDriver
{
protected:
    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        ASSERT_NE(data, nullptr);
        mOldData = data;
        mData = mOldData + "/names-" + std::to_string(getpid());
        fs::remove_all(mData);
        fs::create_directories(mData);
        setenv("XDG_DATA_HOME", mData.c_str(), 1);
        gAsked.clear();
        SetNameProbe(RecordAsked);
    }
    void TearDown() override
    {
        ShutDown();
        SetNameProbe(nullptr);
        setenv("XDG_DATA_HOME", mOldData.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(mData, ignored);
    }
    std::string mData;
    std::string mOldData;
};

TEST_F(ScreenNames, EveryNameAScreenAsksOfItsDescriptionIsInTheNamesTable)
{
    ASSERT_TRUE(Start()) << "the game did not start";
    SkipSplash("names");
    if (HasFatalFailure())
        return;
    WalkEveryScreen();
    if (HasFatalFailure())
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ASSERT_TRUE(WaitFor("quit", [] { return gQuit; }, 60));
    ShutDown();
    SetNameProbe(nullptr);

    // The probe heard the screens (a name every road asks for).
    ASSERT_TRUE(gAsked.count({"ui/mainmenu.xml", "main_play"})) << "the probe recorded nothing of the main menu";
    std::set<std::string> files;
    for (const auto& [file, name] : gAsked)
    {
        // Read from bytes (no file), or the window object every window reads.
        if (file.empty() || name == "window")
            continue;
        files.insert(file);
        const TContentScreen* screen = FindContentScreen(file);
        if (!screen)
        {
            ADD_FAILURE() << file << " is read by a screen but missing from the names table (asked: " << name << ")";
            continue;
        }
        EXPECT_TRUE(Listed(*screen, name) || EndOfANumberedGroup(*screen, name)) << file << ": \"" << name << "\" is asked for by the code but not in the names table";
    }
    EXPECT_GE(files.size(), 14u) << "the walk reached too few screen descriptions";
}

} // namespace
