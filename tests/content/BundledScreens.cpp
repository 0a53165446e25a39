/*
 * Sets up the bundled game content for tests, tears it down again, and builds each names-table
 * screen as the window object that shows it. LoadBundledContent copies the assets under a root and
 * loads fonts, texts and shared styles by relative paths. ReleaseBundledContent destroys the
 * singletons they fill and clears the shared styles.
 */
#include "content/BundledScreens.h"

#include "support/TestFolders.h"

#include "app/Termins.h"
#include "app/Xml.h"
#include "game/UserWindows.h"
#include "graphics/FontRegistry.h"
#include "ui/ClassicWindow.h"
#include "ui/FlyWindow.h"
#include "ui/GameCursors.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// The player-list file is checked before kind, so it gets its own class whatever kind the table
// gives it. Any other kind than "flywindow" becomes a classic window.
TClassicWindow* BuildScreen(const TContentScreen& screen)
{
    // The player list is its own screen class: its rows need its holder.
    if (screen.file == "ui/selectuser.xml")
        return new TSelectUserWindow(nullptr);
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
