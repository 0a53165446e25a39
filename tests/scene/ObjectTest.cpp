// The scene object base: placement by draw type, pivot and owner offset,
// picture size, frame animation, the tree operations, drawing order and the
// clip rectangle under a render scale.
#include "graphics/GraphicsFixture.h"

#include "graphics/StaticImage.h"
#include "scene/Effector.h"
#include "scene/Object.h"
#include "scene/ObjectSpace.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opaque colours in the same packed form as PixelAt's results, so a pixel read back can be
// compared with the colour a picture was filled with.
constexpr Uint32 kBlack = 0xFF000000u;
constexpr Uint32 kRed = 0xFFFF0000u;
constexpr Uint32 kBlue = 0xFF0000FFu;

// Test double for an owner space: the name, parent and draw offset are fixed at construction, and
// every sound asked of it is recorded in mPlayed so a test can tell which space in a chain was
// asked to play.
class FakeSpace : public TObjectSpace
{
public:
    FakeSpace(std::string name, TObjectSpace* parent, float ox = 0, float oy = 0)
        : mSpaceName(std::move(name)), mParent(parent), mOx(ox), mOy(oy)
    {
    }
    const std::string& GetSpaceName() const override { return mSpaceName; }
    TObjectSpace* GetParentSpace() const override { return mParent; }
    float GetDrawOffsetX() const override { return mOx; }
    float GetDrawOffsetY() const override { return mOy; }
    int GetKind() const override { return 1; }
    // Only records the name; the activation test checks that the root space's list gets the sound
    // and the inner space's list stays empty.
    void PlaySpaceSound(const std::string& name) override { mPlayed.push_back(name); }

    std::string mSpaceName;
    TObjectSpace* mParent = nullptr;
    float mOx = 0;
    float mOy = 0;
    std::vector<std::string> mPlayed;
};

// Returns a heap object for the tree tests to hand to AddChild; the only one freed by hand is b1,
// after RemoveChild has taken it out of the tree.
TObject* Named(const std::string& name)
{
    TObject* o = new TObject();
    o->mName = name;
    return o;
}

class SceneObjectTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so the 64 x 32 size is in place from the start; the clip
        // test later scans exactly this area.
        mWidth = 64;
        mHeight = 32;
        GraphicsTest::SetUp();
    }

    // A solid picture of the given size under assets/textures/.
    void Picture(const std::string& name, int w, int h, Uint32 colour)
    {
        // The lambda ignores the coordinates and gives one colour for each pixel; the surface is
        // freed once it has been written to disk.
        SDL_Surface* s = MakePicture(w, h, [colour](int, int) { return colour; });
        SavePicture(s, "assets/textures/" + name + ".png");
        SDL_FreeSurface(s);
    }
};

TEST_F(SceneObjectTest, TopLeftCornerByDrawTypeScalePivotAndOwnerOffset)
{
    Picture("wide", 100, 40, kRed);
    FakeSpace room("room1", nullptr, 7, 3);
    struct Case
    {
        int drawType;
        float scale;
        int tcx, tcy;
        bool owner;
        float x, y;
    };
    // Anchor (200, 100), picture 100 x 40, object's own width 60 (read as "w").
    const Case cases[] = {
        {0, 1, 0, 0, false, 200, 100},
        {1, 2, 0, 0, false, 100, 60},      // centre: 100 points left at scale 2
        {4, 1, 0, 0, false, 150, 60},      // bottom centre
        {2, 2, 0, 0, false, 140, 20},      // x + W - W*s with the object's own W
        {5, 2, 10, 4, true, 200, 100},     // as stored: no pivot, no owner offset
        {0, 1, 10, 0, false, 210, 100},    // the pivot shifts the corner
        {0, 1, 0, 0, true, 207, 103},      // the owner space's offset
        {1, 1, 10, 0, true, 167, 83},
    };
    // Each case builds a fresh object, so no position or offset carries over; SCOPED_TRACE labels
    // any failure with the draw type and scale. Worked example for the last case: centring takes
    // half the 100 x 40 picture off the anchor (200 - 50, 100 - 20), the pivot adds 10 to x and
    // the owner offset adds (7, 3), giving (167, 83).
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "draw type " << c.drawType << " scale " << c.scale);
        TObject o;
        o.mImageName = "textures/wide";
        o.mW = 60;
        o.LoadTextures();
        o.mDrawType = c.drawType;
        o.mScaleX = o.mScaleY = c.scale;
        // The pivot is set before the anchor, and the anchor is written straight to
        // mStartX/mStartY, so the cases test only GetX/GetY's arithmetic.
        o.SetOffset(c.tcx, c.tcy);
        o.mOwnerSpace = c.owner ? &room : nullptr;
        o.mStartX = 200;
        o.mStartY = 100;
        EXPECT_FLOAT_EQ(o.GetX(), c.x);
        EXPECT_FLOAT_EQ(o.GetY(), c.y);
    }
}

