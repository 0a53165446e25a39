// The object factory with the scene model's own kinds alone, as a program
// without the interactive kinds has it: a word whose class is not built in
// makes nothing and says so once per request, naming the class.
#include "support/TestFolders.h"

#include "scene/ObjectFactory.h"

#include <memory>
#include <string>

namespace {

class SceneFactoryWords : public TestFolders
{
protected:
    void TearDown() override
    {
        TObjectFactory::Destroy();
        TestFolders::TearDown();
    }
    size_t LogCount(const std::string& part) const
    {
        const std::string log = ReadFile(User("log.txt"));
        size_t count = 0;
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++count;
        return count;
    }
};

} // namespace

TEST_F(SceneFactoryWords, AWordWithoutItsClassMakesNothingAndNamesTheClass)
{
    ASSERT_EQ(TBaseObjectFactory::FindCreator("asterix"), nullptr) << "the interactive kinds are not linked here";
    const std::string line = "object type \"asterix\" (TSpinStarObject) has no class in this build, no object made";
    EXPECT_EQ(TObjectFactory::Instance()->Create("asterix"), nullptr);
    EXPECT_EQ(LogCount(line), 1u);
    EXPECT_EQ(TObjectFactory::Instance()->Create("asterix"), nullptr);
    EXPECT_EQ(LogCount(line), 2u);
    // The scene model's own words are there.
    std::unique_ptr<TObject> hidden(TObjectFactory::Instance()->Create("hidden"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(LogCount("has no class"), 2u);
}
