#pragma once
// A placeholder settings object that stores nothing: one player named
// "cheater", and a window at the real resolution, never full screen.
#include "app/Settings.h"

class TDummySettings : public TSettings
{
public:
    TDummySettings() = default;
    ~TDummySettings() override;

    void InitGameToSettings() override;
    std::string GetCurrentUserName() override;
    int GetUserCount() override;
};
