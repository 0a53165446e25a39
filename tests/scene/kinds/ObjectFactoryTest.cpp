// The object factory over its whole keyword table, with the interactive
// kinds registered as the start-up registers them: each word makes its class
// with its kind id, or logs once that its class is missing; near-miss words
// make nothing and log nothing; the singleton comes and goes.
#include "support/TestFolders.h"

#include "app/Log.h"
#include "scene/ObjectFactory.h"
#include "scene/kinds/InteractiveKinds.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

// Demangles the dynamic type's name; if demangling fails the raw typeid name is used, and the
// buffer is freed either way, since free accepts null.
std::string FactoryClassNameOf(const TObject& object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(object).name();
    std::free(name);
    return result;
}

// Counts occurrences of part, moving one character past each hit so that overlapping hits count
// too.
size_t CountLogHits(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class ObjectFactoryTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // Registers the interactive kinds as start-up does, so their words have creators.
        RegisterInteractiveKinds();
    }
    void TearDown() override
    {
        // Destroy releases the singleton each test created, so the next test starts without one.
        TObjectFactory::Destroy();
        TestFolders::TearDown();
    }
    std::string Log() const { return ReadFile(User("log.txt")); }
};

TEST_F(ObjectFactoryTest, TheTableHoldsNinetyWordsOfEightySevenClasses)
{
    const auto table = ObjectKeywordTable();
    // The first row is the empty word, and no word repeats.
    ASSERT_EQ(table.size(), 90u);
    EXPECT_STREQ(table[0].mWord, "");
    std::set<std::string> words;
    std::set<std::string> classes;
    for (const TObjectKeyword& row : table)
    {
        words.insert(row.mWord);
        classes.insert(row.mClass);
    }
    EXPECT_EQ(words.size(), 90u);
    // Three more words than classes, so some classes answer to more than one word.
    EXPECT_EQ(classes.size(), 87u);
    // Ids no class uses.
    for (const TObjectKeyword& row : table)
        for (TObjectKind unused : {3, 5, 6, 7, 8, 9, 31, 61, 81})
            EXPECT_NE(row.mKind, unused) << row.mWord;
}

TEST_F(ObjectFactoryTest, EveryWordMakesItsClassWithItsKindOrLogsItsName)
{
    int made = 0;
    for (const TObjectKeyword& row : ObjectKeywordTable())
    {
        SCOPED_TRACE(std::string("word \"") + row.mWord + "\"");
        std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create(row.mWord));
        const std::string line = std::string("object type \"") + row.mWord + "\" (" + row.mClass + ")";
        // A word with a creator must make its class with its kind; a word without one makes
        // nothing and logs its word and class exactly once.
        if (TBaseObjectFactory::FindCreator(row.mWord))
        {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(FactoryClassNameOf(*object), row.mClass);
            EXPECT_EQ(object->GetKind(), row.mKind);
            // Members no constructor sets read zero, false or null.
            EXPECT_EQ(object->mImage, nullptr);
            EXPECT_EQ(object->mListener, nullptr);
            EXPECT_EQ(object->mOwnerSpace, nullptr);
            EXPECT_EQ(object->mParentObject, nullptr);
            EXPECT_EQ(object->mEffector, nullptr);
            EXPECT_EQ(object->mHintEffect, nullptr);
            EXPECT_TRUE(object->mChildren.empty());
            EXPECT_FALSE(object->mLocked);
            EXPECT_FALSE(object->mSolved);
            EXPECT_EQ(object->mStartX, 0.0f);
            EXPECT_EQ(object->mW, 0.0f);
            // Creating a registered word writes no line about it.
            EXPECT_EQ(CountLogHits(Log(), line), 0u);
            ++made;
        }
        else
        {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(CountLogHits(Log(), line), 1u);
        }
    }
    // The scene folder's eleven words and the interactive kinds built so far.
    const char* const registered[] = {"",           "switcher",         "hidden",      "particle",
                                      "cloud",      "cadrobj",          "labyrinth_object",
                                      "morph_obj",  "double_morph_obj", "morph_obj2",  "doublescore",
                                      "sound_obj",  "dialog_obj"};
    for (const char* word : registered)
        EXPECT_NE(TBaseObjectFactory::FindCreator(word), nullptr) << word;
    // made counts the words with creators, which must cover at least the thirteen listed.
    EXPECT_GE(made, int(std::size(registered)));
}

TEST_F(ObjectFactoryTest, NearMissWordsMakeNothingAndLogNothing)
{
    const std::string before = Log();
    const std::string misses[] = {"Cloud",    "cloud ",     " cloud", "cloudobj", "CADROBJ", "anim_",
                                  "animline", "sound_obj2", "x",      "dialog",   "\t",      "fading"};
    // Whole strings with a NUL byte inside: no prefix of them counts.
    const std::string withNul[] = {std::string("cloud\0x", 7), std::string("\0", 1)};
    for (const std::string& word : misses)
        EXPECT_EQ(TObjectFactory::Instance()->Create(word), nullptr) << word;
    for (const std::string& word : withNul)
        EXPECT_EQ(TObjectFactory::Instance()->Create(word), nullptr) << word.size();
    // Neither set wrote to the log, so a near miss is not reported as a missing class.
    EXPECT_EQ(Log(), before);
    // The empty word is a plain object.
    std::unique_ptr<TObject> plain(TObjectFactory::Instance()->Create(""));
    ASSERT_NE(plain, nullptr);
    // The empty word makes a plain TObject of kind 0.
    EXPECT_EQ(FactoryClassNameOf(*plain), "TObject");
    EXPECT_EQ(plain->GetKind(), 0);
}

TEST_F(ObjectFactoryTest, SingletonIsMadeByCreateAndReleasedByDestroy)
{
    TObjectFactory::Destroy();
    ASSERT_EQ(TObjectFactory::Existing(), nullptr);
    // Calling Create on a factory built directly is enough to make the singleton exist.
    TObjectFactory maker;
    std::unique_ptr<TObject> object(maker.Create("dialog_obj"));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(TObjectFactory::Existing(), nullptr);
    EXPECT_EQ(TObjectFactory::Instance(), TObjectFactory::Existing());
    TObjectFactory::Destroy();
    EXPECT_EQ(TObjectFactory::Existing(), nullptr);
    // Registration outlives the singleton: a new factory knows the same words.
    std::unique_ptr<TObject> again(TObjectFactory::Instance()->Create("sound_obj"));
    ASSERT_NE(again, nullptr);
    // The new singleton makes sound_obj as an object of kind 54.
    EXPECT_EQ(again->GetKind(), 54);
}

TEST_F(ObjectFactoryTest, RegisteringAWordOutsideTheTableIsRefusedWithALogLine)
{
    // RegisterCreator returns false for a word not in the table, and Create then still makes
    // nothing for it.
    EXPECT_FALSE(TBaseObjectFactory::RegisterCreator("sound_object", &CreateSceneObject<TObject>));
    EXPECT_EQ(TObjectFactory::Instance()->Create("sound_object"), nullptr);
    EXPECT_NE(Log().find("object type \"sound_object\" is not a factory word"), std::string::npos);
}

} // namespace