TEST_F(SceneObjectTest, SizeComesFromThePictureOnlyWhenZero)
{
    Picture("wide", 100, 40, kRed);
    TObject zero;
    zero.mImageName = "textures/wide";
    zero.LoadTextures();
    EXPECT_EQ(zero.GetWidth(), 100);
    EXPECT_EQ(zero.GetHeight(), 40);

    TObject given;
    given.mImageName = "textures/wide";
    given.mW = 30.75f;
    given.LoadTextures();
    // Only a zero width is filled from the picture; a given width is cut to an int, so 30.75 reads
    // back as 30. The height was zero and comes from the picture.
    EXPECT_EQ(given.GetWidth(), 30); // truncated, and not the picture's 100
    EXPECT_EQ(given.GetHeight(), 40);

    // A missing picture leaves the size as read and draws nothing.
    TObject missing;
    missing.mImageName = "textures/nothere";
    missing.LoadTextures();
    EXPECT_EQ(missing.GetWidth(), 0);
    // The image object exists even when its file is missing; only its texture is null, which is
    // why nothing is drawn.
    ASSERT_NE(missing.mImage, nullptr);
    EXPECT_EQ(missing.mImage->GetTexture(), nullptr);
}

TEST_F(SceneObjectTest, FrameAnimationLoopsOrStopsOneFramePerUpdate)
{
    struct Case
    {
        int mode;
        float delay;
        float dt;
        int updates;
        int frame;
    };
    // Traces: looping with three frames goes 0, 1, 2, 0 over three updates; "noloop" reaches frame
    // 2 and holds it for the remaining updates; a one-second step against a 0.1 s delay still
    // moves only from 0 to 1.
    const Case cases[] = {
        {2, 0.1f, 0.1f, 10, 2}, // "noloop" stays on the last of three frames
        {1, 0.1f, 0.1f, 3, 0},  // "loop" comes back to 0
        {1, 0.0f, 0.0f, 2, 2},  // delay 0: one frame per update
        {1, 0.1f, 1.0f, 1, 1},  // a long step still advances only one frame
        {0, 0.1f, 0.1f, 5, 0},  // still
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " updates " << c.updates);
        TObject o;
        o.mAnimMode = c.mode;
        o.mFrameDelay = c.delay;
        o.mFrames = {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 30, 10}};
        for (int i = 0; i < c.updates; ++i)
            o.Update(c.dt);
        EXPECT_EQ(o.mFrameIndex, c.frame);
    }
}

TEST_F(SceneObjectTest, FrameRectangleBecomesThePictureSource)
{
    Picture("strip", 30, 10, kRed);
    TObject o;
    o.mImageName = "textures/strip";
    o.mAnimMode = 1;
    o.mFrameIndex = 1;
    o.mFrames = {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 30, 10}};
    // The frame list and index are set before LoadTextures, which sizes the object from frame 1's
    // rectangle (x 10 to 20) instead of the 30-wide strip.
    o.LoadTextures();
    // Without "w" and "h" the object is one frame's size, not the strip's.
    EXPECT_EQ(o.GetWidth(), 10);
    EXPECT_EQ(o.GetHeight(), 10);
    EXPECT_FLOAT_EQ(o.mImage->mParams.mSrcX, 10);
    EXPECT_FLOAT_EQ(o.mImage->mParams.mSrcW, 10);
    EXPECT_TRUE(o.mImage->mParams.mFlags & kDrawSourceRect);
}

