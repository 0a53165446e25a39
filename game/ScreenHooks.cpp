#include "game/ScreenHooks.h"

#include "app/Log.h"
#include "game/GameMenuWindow.h"
#include "game/MapWindow.h"

TMyWindow* CreateMainMenuScreen()
{
    LOG("main menu screen is not built yet");
    return nullptr;
}

TMyWindow* CreateMapScreen()
{
    return new TMapWindow();
}

TMyWindow* CreateGameMenuWindow(TFlyWindowListener* listener)
{
    return new TGameMenuWindow("ui/gamemenu.xml", listener);
}
