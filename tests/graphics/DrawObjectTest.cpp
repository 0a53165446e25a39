// DrawObject: defaults, the virtual scale path, positions and copies.
#include "graphics/DrawObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DrawObjectTest, FreshObjectDefaults)
{
    // This checks each constructor default in turn, so changing any default means changing this
    // test too.
    DrawObject o;
    EXPECT_TRUE(o.IsVisible());
    EXPECT_EQ(o.mAlpha, 1.0f);
    EXPECT_EQ(o.GetScaleX(), 1.0f);
    EXPECT_EQ(o.GetScaleY(), 1.0f);
    EXPECT_EQ(o.GetAngle(), 0.0f);
    EXPECT_EQ(o.GetX(), 0.0f);
    EXPECT_EQ(o.GetY(), 0.0f);
    EXPECT_TRUE(o.mName.empty());
    EXPECT_EQ(o.GetWidth(), 0);
    EXPECT_EQ(o.GetHeight(), 0);
    EXPECT_FALSE(o.IsFinished());
    EXPECT_EQ(o.mOffsetX, 0.0f);
    EXPECT_EQ(o.mTag, 0);
}

// Recorder counts the calls that reach its SetScaleXY override, then forwards them to the base so
// the scale values are still stored.
struct Recorder : DrawObject
{
    void SetScaleXY(float sx, float sy) override
    {
        ++calls;
        DrawObject::SetScaleXY(sx, sy);
    }
    int calls = 0;
};

TEST(DrawObjectTest, SetScaleReachesAnOverriddenSetScaleXY)
{
    Recorder r;
    DrawObject& base = r;
    // The call goes through a base reference: SetScale must reach the virtual SetScaleXY once,
    // with the same value for both axes.
    base.SetScale(2.0f);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.GetScaleX(), 2.0f);
    EXPECT_EQ(r.GetScaleY(), 2.0f);
}

TEST(DrawObjectTest, SetPositionAlsoMovesTheStartAndUpdateNeverEnds)
{
    DrawObject o;
    // The third argument 1 matches the "centred" cases of the hit test; the position is also
    // copied into the start fields.
    o.SetPosition(12.5f, -3.0f, 1);
    EXPECT_EQ(o.GetX(), 12.5f);
    EXPECT_EQ(o.GetY(), -3.0f);
    EXPECT_EQ(o.mStartX, 12.5f);
    EXPECT_EQ(o.mStartY, -3.0f);
    // A plain DrawObject's Update returns false on every step and never finishes, so 100
    // one-second steps stay unfinished.
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(o.Update(1.0f));
    EXPECT_FALSE(o.IsFinished());
}

TEST(DrawObjectTest, SettersAndGetters)
{
    DrawObject o;
    o.SetTag(7);
    o.SetVisible(false);
    o.SetAngle(float(M_PI));
    o.SetWidth(30);
    o.SetHeight(40);
    o.SetScaleXY(2.0f, 3.0f);
    EXPECT_EQ(o.mTag, 7);
    EXPECT_FALSE(o.IsVisible());
    EXPECT_EQ(o.GetAngle(), float(M_PI));
    EXPECT_EQ(o.GetWidth(), 30);
    EXPECT_EQ(o.GetHeight(), 40);
    EXPECT_EQ(o.GetScaleX(), 2.0f);
    EXPECT_EQ(o.GetScaleY(), 3.0f);
}

TEST(DrawObjectTest, ACopyHasItsOwnName)
{
    DrawObject a;
    a.mName = "sun";
    a.mX = 4.0f;
    // The copy takes the name and the position; renaming the copy afterwards leaves the original's
    // name as it was.
    DrawObject b(a);
    EXPECT_EQ(b.mName, "sun");
    EXPECT_EQ(b.mX, 4.0f);
    b.mName = "moon";
    EXPECT_EQ(a.mName, "sun");
}

} // namespace