TEST_F(SceneObjectTest, MoveByMovesAnchorPictureAndSubtreeOnce)
{
    Picture("wide", 100, 40, kRed);
    TObject parent;
    parent.mImageName = "textures/wide";
    parent.mStartX = 10;
    parent.mStartY = 20;
    TObject* child = Named("child");
    child->mStartX = 50;
    child->mStartY = 60;
    TObject* grandchild = Named("grandchild");
    grandchild->mStartX = 1;
    grandchild->mStartY = 2;
    child->AddChild(grandchild);
    parent.AddChild(child);
    // Textures are loaded after the tree is built, so the parent's image exists for MoveBy to move
    // as well.
    parent.LoadTextures();

    // From (10, 20) by (5, -3): the parent goes to (15, 17), the child from (50, 60) to (55, 57),
    // and the grandchild from (1, 2) to (6, -1). Each is shifted once, not once for every
    // ancestor.
    parent.MoveBy(5, -3);
    EXPECT_FLOAT_EQ(parent.mStartX, 15);
    EXPECT_FLOAT_EQ(parent.mStartY, 17);
    EXPECT_EQ(parent.mDesignX, 15);
    EXPECT_EQ(parent.mDesignY, 17);
    EXPECT_FLOAT_EQ(parent.mImage->mX, 15);
    EXPECT_FLOAT_EQ(parent.mImage->mY, 17);
    EXPECT_FLOAT_EQ(child->mStartX, 55);
    EXPECT_FLOAT_EQ(child->mStartY, 57);
    EXPECT_FLOAT_EQ(grandchild->mStartX, 6);
    EXPECT_FLOAT_EQ(grandchild->mStartY, -1);
}

TEST_F(SceneObjectTest, SetPositionMovesEachChildByTheParentsChange)
{
    // An effector sets the position every frame: a child whose corner is not
    // its anchor (centred, pivoted) must follow the parent, not drift.
    struct Case
    {
        const char* what;
        int drawType;
        int tcx, tcy;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0},
        {"centred", 1, 0, 0},
        {"pivoted", 0, 10, 4},
        {"bottom centred and pivoted", 4, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TObject parent;
        parent.mStartX = 10;
        parent.mStartY = 20;
        TObject* child = Named("child");
        child->mDrawType = c.drawType;
        child->mW = 20;
        child->mH = 10;
        child->SetOffset(c.tcx, c.tcy);
        child->mStartX = 50;
        child->mStartY = 60;
        parent.AddChild(child);
        // Each call moves the parent by (5, -3) from where it is now. The child has to gain
        // exactly that much each frame, so after frame 3 it sits at 50 + 15 = 65 whatever its draw
        // type or pivot.
        for (int frame = 1; frame <= 3; ++frame)
        {
            parent.SetPosition(parent.mStartX + 5, parent.mStartY - 3, 1);
            EXPECT_FLOAT_EQ(child->mStartX, 50.0f + 5.0f * float(frame)) << "frame " << frame;
            EXPECT_FLOAT_EQ(child->mStartY, 60.0f - 3.0f * float(frame)) << "frame " << frame;
        }
        // Without move-children the child stays.
        parent.SetPosition(0, 0, 0);
        EXPECT_FLOAT_EQ(child->mStartX, 65.0f);
    }
}

TEST_F(SceneObjectTest, PivotLiesOnTheReadPointAfterTheFirstShow)
{
    Picture("wide", 100, 40, kRed);
    TObject o;
    o.mImageName = "textures/wide";
    o.mStartX = 20;
    o.mStartY = 5;
    o.SetOffset(10, 0);
    o.LoadTextures();
    Clear(0, 0, 0);
    o.Draw(1.0f);
    // Before the show: the picture's corner on the anchor, the rectangle 10 to the right.
    EXPECT_FLOAT_EQ(o.GetX(), 30);
    EXPECT_EQ(PixelAt(20, 10), kRed);
    EXPECT_EQ(PixelAt(19, 10), kBlack);

    // OnAfterShow takes the pivot off the anchor (20 - 10 = 10). SyncImage then passes the new
    // anchor to the image before the next draw, and the picture starts at pixel 10.
    o.OnAfterShow();
    EXPECT_FLOAT_EQ(o.mStartX, 10);
    o.SyncImage();
    Clear(0, 0, 0);
    o.Draw(1.0f);
    // The texel 10 now lies on the point read as x (20).
    EXPECT_EQ(PixelAt(10, 10), kRed);
    EXPECT_EQ(PixelAt(9, 10), kBlack);
}

