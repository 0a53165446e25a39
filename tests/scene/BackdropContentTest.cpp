// The menu's backdrop scene as it ships: every file its objects and
// effectors name exists, every effector reads through the factory without a
// log line and binds to the object that names it, and they all play.
#include "app/Xml.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the shipped backdrop scene from the source tree and gathers its object and effector
// elements for both tests.
class BackdropContent : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        mRoot = XmlLoadDocument(SourceDir() + "/assets/scenes/backdrop.xml", mDocument);
        ASSERT_NE(mRoot, nullptr);
        XmlGetChildren(mRoot, "object", mObjects);
        XmlGetChildren(mRoot, "effector", mEffectors);
    }
    void TearDown() override
    {
        // The fixture owns the document filled in by XmlLoadDocument. Destroying the factory lets
        // the next test start from a fresh instance.
        delete mDocument;
        TEffectorsFactory::Destroy();
        TestFolders::TearDown();
    }
    // Paths are relative to the source assets folder, and only regular files count, so a folder
    // with the same name fails.
    static bool AssetExists(const std::string& name) { return fs::is_regular_file(SourceDir() + "/assets/" + name); }
    // A picture is a ".png" or a ".jpg" of its name below textures/.
    static bool PictureExists(const std::string& name)
    {
        return AssetExists("textures/" + name + ".png") || AssetExists("textures/" + name + ".jpg");
    }
    std::string Log() const { return ReadFile(User("log.txt")); }

    TXmlDocument* mDocument = nullptr;
    TXmlElement* mRoot = nullptr;
    std::vector<TXmlElement*> mObjects;
    std::vector<TXmlElement*> mEffectors;
};

TEST_F(BackdropContent, EveryFileItNamesExists)
{
    ASSERT_FALSE(mObjects.empty());
    int named = 0;
    for (const TXmlElement* object : mObjects)
    {
        const std::string id = XmlGetString(object, "id", "");
        SCOPED_TRACE(id);
        // Pictures are read below textures/: the scene gives them no folder.
        EXPECT_FALSE(XmlGetBool(object, "udf", true));
        for (const char* key : {"name", "imgback", "imgclouds", "imgclouds2"})
        {
            const std::string picture = XmlGetString(object, key, "");
            if (picture.empty())
                continue;
            ++named;
            EXPECT_TRUE(PictureExists(picture)) << key << "=" << picture;
        }
        // A frame strip is named with its folder ("anim", or a walker's "filename").
        for (const char* key : {"anim", "filename"})
        {
            const std::string strip = XmlGetString(object, key, "");
            if (strip.empty())
                continue;
            ++named;
            EXPECT_TRUE(AssetExists(strip + ".png") || AssetExists(strip + ".jpg")) << strip;
        }
        const std::string particle = XmlGetString(object, "particle", "");
        if (!particle.empty())
        {
            ++named;
            EXPECT_TRUE(AssetExists(particle)) << particle;
        }
    }
    for (const TXmlElement* effector : mEffectors)
    {
        // "ellipse" is the default when trajfile is missing and names no file, so only other
        // values are checked.
        const std::string path = XmlGetString(effector, "trajfile", "ellipse");
        if (path != "ellipse")
        {
            ++named;
            EXPECT_TRUE(AssetExists(path)) << path;
        }
    }
    // Requires at least seven checked names, so a scene that names few or no files still fails.
    EXPECT_GE(named, 7);
}

TEST_F(BackdropContent, EveryEffectorReadsAndBindsToItsObject)
{
    std::set<std::string> named;
    for (const TXmlElement* object : mObjects)
        if (const std::string name = XmlGetString(object, "effector", ""); !name.empty())
            named.insert(name);
    std::set<std::string> types;
    std::set<std::string> read;
    std::vector<std::unique_ptr<TEffector>> effectors;
    for (const TXmlElement* element : mEffectors)
    {
        const std::string type = XmlGetString(element, "type", "");
        SCOPED_TRACE(XmlGetString(element, "name", ""));
        TEffector* effector = TEffectorsFactory::Instance()->Create(type);
        ASSERT_NE(effector, nullptr) << "type \"" << type << "\"";
        // The log is read before and after loading, so any line written while reading this
        // effector's description shows up as a difference.
        const std::string before = Log();
        effector->LoadDescription(element);
        EXPECT_EQ(Log(), before) << "reading it wrote to the log";
        EXPECT_EQ(named.count(effector->mName), 1u) << "no object names it";
        read.insert(effector->mName);
        types.insert(type);
        effectors.emplace_back(effector);
    }
    // Together with the check above, this makes the effectors read and the effectors named the
    // same set, with no extras on either side.
    EXPECT_EQ(read, named) << "an object names an effector the scene lacks";
    // What the menu's backdrop is to show.
    for (const char* kind : {"", "random", "trajectory", "shake", "cadr"})
        EXPECT_EQ(types.count(kind), 1u) << kind;

    // Bound as a space binds them, and played for ten seconds.
    std::vector<std::unique_ptr<TObject>> objects;
    for (const TXmlElement* element : mObjects)
    {
        auto object = std::make_unique<TObject>();
        object->LoadDescription(element, "");
        // Each object is offered every effector, and the check below requires that each effector
        // ends up with a target.
        for (const auto& effector : effectors)
            object->AttachEffector(effector.get());
        objects.push_back(std::move(object));
    }
    for (const auto& effector : effectors)
        EXPECT_NE(effector->mTarget, nullptr) << effector->mName;
    // 625 frames of 0.016 s come to ten seconds of play.
    for (int frame = 0; frame < 625; ++frame)
        for (const auto& object : objects)
            object->Update(0.016f);
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object->mName);
        // After ten seconds, every object must still start within 100 pixels beyond the bounds
        // tested here.
        EXPECT_GT(object->mStartX, -100.0f);
        EXPECT_LT(object->mStartX, 1466.0f);
        EXPECT_GT(object->mStartY, -100.0f);
        EXPECT_LT(object->mStartY, 868.0f);
    }
}

} // namespace
