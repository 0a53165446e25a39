// The sound object on the sound manager (OpenAL Soft's loopback device, so
// a started sound stays playing until it is stopped): silent while locked at
// show, playing on unlock, stopping on lock and on hide.
#include "media/AudioFixture.h"

#include "app/Xml.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"

#include <memory>

namespace {

class SoundObjectTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        RegisterInteractiveKinds();
        WriteFile("assets/sounds.xml", "<sounds><sound id='hum' name='long' loop='-1'/></sounds>");
        mSounds = TSoundManager::Instance();
        ASSERT_NE(mSounds, nullptr);
        mSounds->LoadSounds("sounds.xml");
    }
    void TearDown() override
    {
        TObjectFactory::Destroy();
        AudioTest::TearDown();
    }

    std::unique_ptr<TObject> Make(const char* element)
    {
        TXmlDocument document;
        EXPECT_EQ(document.Parse(element), tinyxml2::XML_SUCCESS);
        std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create("sound_obj"));
        if (object)
            object->LoadDescription(document.RootElement(), "");
        return object;
    }
    bool Humming() { return mSounds->IsSoundPlaying("hum"); }

    TSoundManager* mSounds = nullptr;
};

TEST_F(SoundObjectTest, LockedAtShowStaysSilentUntilUnlocked)
{
    std::unique_ptr<TObject> object = Make("<object type='sound_obj' id='hum' locked='1'/>");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetKind(), 54);
    object->OnShow();
    EXPECT_FALSE(Humming());
    object->Unlock();
    EXPECT_TRUE(Humming());
    EXPECT_FALSE(object->IsLocked());
    object->Lock();
    EXPECT_FALSE(Humming());
    EXPECT_TRUE(object->IsLocked());
    object->Unlock();
    EXPECT_TRUE(Humming());
    object->OnHide();
    EXPECT_FALSE(Humming());
}

TEST_F(SoundObjectTest, UnlockedPlaysOnEveryShowAndStopsOnHide)
{
    std::unique_ptr<TObject> object = Make("<object type='sound_obj' id='hum'/>");
    ASSERT_NE(object, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        object->OnShow();
        EXPECT_TRUE(Humming()) << round;
        object->OnHide();
        EXPECT_FALSE(Humming()) << round;
    }
    // An object whose id names no sound plays nothing and does not fail.
    std::unique_ptr<TObject> nameless = Make("<object type='sound_obj' id='nosuch'/>");
    nameless->OnShow();
    nameless->Unlock();
    nameless->Lock();
    nameless->OnHide();
    EXPECT_FALSE(Humming());
}

} // namespace
