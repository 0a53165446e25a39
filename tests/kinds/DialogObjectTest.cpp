// The dialog object: no self-click before it is activated, then one click of
// its own on each show until its clicks run out, landing even on a
// transparent texel at its anchor; the activated byte after the base record.
#include "graphics/GraphicsFixture.h"

#include "app/BaseBuffer.h"
#include "app/Xml.h"
#include "scene/ObjectFactory.h"
#include "scene/ObjectListener.h"
#include "kinds/DialogObject.h"
#include "kinds/InteractiveKinds.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace {

// Keeps every object handed to OnObjectClicked, in arrival order, so a test can count the dialog's
// own clicks and see which object sent each one.
class DialogClickCounter : public TObjectListener
{
public:
    void OnObjectClicked(TObject* object) override { mClicked.push_back(object); }
    std::vector<TObject*> mClicked;
};

// Each test gets fresh interactive kinds and a 20 x 20 picture on disk. The factory singleton is
// destroyed afterwards so its registrations do not carry into the next test.
class DialogObjectTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Registration has to come first: Make asks the factory for the type name "dialog_obj".
        RegisterInteractiveKinds();
        // 20 x 20, transparent in its top-left quarter, where the anchor is.
        SDL_Surface* picture =
            MakePicture(20, 20, [](int x, int y) { return x < 10 && y < 10 ? 0x00000000u : 0xFF20A040u; });
        // The elements below use name='speech', which matches this file.
        SavePicture(picture, "assets/textures/speech.png");
        SDL_FreeSurface(picture);
    }
    void TearDown() override
    {
        // Destroys the factory before the graphics teardown, the reverse of the set-up order.
        TObjectFactory::Destroy();
        GraphicsTest::TearDown();
    }

    // Parses one element, creates a "dialog_obj" through the factory and keeps it only if it
    // really is a TDialogObject. Otherwise the temporary unique_ptr deletes it and the result is
    // null. Description, listener and textures are then set in that order, so the listener is in
    // place before any show can click.
    std::unique_ptr<TDialogObject> Make(const char* element)
    {
        TXmlDocument document;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_EQ(document.Parse(element), tinyxml2::XML_SUCCESS);
        std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create("dialog_obj"));
        auto* dialog = dynamic_cast<TDialogObject*>(object.get());
        if (!dialog)
            return nullptr;
        // Ownership leaves the temporary only after the cast has succeeded, so exactly one
        // unique_ptr owns the object at any time.
        object.release();
        dialog->LoadDescription(document.RootElement(), "");
        dialog->SetListener(&mClicks);
        dialog->LoadTextures();
        return std::unique_ptr<TDialogObject>(dialog);
    }

    DialogClickCounter mClicks;
};

TEST_F(DialogObjectTest, ClicksItselfOncePerShowAfterActivationUntilItsClicksRunOut)
{
    std::unique_ptr<TDialogObject> dialog =
        Make("<object type='dialog_obj' id='talk' name='speech' x='30' y='20' v='0' maxclicks='3'/>");
    ASSERT_NE(dialog, nullptr);
    // The kind number this class reports; the placement-new test checks it again.
    EXPECT_EQ(dialog->GetKind(), 56);
    // The anchor texel is transparent: an ordinary press there misses.
    TObjectEvent press;
    press.x = 30;
    press.y = 20;
    press.button = 1;
    // Made visible only for this press so that the hit test runs, then hidden again before the
    // shows below.
    dialog->SetVisible(true);
    EXPECT_FALSE(dialog->OnMouseDown(press));
    dialog->SetVisible(false);
    ASSERT_TRUE(mClicks.mClicked.empty());

    // Never activated: showing clicks nothing.
    dialog->OnShow();
    dialog->OnShow();
    EXPECT_TRUE(mClicks.mClicked.empty());
    // The stage stays at -1 until the first self-click.
    EXPECT_EQ(dialog->mClickStage, -1);

    // Activation is what lets a show produce a self-click.
    dialog->Activate(0, 0, 0);
    EXPECT_TRUE(dialog->mActivated);
    // "maxclicks" 3: the stages 0, 1 and 2, one per show, then no more.
    const int expectedStage[] = {0, 1, 2, 2, 2};
    // Stages go 0, 1, 2 and then stay at maxclicks - 1. The click count grows by one per show up
    // to 3, so shows 3 and 4 add none.
    for (int show = 0; show < 5; ++show)
    {
        dialog->OnShow();
        EXPECT_EQ(dialog->mClickStage, expectedStage[show]) << show;
        // Worked through: show 0 gives 1 click, show 2 gives 3, and show 4 is still min(5, 3) = 3.
        EXPECT_EQ(mClicks.mClicked.size(), size_t(std::min(show + 1, 3))) << show;
        // Hidden again after its own click; the alpha test stays off.
        EXPECT_FALSE(dialog->mVisible);
        EXPECT_EQ(dialog->mAlphaThreshold, 0);
    }
}

