// The polygonal hit area: its rectangle from the points, the closing point,
// the even-odd test in whole numbers (truncating divisions decide points on
// slanted edges), skipped items, and nothing held while locked or hidden.
#include "support/kinds/KindsHarness.h"

#include "kinds/ShapeObject.h"

namespace {

const bool kShapeRows = AddDegenerateRows({
    {"a shape with no points", R"(<object type="shape" id="s0"/>)", "", nullptr},
    {"a shape of huge and broken points",
     R"(<object type="shape" id="s1" points="2000000000.-2000000000;-2000000000.2000000000;1.2.3;;.;x.y"/>)", "",
     nullptr},
    {"a shape that is one line", R"(<object type="shape" id="s2" points="5.5;5.5;5.5"/>)", "", nullptr},
});

struct ShapeCase
{
    const char* points;
    int x, y, w, h;
    size_t stored;
    std::vector<std::pair<int, int>> inside;
    std::vector<std::pair<int, int>> outside;
};

using ShapeKind = KindsTest;

TEST_F(ShapeKind, PointsMakeTheRectangleAndThePolygonDecides)
{
    const ShapeCase cases[] = {
        // A square, written with full stops and semicolons.
        {"0.0;100.0;100.100;0.100", 0, 0, 101, 101, 5, {{50, 50}, {0, 50}, {50, 100}, {1, 1}}, {{150, 50},
                                                                                              {100, 50},
                                                                                              {50, 0},
                                                                                              {-1, 50}}},
        // Concave: an L, whose notch is inside the rectangle.
        {"0.0;100.0;100.100;50.100;50.50;0.50", 0, 0, 101, 101, 7, {{25, 25}, {75, 75}, {75, 25}}, {{25, 75},
                                                                                                   {40, 90}}},
        // The quotient is truncated: (6, 2) lies above the edge from (0, 0)
        // to (10, 3) but 6 < 20 / 3 does not hold in whole numbers.
        {"0.0;10.3;0.3", 0, 0, 11, 4, 4, {{2, 2}, {1, 2}}, {{6, 2}, {9, 1}}},
        // An item joined by a comma is skipped: a triangle is left.
        {"0,0;100.0;100.100;0.100", 0, 0, 101, 101, 4, {{90, 50}, {99, 99}}, {{10, 50}, {50, 10}}},
        // Two points: the rectangle alone.
        {"20.30;40.50", 20, 30, 21, 21, 2, {{20, 30}, {40, 50}, {30, 40}}, {{41, 40}, {19, 40}}},
        // Away from the origin, already closed.
        {"200.100;300.100;250.180;200.100", 200, 100, 101, 81, 4, {{250, 120}}, {{205, 170}, {295, 170}}},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.points);
        auto* shape = MakeAs<TShapeObject>(std::string(R"(<object type="shape" id="s" points=")") + c.points + "\"/>");
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetKind(), 45);
        EXPECT_TRUE(shape->mDummy);
        EXPECT_EQ(int(shape->GetX()), c.x);
        EXPECT_EQ(int(shape->GetY()), c.y);
        EXPECT_EQ(shape->GetWidth(), c.w);
        EXPECT_EQ(shape->GetHeight(), c.h);
        EXPECT_EQ(shape->mPoints.size(), c.stored);
        for (const auto& [px, py] : c.inside)
            EXPECT_TRUE(shape->ContainsPoint(px, py)) << px << ", " << py;
        for (const auto& [px, py] : c.outside)
            EXPECT_FALSE(shape->ContainsPoint(px, py)) << px << ", " << py;
    }
}

TEST_F(ShapeKind, ALockedOrHiddenShapeHoldsNothing)
{
    auto* shape = MakeAs<TShapeObject>(R"(<object type="shape" id="s" points="0.0;100.0;100.100;0.100"/>)");
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(Press(*shape, 50, 50));
    shape->Lock();
    EXPECT_FALSE(shape->ContainsPoint(50, 50));
    EXPECT_FALSE(Press(*shape, 50, 50));
    shape->Unlock();
    shape->SetVisible(false);
    EXPECT_FALSE(shape->ContainsPoint(50, 50));
    EXPECT_FALSE(Press(*shape, 50, 50));
}

TEST_F(ShapeKind, InARoomTheShapeTakesPressesInsideItsPolygonOnly)
{
    TRoom& room = LoadRoom(R"(<object type="shape" id="notch" points="0.0;100.0;100.100;50.100;50.50;0.50"
        sound="tap"/>)");
    ShowRoom(room);
    EXPECT_TRUE(Press(room, 75, 75));
    EXPECT_FALSE(Press(room, 25, 75));
    EXPECT_EQ(mSounds.Played("tap"), 1) << JoinLines(mSounds.mCalls);
}

} // namespace
