#pragma once
// The screens one screen leads to, made in one place so that the board and
// the small screens need not include each other's headers.
class TMyWindow;
class TFlyWindowListener;

TMyWindow* CreateMainMenuScreen();
TMyWindow* CreateMapScreen();
TMyWindow* CreateGameMenuWindow(TFlyWindowListener* listener);
