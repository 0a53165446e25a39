/*
 * Brings the application up and tears it down: AppInit keeps "main.xml" loaded for the whole run,
 * and AppShutdown releases the game's singletons and documents before the renderer, the window and
 * SDL itself.
 */
#include "app/entry/Startup.h"

#include "app/AppEnvironment.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "platform/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {
// "main.xml" is kept loaded for the whole run.
TXmlDocument* gMainDocument = nullptr;
} // namespace

bool AppInit()
{
    LOG("int start");
    // A failed load is only logged; start-up still reports success and gMainDocument stays null.
    XmlLoadDocument("main.xml", gMainDocument);
    LOG("int complete");
    return true;
}

void ReleaseSingletons()
{
    TTermins::Destroy();
    delete gMainDocument;
    gMainDocument = nullptr;
    XmlFreeShared();
    orv::KeepScreenAwake(false);
    delete gApp;
    gApp = nullptr;
    TAppEnvironment::Destroy();
    TLogger::Destroy();
}

void AppShutdown()
{
    ReleaseSingletons();
    TRenderer::Destroy();
    if (gMainWindow)
        SDL_DestroyWindow(gMainWindow);
    gMainWindow = nullptr;
    IMG_Quit();
    SDL_Quit();
}
