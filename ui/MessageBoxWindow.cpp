/*
 * Builds a message box from the given ui file, looks up its "caption" and "mess" text children and
 * fills them by key. A click on any button stores that button's id in mResult and flies the box
 * out.
 */
#include "ui/MessageBoxWindow.h"

#include "ui/SimpleTextImage.h"

TMessageBoxWindow::TMessageBoxWindow(const std::string& fileName, TFlyWindowListener* listener,
                                     const std::string& captionKey, const std::string& messageKey, int32_t windowId)
    : TFlyWindow(listener, true, fileName)
{
    mId = windowId;
    mCaptionWidget = FindTextChild(*this, "caption");
    mMessageWidget = FindTextChild(*this, "mess");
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
