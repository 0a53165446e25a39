// In a real X window (run under Xvfb by its own CTest entry; skipped on the
// dummy video driver): the menu backdrop scene read as a room reads it, its
// objects made by the object factory from their "type" words, its effectors
// by the effector factory and bound to the objects that name them, shown,
// run for two seconds and drawn layer by layer at half scale, by a small
// reader of its own; and the menu's room file through a real room, shot at
// fixed times as it runs.
#include "support/XvfbWindow.h"
#include "support/FreshRandom.h"

#include "app/Xml.h"
#include "graphics/Trajectory.h"
#include "platform/Random.h"
#include "rooms/Room.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ObjectSpace.h"
#include "kinds/InteractiveKinds.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The part of a room that the objects of a scene file need: owner space,
// folder, objects in reading order, effectors with their copies, binding by
// name, the first show, the frame update and the three draw layers.
class BackdropHarness : public TObjectSpace
{
public:
    ~BackdropHarness() override
    {
        for (TObject* object : mObjects)
            delete object;
        for (TEffector* effector : mEffectors)
            delete effector;
    }

    const std::string& GetSpaceName() const override { return mSpaceName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0.0f; }
    float GetDrawOffsetY() const override { return 0.0f; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string&) override {}

    bool Load(const std::string& path)
    {
        TXmlDocument* document = nullptr;
        const TXmlElement* root = XmlLoadDocument(path, document);
        if (!root)
        {
            delete document;
            return false;
        }
        // A room file keeps its objects in "Objects" and its settings in
        // "Common"; a scene file of objects alone has them at the root.
        const TXmlElement* common = root->FirstChildElement("Common");
        mFolder = XmlGetString(common, "folder", "");
        mSpaceName = XmlGetString(common, "name", "backdrop");
        const TXmlElement* objects = root->FirstChildElement("Objects");
        ReadObjects(objects ? objects : root, nullptr);
        ReadEffectors(root);
        for (TObject* object : mObjects)
            for (TEffector* effector : mEffectors)
                object->AttachEffector(effector);
        delete document;
        return true;
    }

    void ReadObjects(const TXmlElement* element, TObject* parent)
    {
        for (const TXmlElement* child = element->FirstChildElement("object"); child;
             child = child->NextSiblingElement("object"))
        {
            TObjectFactory* factory = TObjectFactory::Existing();
            const std::string type = XmlGetString(child, "type", "");
            TObject* object = factory ? factory->Create(type) : new TObject();
            if (!object)
            {
                mSkipped.push_back(type);
                continue;
            }
            object->mOwnerSpace = this;
            object->LoadDescription(child, mFolder);
            mEffectorKeys.push_back(&object->mEffectorName);
            if (parent)
            {
                parent->AddChild(object);
                object->mParentObject = parent;
            }
            else
            {
                mObjects.push_back(object);
            }
            ReadObjects(child, object);
            object->LinkChildren();
        }
    }

    // Several objects naming one effector: all but the last get copies of
    // their own, named with a suffix.
    void ReadEffectors(const TXmlElement* element)
    {
        for (const TXmlElement* child = element->FirstChildElement("effector"); child;
             child = child->NextSiblingElement("effector"))
        {
            TEffector* effector = TEffectorsFactory::Instance()->Create(XmlGetString(child, "type", ""));
            if (!effector)
                continue;
            effector->LoadDescription(child);
            int named = 0;
            for (const std::string* key : mEffectorKeys)
                named += *key == effector->mName ? 1 : 0;
            for (; named > 1; --named)
                for (std::string* key : mEffectorKeys)
                    if (*key == effector->mName)
                    {
                        TEffector* copy = effector->Clone();
                        copy->mName = effector->mName + "_" + std::to_string(named);
                        *key = copy->mName;
                        mEffectors.push_back(copy);
                        break;
                    }
            mEffectors.push_back(effector);
        }
    }

    void ShowFirstTime()
    {
        for (TObject* object : mObjects)
            object->LoadTextures();
        for (TObject* object : mObjects)
            object->OnShow();
        for (TObject* object : mObjects)
            object->OnAfterShow();
    }

    void Update(float dt)
    {
        for (TObject* object : mObjects)
            object->Update(dt);
    }

    void DrawLayers()
    {
        for (int layer = 0; layer < 3; ++layer)
            for (TObject* object : mObjects)
                if (object->mDrawLayer == layer)
                    object->Draw(1.0f);
    }

    void ReleaseTextures()
    {
        for (TObject* object : mObjects)
            object->ReleaseTextures();
    }

    std::string mSpaceName;
    std::string mFolder;
    std::vector<TObject*> mObjects;
    std::vector<TEffector*> mEffectors;
    std::vector<std::string*> mEffectorKeys;
    std::vector<std::string> mSkipped;
};

class XvfbBackdrop : public XvfbWindowTest
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        OpenWindow("backdrop");
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace fs = std::filesystem;
        fs::copy(SourceDir() + "/assets", mRoot + "/assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        StartRandomAsAFreshProcess();
        // As the start-up loads it: the backdrop's leaf flies a named path.
        TTrajectoryLibrary::Global().Load("trajectories.dat");
        RegisterInteractiveKinds();
        TObjectFactory::Instance();
        TEffectorsFactory::Instance();
    }
    void TearDown() override
    {
        TEffectorsFactory::Destroy();
        TObjectFactory::Destroy();
        TTrajectoryLibrary::Global().Clear();
        XvfbWindowTest::TearDown();
    }
};

TEST_F(XvfbBackdrop, SceneFileThroughTheFactoriesWithEffectorsBoundByName)
{
    BackdropHarness room;
    ASSERT_TRUE(room.Load("scenes/backdrop.xml"));
    ASSERT_FALSE(room.mObjects.empty());
    // Every word of the scene file is a factory word; one whose class this
    // build lacks is skipped with its log line (and is missing from the picture).
    const std::string log = ReadFile(User("log.txt"));
    for (const std::string& word : room.mSkipped)
    {
        EXPECT_GE(FindObjectKeyword(word), 0) << word;
        EXPECT_NE(log.find("object type \"" + word + "\""), std::string::npos) << word;
    }
    // Every effector found the object that names it.
    for (TEffector* effector : room.mEffectors)
        EXPECT_NE(effector->mTarget, nullptr) << effector->mName;

    room.ShowFirstTime();
    for (int frame = 0; frame < 120; ++frame)
        room.Update(1.0f / 60.0f);

    // As the frame step draws: design points scaled to the window.
    EXPECT_TRUE(Shoot([&] { room.DrawLayers(); }, SDL_Color{0, 0, 0, 255}, "xvfb_backdrop_scene", 6));
    room.ReleaseTextures();
}

// The menu's room as the main menu runs it: loaded, textures, opened and
// shown, updated every 16 ms, layer 0 drawn. Three shots a second apart show
// the clouds drifting in from the left and the objects on their effectors.
TEST_F(XvfbBackdrop, MenuRoomFileThroughARealRoom)
{
    TRoom room;
    room.Load("mainmenu.xml");
    ASSERT_EQ(room.mName, "mainmenu");
    room.LoadTextures();
    room.mOpen = true;
    room.Show();
    const char* const shots[] = {"xvfb_menu_room_0s", "xvfb_menu_room_1s", "xvfb_menu_room_2s"};
    for (const char* shot : shots)
    {
        EXPECT_TRUE(Shoot([&] { room.DrawLayer0(); }, SDL_Color{0, 0, 0, 255}, shot, 6)) << shot;
        for (int frame = 0; frame < 62; ++frame)
            room.Update(0.016f);
    }
    room.UnloadTextures();
}

} // namespace
