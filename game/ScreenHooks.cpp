#include "game/ScreenHooks.h"

#include "app/Log.h"

TMyWindow* CreateMainMenuScreen()
{
    LOG("main menu screen is not built yet");
    return nullptr;
}

TMyWindow* CreateMapScreen()
{
    LOG("map screen is not built yet");
    return nullptr;
}

TMyWindow* CreateGameMenuWindow(TFlyWindowListener*)
{
    LOG("game menu is not built yet");
    return nullptr;
}
