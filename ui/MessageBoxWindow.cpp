#include "ui/MessageBoxWindow.h"

#include "ui/SimpleTextImage.h"

namespace {

// Only a text image can take a key; a child of another kind under the same
// name is left alone.
TSimpleTextImage* TextChild(TMyWindowContainer& window, const char* name)
{
    TMyWindow* child = window.FindChildByName(name);
    return child && child->GetType() == kWidgetTextImage ? static_cast<TSimpleTextImage*>(child) : nullptr;
}

} // namespace

TMessageBoxWindow::TMessageBoxWindow(const std::string& fileName, TFlyWindowListener* listener,
                                     const std::string& captionKey, const std::string& messageKey, int32_t windowId)
    : TFlyWindow(listener, true, fileName)
{
    mId = windowId;
    mCaptionWidget = TextChild(*this, "caption");
    mMessageWidget = TextChild(*this, "mess");
    SetTexts(captionKey, messageKey);
}

void TMessageBoxWindow::SetTexts(const std::string& captionKey, const std::string& messageKey)
{
    if (mCaptionWidget)
        mCaptionWidget->SetTextKey(captionKey);
    if (mMessageWidget)
        mMessageWidget->SetTextKey(messageKey);
}

void TMessageBoxWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    mResult = buttonId;
    FlyOut();
}
