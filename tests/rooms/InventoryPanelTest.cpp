// The inventory queries and the catcher masks. No panel, catcher, ghost or
// infrared kind exists in this game: a fake panel, a fake tool of tool kind 3
// and fake kinds 22 and 23 stand in for them.
#include "PocketDoubles.h"

#include "rooms/InventoryPanel.h"
#include "ui/GameCursors.h"

#include <gtest/gtest.h>

namespace {

class FakeCatcherTool : public TTool
{
public:
    explicit FakeCatcherTool(int kind = 3) : mFakeKind(kind)
    {
        mFlyImageNames = {"lens"};
        mFlyImages.resize(1);
        mFlyImages[0].mParams.mSrcW = 40.0f;
        mFlyImages[0].mParams.mSrcH = 20.0f;
    }
    int32_t GetKind() const override { return mFakeKind; }
    int mFakeKind = 3;
};

// Kind 22 or 23, counting its updates and recording its mask.
class FakeMaskedKind : public TObject, public TCatcherMasked
{
public:
    explicit FakeMaskedKind(int kind) : mFakeKind(kind) {}
    TObjectKind GetKind() const override { return mFakeKind; }
    bool Update(float dt) override
    {
        ++mUpdates;
        return TObject::Update(dt);
    }
    void SetCatcherMask(int x, int y, StaticImage* shape) override
    {
        mMask = std::to_string(x) + "," + std::to_string(y) + (shape ? " shape" : " none");
    }
    void ClearCatcherMask() override { mMask = "cleared"; }
    void Draw(float) override { ++mDraws; }
    int mFakeKind = 22;
    int mUpdates = 0;
    int mDraws = 0;
    std::string mMask;
};

TEST(IntersectRectF, TouchingAndApart)
{
    const TRectF a{0, 0, 10, 10};
    const TRectF overlap = IntersectRectF(a, TRectF{5, 6, 10, 10});
    EXPECT_EQ(std::vector<float>({overlap.x, overlap.y, overlap.w, overlap.h}), std::vector<float>({5, 6, 5, 4}));
    const TRectF edge = IntersectRectF(a, TRectF{10, 2, 5, 5});
    EXPECT_EQ(std::vector<float>({edge.x, edge.y, edge.w, edge.h}), std::vector<float>({10, 2, 0, 5}))
        << "touching gives a zero width, not all zero";
    const TRectF apart = IntersectRectF(a, TRectF{11, 20, 5, 5});
    EXPECT_EQ(std::vector<float>({apart.x, apart.y, apart.w, apart.h}), std::vector<float>({0, 0, 0, 0}));
    // The overlap rule of the catcher: touching is not overlapping.
    EXPECT_TRUE(OverlapsShape(a, TRectF{9, 9, 5, 5}));
    EXPECT_FALSE(OverlapsShape(a, TRectF{10, 0, 5, 5}));
    EXPECT_FALSE(OverlapsShape(a, TRectF{0, -5, 5, 5}));
}

class InventoryPanelByFakePanel : public RoomTest
{
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        for (int i = 0; i < 6; ++i)
        {
            auto tool = std::make_unique<TTool>();
            tool->mId = "t" + std::to_string(i);
            // t1 and t3 are special: they sit in the second row.
            tool->mSpecial = i == 1 || i == 3;
            mHeld.push_back(tool.get());
            mOwned.push_back(std::move(tool));
        }
        mPanel.mTools = &mHeld;
        mPanel.mFirstRow.resize(2);
        mPanel.mSecondRow.resize(3);
        mPanel.mVisibleCount = 2;
    }
    void TearDown() override
    {
        gInventoryPanel = nullptr;
        RoomTest::TearDown();
    }
    std::vector<std::string> FirstRow() const
    {
        std::vector<std::string> ids;
        for (const TInventorySlot& slot : mPanel.mFirstRow)
            ids.push_back(slot.mTool ? slot.mTool->mId : "-");
        return ids;
    }
    std::vector<std::unique_ptr<TTool>> mOwned;
    std::vector<TTool*> mHeld;
    TInventoryPanel mPanel;
};

TEST_F(InventoryPanelByFakePanel, RefillAndShowToolSlot)
{
    // Ordinary tools: t0 t2 t4 t5.
    mPanel.Refill(true);
    EXPECT_EQ(FirstRow(), (std::vector<std::string>{"t4", "t5"}));
    EXPECT_EQ(mPanel.mFirstIndex, 2);
    EXPECT_EQ(mPanel.mSecondRow[0].mTool, mHeld[1]);
    EXPECT_EQ(mPanel.mSecondRow[1].mTool, mHeld[3]);
    EXPECT_EQ(mPanel.mSecondRow[2].mTool, nullptr);
    EXPECT_TRUE(mPanel.mRefreshed);
    EXPECT_EQ(mPanel.ShowToolSlot(mHeld[5]), 1) << "already shown";
    // t2 is ordinary tool 1, before the window: it scrolls into the first slot.
    EXPECT_EQ(mPanel.ShowToolSlot(mHeld[2]), 0);
    EXPECT_EQ(FirstRow(), (std::vector<std::string>{"t2", "t4"}));
    // t5 is ordinary tool 3 (held tool 5): after the window, into the last slot.
    EXPECT_EQ(mPanel.ShowToolSlot(mHeld[5]), 1);
    EXPECT_EQ(FirstRow(), (std::vector<std::string>{"t4", "t5"}));
    EXPECT_EQ(mPanel.ShowToolSlot(mHeld[0]), 0);
    EXPECT_EQ(FirstRow(), (std::vector<std::string>{"t0", "t2"}));
    // A special tool answers its second-row slot and scrolls nothing.
    EXPECT_EQ(mPanel.ShowToolSlot(mHeld[3]), 1);
    EXPECT_EQ(FirstRow(), (std::vector<std::string>{"t0", "t2"}));
    TTool stranger;
    EXPECT_EQ(mPanel.ShowToolSlot(&stranger), -1);
}

