/*
 * Implements the placeholder settings: starting the game makes sure the environment exists and
 * sets a window at the real resolution. The user queries give fixed answers.
 */
#include "app/DummySettings.h"

#include "app/AppEnvironment.h"
#include "app/DisplayMode.h"

TDummySettings::~TDummySettings() = default;

void TDummySettings::InitGameToSettings()
{
    TAppEnvironment::CreateInstance();
    TAppEnvironment::Instance()->SetDisplayMode(mRealResolutionWidth, mRealResolutionHeight, false);
}

std::string TDummySettings::GetCurrentUserName()
{
    return "cheater";
}

int TDummySettings::GetUserCount()
{
    return 1;
}
