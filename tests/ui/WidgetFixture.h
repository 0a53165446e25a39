#pragma once
// A temporary asset folder with the software renderer, for the widget tests:
// pictures made on the spot, the bundled content copied in, and the
// singletons the widgets reach (fonts, texts, cursors, window manager) torn
// down after each test.
#include "graphics/GraphicsFixture.h"

#include "app/Termins.h"
#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "ui/GameCursors.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"

#include <filesystem>
#include <string>
#include <vector>

class WidgetTest : public GraphicsTest
{
protected:
    void TearDown() override
    {
        TMyWindowManager::Destroy();
        TGameCursors::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        TUIInfoHolder::Global().Clear();
        GraphicsTest::TearDown();
    }

    // A vertical strip of frames w x h, each filled with its colour.
    void WriteStrip(const std::string& relative, int w, int h, const std::vector<Uint32>& colours)
    {
        SDL_Surface* s = MakePicture(w, h * int(colours.size()), [&](int, int y) { return colours[size_t(y / h)]; });
        SavePicture(s, relative);
        SDL_FreeSurface(s);
    }
    void WritePicture(const std::string& relative, int w, int h, Uint32 colour = 0xFF808080)
    {
        WriteStrip(relative, w, h, {colour});
    }

    // The bundled fonts, texts, ui files and gui pictures.
    void CopyBundledContent()
    {
        namespace fs = std::filesystem;
        for (const char* folder : {"fonts", "ui", "textures/gui", "textures/menu"})
        {
            fs::create_directories(mRoot + "/assets/" + folder);
            fs::copy(SourceDir() + "/assets/" + folder, mRoot + "/assets/" + folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        CopyAsset("fonts.xml");
        CopyAsset("termins.xml");
        TXmlDocument fonts;
        ASSERT_EQ(fonts.LoadFile("assets/fonts.xml"), tinyxml2::XML_SUCCESS);
        TFontRegistry::Instance()->Load(fonts.RootElement());
        ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    }
};
