/*
 * Each hook makes a new screen and hands the pointer to its caller.
 */
#include "game/ScreenHooks.h"

#include "game/GameMenuWindow.h"
#include "game/MainMenu.h"
#include "game/MapWindow.h"

TMyWindow* CreateMainMenuScreen()
{
    return new TMainMenu();
}

TMyWindow* CreateMapScreen()
{
    return new TMapWindow();
}

TMyWindow* CreateGameMenuWindow(TFlyWindowListener* listener)
{
    return new TGameMenuWindow("ui/gamemenu.xml", listener);
}
