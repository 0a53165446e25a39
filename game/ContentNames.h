#pragma once
// Every name the game's code looks up in its content, in one table: the
// screen descriptions with their controls and fixed ids, the sounds, music,
// fonts, cursors, pictures and data files, and the text keys. The content
// check compares the bundled files with this table, and an end-to-end walk
// of every screen compares the names the screens really ask of their
// descriptions with it (ui/NameProbe.h), so a control name that only the
// code knows is caught.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A control or descriptor of a screen description.
struct TContentControl
{
    // The id a control must carry; kAnyId when the code finds it by name only.
    static constexpr int32_t kAnyId = std::numeric_limits<int32_t>::min();

    std::string name;
    int32_t id = kAnyId;
    // A descriptor the code reads (a "rect" or a tutorial step), not a control.
    bool descriptor = false;
    // The control shows a player's name, so its font needs every letter a
    // name may hold.
    bool showsName = false;
};

struct TContentScreen
{
    std::string file;
    // "window" (a classic window), "flywindow", or "" for a file of shared
    // descriptors that is not a window itself.
    std::string kind;
    std::vector<TContentControl> controls;
};

struct TContentNames
{
    std::vector<TContentScreen> screens;
    std::vector<std::string> sounds;      // effect and voice ids of "sounds.xml"
    std::vector<std::string> music;       // music ids of "sounds.xml"
    std::vector<std::string> musicLists;  // music list groups of "sounds.xml"
    std::vector<std::string> fonts;       // font ids of "fonts.xml"
    std::vector<std::string> cursors;     // cursor names of "cursors.xml"
    std::vector<std::string> pictures;    // pictures without extension
    std::vector<std::string> files;       // data files under assets/
    std::vector<std::string> textKeys;    // keys of "termins.xml"
};

// The table, built once.
const TContentNames& ContentNames();
// The screen entry of a file, or null.
const TContentScreen* FindContentScreen(const std::string& file);