TEST_F(InventoryPanelByFakePanel, ASlotPulsesForAToolOfKindOne)
{
    FakeCatcherTool plain(1);
    FakeCatcherTool catcher(3);
    TInventorySlot slot;
    slot.SetTool(&plain);
    EXPECT_EQ(slot.mPulse.mRepeat, -1);
    EXPECT_FLOAT_EQ(slot.mPulse.mC, 1.1f);
    slot.SetTool(&catcher);
    EXPECT_FLOAT_EQ(slot.mPulse.mB, 1.0f);
    EXPECT_FLOAT_EQ(slot.mPulse.mC, 1.0f);
    slot.SetTool(nullptr);
    EXPECT_FLOAT_EQ(slot.mPulse.mC, 1.0f);
}

TEST_F(InventoryPanelByFakePanel, GhostsAndInfraredShowOnlyUnderTheCatcher)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/></room>)");
    auto* ghost = new FakeMaskedKind(22);
    ghost->SetPosition(100.0f, 100.0f);
    ghost->mW = 20.0f;
    ghost->mH = 20.0f;
    auto* infrared = new FakeMaskedKind(23);
    infrared->SetPosition(300.0f, 100.0f);
    infrared->mW = 20.0f;
    infrared->mH = 20.0f;
    room.mObjects.push_back(ghost);
    room.mObjects.push_back(infrared);
    FakeCatcherTool catcher;
    mHeld.push_back(&catcher);
    mPanel.Refill(true);
    gInventoryPanel = &mPanel;
    TInventorySlot* slot = mPanel.FirstCatcherSlot();
    ASSERT_NE(slot, nullptr);

    // No tool held: both masks cleared, nothing updated.
    room.Update(0.1f);
    EXPECT_EQ(ghost->mMask, "cleared");
    EXPECT_EQ(infrared->mMask, "cleared");
    EXPECT_EQ(ghost->mUpdates + infrared->mUpdates, 0);

    // The catcher (40 x 20, centred) dragged over the ghost.
    room.mHeldTool = &catcher;
    slot->mDragX = 105;
    slot->mDragY = 105;
    room.Update(0.1f);
    EXPECT_EQ(ghost->mMask, "15,5 shape");
    EXPECT_EQ(ghost->mUpdates, 1);
    EXPECT_TRUE(ghost->mUnderCatcher);
    EXPECT_EQ(infrared->mUpdates, 0);

    // Over the infrared object: only while its slot drags.
    slot->mDragX = 300;
    slot->mDragY = 100;
    room.Update(0.1f);
    EXPECT_EQ(infrared->mMask, "cleared");
    EXPECT_FALSE(ghost->mUnderCatcher);
    slot->mDragging = true;
    room.Update(0.1f);
    EXPECT_EQ(infrared->mMask, "20,10 shape");
    EXPECT_EQ(infrared->mUpdates, 1);
    EXPECT_FLOAT_EQ(infrared->mCatcherRect.w, 20.0f);
    EXPECT_FLOAT_EQ(infrared->mCatcherRect.h, 10.0f);

    // Any other held tool clears every mask.
    FakeCatcherTool other(0);
    room.mHeldTool = &other;
    room.Update(0.1f);
    EXPECT_EQ(ghost->mMask, "cleared");
    EXPECT_EQ(infrared->mMask, "cleared");
    EXPECT_FALSE(infrared->mUnderCatcher);
    EXPECT_EQ(infrared->mUpdates, 1);

    // Drawing: a ghost only under a held catcher at the cursor.
    TGameCursors::Instance()->mPointerX = 110;
    TGameCursors::Instance()->mPointerY = 110;
    room.DrawLayer0();
    EXPECT_EQ(ghost->mDraws, 0);
    room.mHeldTool = &catcher;
    room.DrawLayer0();
    EXPECT_EQ(ghost->mDraws, 1);
    TGameCursors::Instance()->mPointerX = 500;
    room.DrawLayer0();
    EXPECT_EQ(ghost->mDraws, 1);
    EXPECT_EQ(infrared->mDraws, 3) << "infrared objects draw as any object";
}

TEST_F(InventoryPanelByFakePanel, WithoutAPanelEveryQueryFindsNothing)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/></room>)");
    auto* ghost = new FakeMaskedKind(22);
    room.mObjects.push_back(ghost);
    FakeCatcherTool catcher;
    room.mHeldTool = &catcher;
    room.Update(0.1f);
    EXPECT_EQ(ghost->mMask, "cleared");
    EXPECT_EQ(ghost->mUpdates, 0);
    TInventoryPanel empty;
    EXPECT_EQ(empty.FindSlotByTool(&catcher), nullptr);
    EXPECT_EQ(empty.FirstCatcherSlot(), nullptr);
    EXPECT_EQ(empty.ShowToolSlot(&catcher), -1);
}

} // namespace
