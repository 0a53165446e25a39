// A screen file ("ui/*.xml"): read into a window that builds every control it
// describes, then as a dialog that flies; both are updated, drawn and pointed at.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "ui/ClassicWindow.h"
#include "ui/FlyWindow.h"

namespace {

void Exercise(TClassicWindow& window)
{
    TMouseEvent event;
    for (int i = 0; i < 4; ++i)
    {
        window.Update(0.1f);
        window.Draw();
    }
    // Every control gets a move, a press, a drag and a release at its corner.
    for (size_t i = 0; i < window.mChildren.size(); ++i)
    {
        TMyWindow* child = window.mChildren[i];
        event.mX = 1;
        event.mY = 1;
        child->OnMouseMove(event);
        child->OnMouseDown(event);
        child->OnMouseDrag(event);
        child->OnMouseUp(event);
        child->OnKeyDown(TKeyEvent{'a', 0});
        child->OnTextInput('b');
    }
    window.Update(0.1f);
    window.Draw();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("textures");
        FuzzCopyAsset("fonts");
        FuzzCopyAsset("fonts.xml");
        TXmlDocument fonts;
        if (fonts.LoadFile("assets/fonts.xml") == tinyxml2::XML_SUCCESS)
            TFontRegistry::Instance()->Load(fonts.RootElement());
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/ui/screen.xml", data, size);
    {
        TClassicWindow window("ui/screen.xml", true);
        Exercise(window);
    }
    {
        TFlyWindow dialog(nullptr, true, "ui/screen.xml");
        Exercise(dialog);
        dialog.CloseWithResult(1);
        for (int i = 0; i < 3; ++i)
            dialog.Update(1.0f);
    }
    return 0;
}