TEST_F(DialogObjectTest, TheLowestMaxClicksLeavesNoClick)
{
    // The same lowest int value given once as the plain limit and once as the limit with a tool
    // attached; neither may produce a click after activation.
    for (const char* element : {"<object type='dialog_obj' id='talk' name='speech' x='30' y='20' v='0' "
                                "maxclicks='-2147483648'/>",
                                "<object type='dialog_obj' id='talk' name='speech' x='30' y='20' v='0' tool='key' "
                                "maxclickstool='-2147483648'/>"})
    {
        SCOPED_TRACE(element);
        std::unique_ptr<TDialogObject> dialog = Make(element);
        ASSERT_NE(dialog, nullptr);
        dialog->Activate(0, 0, 0);
        dialog->OnShow();
        EXPECT_TRUE(mClicks.mClicked.empty());
    }
}

TEST_F(DialogObjectTest, TheActivatedByteFollowsTheBaseRecordAndComesBack)
{
    for (bool activated : {false, true})
    {
        SCOPED_TRACE(activated);
        std::unique_ptr<TDialogObject> dialog = Make("<object type='dialog_obj' id='talk' x='5' y='5'/>");
        ASSERT_NE(dialog, nullptr);
        TBaseBuffer plain;
        // The qualified call runs only the base record's save, which gives the length the kind's
        // own record is compared against.
        dialog->TObject::SaveState(plain);
        if (activated)
            dialog->Activate(0, 0, 0);
        TBaseBuffer saved;
        dialog->SaveState(saved);
        // The kind adds exactly one byte after the base record: 1 when activated, 0 when not.
        ASSERT_EQ(saved.Size(), plain.Size() + 1);
        EXPECT_EQ(saved.mData.back(), activated ? 1 : 0);

        std::unique_ptr<TDialogObject> loaded = Make("<object type='dialog_obj' id='talk' x='5' y='5'/>");
        // The object starts from the opposite value, so the test passes only if LoadState really
        // sets the flag.
        loaded->mActivated = !activated;
        loaded->LoadState(saved);
        EXPECT_EQ(loaded->mActivated, activated);
        // The load must consume the whole buffer, including the extra byte, with nothing left
        // over.
        EXPECT_TRUE(saved.ReadAllExactly());
    }
    // Any non-zero byte reads as activated.
    std::unique_ptr<TDialogObject> dialog = Make("<object type='dialog_obj' id='talk'/>");
    TBaseBuffer saved;
    dialog->SaveState(saved);
    // The activated byte is overwritten with 7 to check that any non-zero value reads as true.
    saved.mData.back() = 7;
    std::unique_ptr<TDialogObject> loaded = Make("<object type='dialog_obj' id='talk'/>");
    loaded->LoadState(saved);
    EXPECT_TRUE(loaded->mActivated);
}

TEST(DialogObjectConstruction, OwnMembersStartFromInitialisersNotFromZeroedMemory)
{
    // Storage full of garbage: only the initialisers give the start values.
    alignas(TDialogObject) unsigned char storage[sizeof(TDialogObject)];
    std::fill(std::begin(storage), std::end(storage), static_cast<unsigned char>(0xA5));
    auto* dialog = new (storage) TDialogObject();
    EXPECT_FALSE(dialog->mActivated);
    EXPECT_FALSE(dialog->mLocked);
    EXPECT_FALSE(dialog->mSolved);
    EXPECT_EQ(dialog->mImage, nullptr);
    EXPECT_EQ(dialog->mListener, nullptr);
    EXPECT_EQ(dialog->mClickStage, -1);
    EXPECT_EQ(dialog->GetKind(), 56);
    // Placement new needs an explicit destructor call; the stack storage itself is not freed.
    dialog->~TDialogObject();
}

} // namespace