TEST_F(SceneObjectTest, ChildrenDrawOverOrUnderThePicture)
{
    Picture("red", 20, 20, kRed);
    Picture("blue", 20, 20, kBlue);
    for (bool childrenFirst : {false, true})
    {
        TObject parent;
        parent.mImageName = "textures/red";
        parent.mDrawChildrenFirst = childrenFirst;
        TObject* child = Named("c");
        child->mImageName = "textures/blue";
        child->mStartX = 10;
        parent.AddChild(child);
        parent.LoadTextures();
        Clear(0, 0, 0);
        parent.Draw(1.0f);
        EXPECT_EQ(PixelAt(15, 5), childrenFirst ? kRed : kBlue) << childrenFirst;
        EXPECT_EQ(PixelAt(25, 5), kBlue);
        // An invisible object draws neither itself nor its children.
        parent.SetVisible(false);
        Clear(0, 0, 0);
        parent.Draw(1.0f);
        EXPECT_EQ(PixelAt(25, 5), kBlack);
    }
}

TEST_F(SceneObjectTest, ClipRectangleIsInDesignPointsUnderRenderScaleTwo)
{
    Picture("red", 20, 10, kRed);
    // The global scale and the renderer scale are both set to 2, so the clip in design points is
    // turned into pixels. The global is put back to 1 at the end so later tests draw unscaled.
    scalex = scaley = 2.0f;
    SDL_RenderSetScale(mRenderer, 2.0f, 2.0f);
    TObject o;
    o.mImageName = "textures/red";
    o.mStartX = 1;
    o.mStartY = 1;
    // Read as x, y, width, height in points: x from 3 to 8 and y from 2 to 6, which at scale 2 is
    // pixels 6 to 15 and 4 to 11 inclusive. The picture at (1, 1), 20 x 10, covers the whole clip,
    // so the lit area is the clip itself.
    o.mClipRect = {3, 2, 5, 4};
    o.LoadTextures();
    Clear(0, 0, 0);
    o.Draw(1.0f);
    SDL_RenderPresent(mRenderer);
    // Clip (3, 2, 5, 4) points is pixels (6, 4) to (15, 11).
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            if (PixelAt(x, y) != kBlack)
            {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 6);
    EXPECT_EQ(minY, 4);
    EXPECT_EQ(maxX, 15);
    EXPECT_EQ(maxY, 11);
    // Drawing must turn the renderer's clip off again, or every later draw would be cut to this
    // rectangle.
    EXPECT_FALSE(SDL_RenderIsClipEnabled(mRenderer));
    scalex = scaley = 1.0f;
}

TEST_F(SceneObjectTest, TreeQueries)
{
    TObject root;
    TObject* a = Named("a");
    TObject* a1 = Named("x");
    TObject* b = Named("b");
    TObject* b1 = Named("x");
    a->AddChild(a1);
    b->AddChild(b1);
    root.AddChild(a);
    root.AddChild(b);
    // a1 is already under a, so adding it to root again is refused and root keeps two direct
    // children.
    root.AddChild(a1); // already a descendant: not added twice
    EXPECT_EQ(root.mChildren.size(), 2u);

    // Depth first: a's subtree is searched before b.
    EXPECT_EQ(root.FindChildByName("x"), a1);
    EXPECT_EQ(root.FindChildByName("b"), b);
    EXPECT_EQ(root.FindChildByName("X"), nullptr);
    EXPECT_EQ(root.FindParentOf(b1), b);
    EXPECT_EQ(root.FindParentOf(&root), nullptr);
    EXPECT_TRUE(root.HasDescendant(b1));

    // Two objects of the subtree naming one effector both get it.
    TEffector effector;
    effector.mName = "wave";
    a1->mEffectorName = "wave";
    b1->mEffectorName = "wave";
    root.mEffectorName = "other";
    // Called on the root, the effector is given to every object in the subtree whose effector name
    // matches it, at any depth; root itself names "other" and a names nothing, so neither gets it.
    root.AttachEffector(&effector);
    EXPECT_EQ(a1->mEffector, &effector);
    EXPECT_EQ(b1->mEffector, &effector);
    EXPECT_EQ(a->mEffector, nullptr);

    EXPECT_TRUE(root.RemoveChild(b1));
    EXPECT_FALSE(root.HasDescendant(b1));
    // Removing b1 a second time reports false because it is no longer in the tree.
    EXPECT_FALSE(root.RemoveChild(b1));
    delete b1;
}

