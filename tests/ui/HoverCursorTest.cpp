// The cursor each kind of widget asks for by name while the pointer is over
// it, and the default it gives back when the pointer goes.
#include "tests/ui/WidgetFixture.h"

#include "ui/BaseSlider.h"
#include "ui/GameCursor.h"
#include "ui/MyButton.h"
#include "ui/MyEditWindow.h"
#include "ui/SimpleTextImage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class HoverCursorTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        std::filesystem::copy(SourceDir() + "/assets/cursors", mRoot + "/assets/cursors");
        CopyAsset("cursors.xml");
        TGameCursors::Instance()->Load("cursors.xml");
    }
    static std::string Current()
    {
        const TGameCursor* cursor = TGameCursors::Instance()->GetCurrent();
        return cursor ? cursor->mName : "(none)";
    }
};

TMouseEvent PointerAtX(int32_t x)
{
    TMouseEvent e;
    e.mX = e.mScreenX = x;
    e.mY = e.mScreenY = 10;
    return e;
}

TEST_F(HoverCursorTest, EachWidgetNamesItsCursorAndLeavingGivesTheDefaultBack)
{
    ASSERT_NE(TGameCursors::Instance()->GetCurrent(), nullptr);
    TMyButton button(nullptr);
    TMyEditWindow edit(nullptr);
    TSimpleTextImage link;
    link.mHandCursor = true;
    TSimpleTextImage label;
    // A slider 200 wide, inset 10, whose 20-wide thumb stands at 90..109.
    WritePicture("assets/thumb.png", 20, 20);
    TBaseSlider slider(nullptr);
    slider.SetBounds(0, 0, 200, 20);
    slider.mTrackInset = 10;
    slider.mThumb.SetImage("thumb");
    slider.mValue = 0.5f;

    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* cursor;
    };
    const Case cases[] = {
        {"button entered", [&] { button.OnMouseEnter(); }, "handspot"},
        {"button left", [&] { button.OnMouseLeave(); }, "default"},
        {"edit entered", [&] { edit.OnMouseEnter(); }, "text"},
        {"edit left", [&] { edit.OnMouseLeave(); }, "default"},
        {"linked text entered", [&] { link.OnMouseEnter(); }, "handspot"},
        {"linked text left", [&] { link.OnMouseLeave(); }, "default"},
        // Without its hand flag a text leaves the cursor alone.
        {"plain text entered", [&] { label.OnMouseEnter(); }, "hand"},
        {"plain text left", [&] { label.OnMouseLeave(); }, "hand"},
        {"slider thumb", [&] { slider.OnMouseMove(PointerAtX(100)); }, "drag"},
        {"slider thumb's first column", [&] { slider.OnMouseMove(PointerAtX(90)); }, "drag"},
        {"slider track", [&] { slider.OnMouseMove(PointerAtX(110)); }, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A cursor none of them names, so each change shows.
        TGameCursors::Instance()->SelectCursor("hand");
        ASSERT_EQ(Current(), "hand");
        c.act();
        EXPECT_EQ(Current(), c.cursor);
    }
}

} // namespace
