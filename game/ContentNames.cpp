/*
 * Builds, once, the table of every content name the game's code asks for, and looks up screen
 * entries by file. Small helpers make control entries with their flags. Interface and Screens list
 * each screen description with its window kind and controls. Build fills the remaining lists of
 * sounds, music, fonts, cursors, pictures, data files and text keys. ContentNames keeps the result
 * in a function-local static, and FindContentScreen searches its screens.
 */
#include "game/ContentNames.h"

namespace {

using Controls = std::vector<TContentControl>;

// A plain control, found by name and also by a fixed id when one is given. Named("ok", 1) yields
// name "ok" and id 1, neither a descriptor nor showing a name.
TContentControl Named(const char* name, int32_t id = TContentControl::kAnyId)
{
    return TContentControl{name, id, false, false};
}

// Descriptor entries never carry an id, because the code reads them as data rather than using them
// as controls.
TContentControl Descriptor(const char* name)
{
    return TContentControl{name, TContentControl::kAnyId, true, false};
}

// Used for the name label of the main menu and for the edit box of the user-name screen.
TContentControl NameShown(const char* name)
{
    return TContentControl{name, TContentControl::kAnyId, false, true};
}

// Numbered controls the code finds as a prefix and 1, 2, ... n.
void AddNumbered(Controls& controls, const std::string& prefix, int count, bool showsName = false)
{
    // Numbering starts at 1 and includes count. AddNumbered(c, "mosaicshape", 3) appends
    // mosaicshape1, mosaicshape2 and mosaicshape3. A count of 0 or less appends nothing.
    for (int i = 1; i <= count; ++i)
        controls.push_back(TContentControl{prefix + std::to_string(i), TContentControl::kAnyId, false, showsName});
}

// Each step is added as a descriptor of the interface file. The array order only sets the order of
// the entries in the table.
const char* const kTutorialSteps[] = {
    "TipHint", "TipChangeTileset", "TipShowVHLines", "TipLabirythmMode", "TipLabirythmModeMove",
    "TipLabirythmModeSkip", "TipChainCell", "TipChangeColor", "TipMixColorsMode", "TipRomeMode", "TipLogicMode",
    "TipClickToCloseBoard", "TipSecretSkip", "TipMapClickToPlay", "TipMapClickToNextStage", "TipMapLockedCities",
};

TContentScreen Interface()
{
    // The interface file has an empty kind because it holds shared descriptors and is not a
    // window. Its board and tutorial entries are descriptors, while its buttons and labels are
    // controls found by name alone.
    TContentScreen s{"ui/interface.xml", "", {}};
    Controls& c = s.controls;
    c.push_back(Descriptor("board"));
    for (const char* name : {"hintbtn", "menubtn", "strelka", "skipsecretbtn", "skipmazebtn", "showwirebtn",
                             "showwhlinesbtn", "GameTypeLbl", "TimerValueLbl", "imageback", "imageshape",
                             "imagecolorchangeback", "imagecolorchange", "imagecolormixhint"})
        c.push_back(Named(name));
    // These expand to mosaiccolor1 to mosaiccolor6, mosaicshape1 to 3, mosaicerror1 to 5,
    // mosaictilesets1 and 2, and imageground1 and 2.
    AddNumbered(c, "mosaiccolor", 6);
    AddNumbered(c, "mosaicshape", 3);
    AddNumbered(c, "mosaicerror", 5);
    AddNumbered(c, "mosaictilesets", 2);
    AddNumbered(c, "imageground", 2);
    c.push_back(Descriptor("SelectTilesetImage"));
    for (const char* step : kTutorialSteps)
        c.push_back(Descriptor(step));
    return s;
}

std::vector<TContentScreen> Screens()
{
    // Nineteen screen entries in all, each with a different file. FindContentScreen returns the
    // first entry whose file matches.
    std::vector<TContentScreen> screens;
    screens.push_back(Interface());
    // Fixed ids such as ok 1 and cancel 2 are the ids these controls must carry in their files.
    // Controls given no id may carry any id.
    screens.push_back({"ui/mbok.xml", "flywindow", {Named("caption"), Named("mess"), Named("ok", 1)}});
    screens.push_back(
        {"ui/mbokcancel.xml", "flywindow", {Named("caption"), Named("mess"), Named("ok", 1), Named("cancel", 2)}});
    screens.push_back(
        {"ui/tutorial.xml", "flywindow", {Named("tutorialtext1"), Named("tutorialtext2"), Named("skiptutorial")}});
    screens.push_back({"ui/levelname.xml",
                       "flywindow",
                       {Named("levelname_stage"), Named("levelname_gametype"), Named("star1_desc"),
                        Named("star2_desc"), Named("star3_desc")}});
    screens.push_back({"ui/levelcomplete.xml",
                       "flywindow",
                       {Named("caption"), Named("imageback"), Named("image"), Named("imageframe"),
                        Named("imagebackbig"), Named("imagebig"), Named("imageframebig"), Named("imagebackbig15"),
                        Named("imagebig15"), Named("imageframebig15"), Descriptor("Star1"), Descriptor("Star2"),
                        Descriptor("Star3"), Named("repeat", 1), Named("mainmenu", 2), Named("nextlevel", 3)}});
    // ui/combo.xml is the badge file that EffectBonusTime loads. Like ui/pause.xml and
    // ui/mainback.xml, it lists no controls, so only its file and kind are recorded.
    screens.push_back({"ui/combo.xml", "", {}});
    screens.push_back({"ui/mainmenu.xml",
                       "window",
                       {Named("main_play"), Named("main_options"), Named("main_help"), Named("main_profiles"),
                        Named("main_exit"), Named("main_moregames"), NameShown("namelbl"), Named("notyoulbl")}});
    // Ids need not be small or consecutive: the map buttons use 1, 11, 12, 20, 21, 100 and 101.
    screens.push_back({"ui/map.xml",
                       "window",
                       {Named("menu", 1), Named("prevhistory", 11), Named("nexthistory", 12), Named("prevcity", 20),
                        Named("nextcity", 21), Named("mixed", 100), Named("usual", 101), Descriptor("BoardXY"),
                        Descriptor("BoardSpaceWH"), Descriptor("StarXY"), Descriptor("StarSpaceX"),
                        Descriptor("Prev"), Descriptor("LevelsPanel")}});
    screens.push_back({"ui/gamemenu.xml",
                       "flywindow",
                       {Descriptor("gamemenu_box"), Descriptor("preview"), Named("prev", 6), Named("next", 7),
                        Named("gamemenu_options", 1), Named("gamemenu_help", 2), Named("gamemenu_quit", 3),
                        Named("gamemenu_continue", 4), Named("gamemenu_replay", 5),
                        Named("gamemenu_changedifficulty", 8), Named("gamemenu_selectlevel", 9)}});
    screens.push_back({"ui/quitgame.xml", "flywindow", {Named("confirm", 1)}});
    screens.push_back({"ui/options.xml",
                       "flywindow",
                       {Named("fullscreen", 2), Named("widescreen"), Named("customcursor"), Named("menu"),
                        Named("ok"), Named("musicsld", 5), Named("soundsld", 6), Named("voicesld", 9),
                        Named("ambientsld", 10)}});
    // Built on its own so the six player-name slots, name1 to name6, can be appended after the
    // four buttons, each marked as showing a name.
    TContentScreen selectUser{"ui/selectuser.xml",
                              "flywindow",
                              {Named("create", 1), Named("delete", 2), Named("ok", 3), Named("close", 4)}};
    AddNumbered(selectUser.controls, "name", 6, true);
    screens.push_back(selectUser);
    screens.push_back({"ui/username.xml", "flywindow", {NameShown("edit"), Named("confirm", 1)}});
    // Negative ids such as -1 and -2 are real ids. Only kAnyId, the smallest int32_t, means no id.
    screens.push_back({"ui/selectdifficultymode.xml",
                       "flywindow",
                       {Named("casualcb", 1), Named("normalcb", 2), Named("expertcb", 3), Named("customcb", 4),
                        Named("ok", -1), Named("cancel", -2), Named("hintbtn", 101), Named("usual1"),
                        Named("usual2"), Named("usual3"), Named("usualcaption"), Named("hintlbl"),
                        Named("hintsld"), Named("errorlbl"), Named("errorlblvle"), Named("errorssld"),
                        Named("usetimerbtn"), Named("showwhlinesbtn"), Named("showbonustimebtn"),
                        Named("mosaicadvanced"), Named("mosaiccasual")}});
    screens.push_back(
        {"ui/help.xml", "flywindow", {Named("help_prev", 1), Named("help_close", 2), Named("help_next", 3)}});
    screens.push_back({"ui/pause.xml", "window", {}});
    screens.push_back({"ui/moregames.xml",
                       "window",
                       {Named("back", 1), Named("link1", 10), Named("link2", 11), Descriptor("moregames_link1"),
                        Descriptor("moregames_link2")}});
    screens.push_back({"ui/mainback.xml", "", {}});
    return screens;
}

TContentNames Build()
{
    TContentNames n;
    n.screens = Screens();
    // Among these are cellmove, which TCellMover plays when tiles land, and newpair, which the
    // combo badge plays for each further stroke.
    n.sounds = {"btnmouseenter", "btnmousedown", "flywindow", "showtutorial", "timeup", "mosaiccellover", "bomb",
                "wrongmosaic", "loselevel", "puzzledone", "cellmove", "skip", "changemosaictileset",
                "changemosaiccolor", "gamename", "levelcomplete", "gotstar", "hint", "timerbonus", "newpair"};
    n.music = {"mainmenu"};
    n.musicLists = {"music", "music1"};
    n.fonts = {"default", "default1", "big"};
    n.cursors = {"default", "hand", "handspot", "text", "drag", "active"};
    // Paths carry no extension. textures/items/tilesets/empty is the tile TCellMover flies, and
    // the three coloured ring pictures are the ones EffectChange3One picks from.
    n.pictures = {"textures/gui/sh1", "textures/gui/gamescreen/selecttileset", "textures/items/changecolorred",
                  "textures/items/changecolorblue", "textures/items/changecolorgreen", "textures/items/mistake",
                  "textures/items/tilesets/empty", "textures/bomb", "textures/loc/loselevel",
                  "textures/loc/timeisover", "textures/rings/ringyellow", "textures/rings/ringblue",
                  "textures/rings/ringgreen", "textures/effect/rings/ringwhite", "textures/tilesets/prev6big",
                  "textures/tilesets/prevcirclebig", "textures/tilesets/prevsquarebig", "textures/map/level",
                  "textures/map/goldstar", "textures/map/graystar", "textures/map/plashka_mini",
                  "textures/map/prevrome", "textures/map/prevlabyrinth", "textures/map/prevshema",
                  "textures/map/prevgorod", "textures/map/prevtreecolor", "textures/gui/levelcomplete/frame",
                  "textures/gui/levelcomplete/frameback", "textures/gui/levelcomplete/framebig",
                  "textures/gui/levelcomplete/framebackbig", "textures/gui/levelcomplete/framebig15",
                  "textures/gui/levelcomplete/framebackbig15", "textures/gui/levelcomplete/star",
                  "textures/gui/levelcomplete/starshape", "textures/loc/levelcompletetext"};
    n.files = {"termins.xml", "fonts.xml", "sounds.xml", "cursors.xml", "resources.xml", "settings.xml",
               "stages.xml", "tilesets/tilesets.xml", "mainmenu.xml", "help.xml", "rewards.xml", "branding/splash1.png"};  // the screens' files come with their entries
    n.textKeys = {"GameName", "MbOk", "MbCancel", "Stage", "Level", "GameThreeColor", "GameRome", "GameLabyrinth",
                  "GameMysteryLands", "GameMixColors", "BombMessageMosaic", "ToManyMistakesMosaic",
                  "timeisovermessageMosaic", "quit", "sureexit", "changedifficultytext", "NoMorePlayersAvalible",
                  "DeleteWarning", "EnterCorrectName", "defaultname", "wrongresolution", "off_txt"};
    // Appends nine keys after the fixed ones, from dif_casual1 to dif_expert3. The outer loop sets
    // the order of the prefixes.
    for (const char* prefix : {"dif_casual", "dif_normal", "dif_expert"})
        for (int i = 1; i <= 3; ++i)
            n.textKeys.push_back(prefix + std::to_string(i));
    return n;
}

} // namespace

const TContentNames& ContentNames()
{
    // A function-local static is built on the first call only. C++ runs that initialisation once
    // even when callers race, and every later call returns the same table.
    static const TContentNames names = Build();
    return names;
}

const TContentScreen* FindContentScreen(const std::string& file)
{
    // The file is matched exactly and case-sensitively as written in the table, so "ui/mbok.xml"
    // matches but "UI/mbok.xml" does not. The returned pointer points into the static table and
    // stays valid for the rest of the program.
    for (const TContentScreen& screen : ContentNames().screens)
        if (screen.file == file)
            return &screen;
    return nullptr;
}