TEST_F(SceneObjectTest, FullNameFollowsTheOwnerSpaces)
{
    FakeSpace room("room1", nullptr);
    FakeSpace pocket("p1", &room);
    TObject key;
    key.mName = "key";
    EXPECT_EQ(key.GetFullName(), "key");
    EXPECT_EQ(key.GetRootSpace(), nullptr);
    key.mOwnerSpace = &pocket;
    // The full name joins the space names from the root down to the object with dots; with no
    // owner space it is the bare name.
    EXPECT_EQ(key.GetFullName(), "room1.p1.key");
    EXPECT_EQ(key.GetRootSpace(), &room);

    // Activation sounds play through the root space.
    key.mActivationSounds = {"hum"};
    key.ActivateDefault();
    EXPECT_TRUE(key.IsActive());
    EXPECT_EQ(room.mPlayed, std::vector<std::string>{"hum"});
    EXPECT_TRUE(pocket.mPlayed.empty());
    key.DeactivateDefault();
    EXPECT_FALSE(key.IsActive());
}

TEST_F(SceneObjectTest, SmallOperations)
{
    TObject o;
    // Values outside 0 to 1 are ignored, so the 0.5 from the first call survives the two calls
    // after it.
    o.SetAlpha(0.5f);
    o.SetAlpha(1.5f);
    o.SetAlpha(-0.1f);
    EXPECT_FLOAT_EQ(o.mAlpha, 0.5f);

    o.SetHintMode("show_hint");
    o.SetHintMode("loud");
    EXPECT_EQ(o.mHintMode, 2);
    o.SetHintMode("default");
    EXPECT_EQ(o.mHintMode, 0);

    o.mW = 40;
    o.mH = 20;
    o.mScaleX = 2;
    o.mStartX = 10;
    o.mStartY = 10;
    // Worked example: the width 40 at scale 2 is 80, so x moves by half, 10 + 40 = 50, and y by
    // half the unscaled height, 10 + 10 = 20. The second call changes nothing because the draw
    // type is already 1.
    o.AnchorAtCenter();
    EXPECT_EQ(o.mDrawType, 1);
    EXPECT_FLOAT_EQ(o.mStartX, 50);
    EXPECT_FLOAT_EQ(o.mStartY, 20);
    o.AnchorAtCenter();
    EXPECT_FLOAT_EQ(o.mStartX, 50);
    EXPECT_EQ(o.GetCenterX(), 50);

    o.mClickStage = 3;
    o.mToolStage = 1;
    o.SetVisible(false);
    // Reset makes the object visible again and puts both stage counters back to -1.
    o.Reset();
    EXPECT_TRUE(o.mVisible);
    EXPECT_EQ(o.mClickStage, -1);
    EXPECT_EQ(o.mToolStage, -1);

    EXPECT_FALSE(o.IsMoveable());
    o.mEffectorName = "e";
    EXPECT_TRUE(o.IsMoveable());
    TObject plain;
    EXPECT_TRUE(plain.IsDecoration());
    TObject takesTools;
    takesTools.mToolRecords.push_back(std::make_unique<TToolRecord>());
    EXPECT_FALSE(takesTools.IsDecoration()) << "an object with \"tools\" records is no decoration";
    plain.mTargets[TObject::kTargetPocket] = "p";
    EXPECT_FALSE(plain.IsDecoration());
    // Without a hint store no XO hint ever runs.
    plain.mCanRunXoEffect = true;
    EXPECT_FALSE(plain.CanRunXoEffect());
    EXPECT_EQ(plain.GetDeepestHit(), &plain);
}

} // namespace
