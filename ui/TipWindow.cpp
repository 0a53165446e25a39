/*
 * Keeps the tip-shown handler in a function-local static and closes the tip window through the
 * window manager. The handler hears the tip index before the window leaves the manager's lists and
 * is deleted.
 */
#include "ui/TipWindow.h"

#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"

#include <utility>

namespace {

std::function<void(int32_t)>& TipShownHandler()
{
    static std::function<void(int32_t)> handler;
    return handler;
}

} // namespace

void SetTipShownHandler(std::function<void(int32_t)> handler)
{
    TipShownHandler() = std::move(handler);
}

void CloseTutorialWindow()
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    if (!manager)
        return;
    TMyWindow* window = manager->FindWindowById(kTipWindowId);
    auto* tip = dynamic_cast<TTipWindowBase*>(window);
    if (!tip)
        return;
    if (TipShownHandler())
        TipShownHandler()(tip->mTipIndex);
    manager->RemoveWindowById(kTipWindowId);
    delete window;
}
