#pragma once
// The two ready-made dialogs: an OK box and an OK/Cancel box, each laid out
// by its own ui file with a "caption" and a "mess" text and its buttons. The
// listener learns which button closed the box from OnFlyWindowClosed.
#include "ui/FlyWindow.h"

#include <cstdint>
#include <string>

class TSimpleTextImage;

// What both boxes share: the two texts filled by key, and a click that only
// records the button and flies the box out.
class TMessageBoxWindow : public TFlyWindow
{
public:
    TMessageBoxWindow(const std::string& fileName, TFlyWindowListener* listener, const std::string& captionKey,
                      const std::string& messageKey, int32_t windowId);
    ~TMessageBoxWindow() override = default;

    // A missing text widget is skipped.
    void SetTexts(const std::string& captionKey, const std::string& messageKey);
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;

    TSimpleTextImage* mCaptionWidget = nullptr;
    TSimpleTextImage* mMessageWidget = nullptr;
};

class TMessageBoxOkWindow : public TMessageBoxWindow
{
public:
    TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey, const std::string& messageKey,
                        int32_t windowId)
        : TMessageBoxWindow("ui/mbok.xml", listener, captionKey, messageKey, windowId)
    {
    }
};

class TMessageBoxOkCancelWindow : public TMessageBoxWindow
{
public:
    TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                              const std::string& messageKey, int32_t windowId)
        : TMessageBoxWindow("ui/mbokcancel.xml", listener, captionKey, messageKey, windowId)
    {
    }
};
