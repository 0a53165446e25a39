#include "content/BundledScreens.h"

#include "support/TestFolders.h"

#include "app/Termins.h"
#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "ui/ClassicWindow.h"
#include "ui/FlyWindow.h"
#include "ui/GameCursors.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The player list reads its rows with a holder that knows them.
class SelectUserFlyWindow : public TFlyWindow
{
public:
    // Loaded after construction, so the flight is set up here too.
    SelectUserFlyWindow() : TFlyWindow(nullptr, false, "")
    {
        LoadFromFile("ui/selectuser.xml");
        mFlightState = (mFlyInfo && mFlyInfo->mFlyTime > 0.0f) ? kFlyStarting : kFlyStaying;
    }
    void CreateInfoHolder() override
    {
        delete mHolder;
        mHolder = new TUIInfoHolderSelectUser();
    }
    void CreateControl(TUIBaseBox* info) override
    {
        if (info && info->mCreate && info->mType == kUITextSelected)
            TSimpleTextSelected::CreateFromInfo(static_cast<const TUITextSelected*>(info), this);
        else
            TFlyWindow::CreateControl(info);
    }
};

} // namespace

TClassicWindow* BuildScreen(const TContentScreen& screen)
{
    if (screen.file == "ui/selectuser.xml")
        return new SelectUserFlyWindow();
    if (screen.kind == "flywindow")
        return new TFlyWindow(nullptr, true, screen.file);
    return new TClassicWindow(screen.file, true);
}

void LoadBundledContent(const std::string& root)
{
    fs::copy(SourceDir() + "/assets", root + "/assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    TXmlDocument fonts;
    ASSERT_EQ(fonts.LoadFile("assets/fonts.xml"), tinyxml2::XML_SUCCESS);
    TFontRegistry::Instance()->Load(fonts.RootElement());
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    ASSERT_TRUE(TUIInfoHolder::Global().LoadFile("ui/interface.xml"));
}

void ReleaseBundledContent()
{
    TMyWindowManager::Destroy();
    TGameCursors::Destroy();
    TFontRegistry::Destroy();
    TTermins::Destroy();
    TUIInfoHolder::Global().Clear();
}
