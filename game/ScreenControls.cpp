/*
 * Looks up a screen's controls by name, checks their kind, and casts them to the widget class.
 * Buttons and texts are told apart by their widget type. Sliders are told apart by the type in the
 * window's description. Every lookup answers null on a miss, so callers keep working with the
 * control missing.
 */
#include "game/ScreenControls.h"

#include "app/Log.h"
#include "ui/BaseSlider.h"
#include "ui/ClassicWindow.h"
#include "ui/MyButton.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

TMyButton* FindScreenButton(TMyWindowContainer& window, const std::string& name, const char* screen)
{
    TMyWindow* child = window.FindChildByName(name);
    // A child with the right name but the wrong type logs the same line as a missing one.
    if (child && child->GetType() == kWidgetButton)
        return static_cast<TMyButton*>(child);
    LOG("%s: no button \"%s\" in its description", screen, name.c_str());
    return nullptr;
}

TBaseSlider* FindScreenSlider(TClassicWindow& window, const std::string& name, const char* screen)
{
    const TUIInfoHolder* holder = window.GetInfoHolder();
    const TUIBaseBox* info = holder ? holder->FindInfo(name) : nullptr;
    TMyWindow* child = window.FindChildByName(name);
    if (child && info && info->mType == kUISlider)
        return static_cast<TBaseSlider*>(child);
    LOG("%s: no slider \"%s\" in its description", screen, name.c_str());
    return nullptr;
}

TBaseSlider* FindSliderById(TClassicWindow& window, int id)
{
    TMyWindow* child = window.FindChildById(id);
    const TUIInfoHolder* holder = window.GetInfoHolder();
    // A child without a name entry in the description, or a window without a description, gives
    // null.
    const TUIBaseBox* info = child && holder ? holder->FindInfo(child->mName) : nullptr;
    return info && info->mType == kUISlider ? static_cast<TBaseSlider*>(child) : nullptr;
}

TSimpleTextImage* FindScreenText(TMyWindowContainer& window, const std::string& name, const char* screen)
{
    TMyWindow* child = window.FindChildByName(name);
    if (child && child->GetType() == kWidgetTextImage)
        return static_cast<TSimpleTextImage*>(child);
    LOG("%s: no text \"%s\" in its description", screen, name.c_str());
    return nullptr;
}

void SetShown(TMyWindow* widget, bool shown)
{
    // A null widget is ignored, so the results of the lookups above can be passed straight in.
    if (!widget)
        return;
    widget->mVisible = shown;
    if (!shown)
        widget->mHover = false;
}
