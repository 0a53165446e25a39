/*
 * Loads the window from its description, takes the two link addresses from the descriptors'
 * params, and on a click either returns to the main menu or opens the chosen link.
 */
#include "game/MoreGamesWindow.h"

#include "app/AppEnvironment.h"
#include "app/Log.h"
#include "app/ShellOpen.h"
#include "game/ScreenHooks.h"
#include "ui/MyWindowManager.h"
#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

namespace {
constexpr const char* kLinkNames[] = {"moregames_link1", "moregames_link2"};
constexpr int32_t kBackButton = 1;
constexpr int32_t kFirstLinkButton = 10;
} // namespace

TMoreGamesWindow::TMoreGamesWindow() : TClassicWindow("ui/moregames.xml", true)
{
    mId = kMoreGamesWindowId;
    for (size_t i = 0; i < mLinks.size(); ++i)
    {
        // A missing holder or descriptor, or one with an empty param, leaves that link empty and
        // only logs it.
        const TUIBaseBox* info = mHolder ? mHolder->FindInfo(kLinkNames[i]) : nullptr;
        if (info && !info->mParam.empty())
            mLinks[i] = info->mParam;
        else
            LOG("ui/moregames.xml: no link in \"%s\"", kLinkNames[i]);
    }
}

void TMoreGamesWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    if (buttonId == kBackButton)
    {
        if (TMyWindow* menu = CreateMainMenuScreen())
            TMyWindowManager::Instance()->AddWindow(menu, true, 1);
        return;
    }
    // Buttons 10 and 11 open links 0 and 1; any other id does nothing.
    const int32_t link = buttonId - kFirstLinkButton;
    if (link < 0 || link >= int32_t(mLinks.size()))
        return;
    TAppEnvironment::CreateInstance();
    if (!mLinks[size_t(link)].empty())
        ShellOpen(mLinks[size_t(link)]);
}
