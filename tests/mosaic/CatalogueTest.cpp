// The level and stage catalogue: "stages.xml" into frames, both campaigns,
// backs, tileset rules, looks and secrets, and the queries over it.
#include "media/AlStreamManager.h"
#include "media/SoundManager.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/StageCatalogue.h"
#include "support/TestFolders.h"

#include <string>
#include <vector>

namespace {

using Groups = std::vector<std::vector<std::string>>;

// Every loader path gets exercised by this fixture. The first frame has an id and the second has
// none, which is why FindFrameInfo("") finds the second one. Both stages name the sound list
// "shared". The filename "  one.xml" carries leading spaces, and the test expects them trimmed to
// "layouts/one.xml". The "bogus" level type is dropped. secretidx 0 points at the single secrets
// record, while secretidx 5 points past it. The "stagesusual" level also uses secretidx 0, so the
// test can show that secrets merge only into the main list.
const char* kStages = R"(<root>
  <frames>
    <frame id="wood" frame="frames/wood" back="frames/woodback" x="3" y="4" xback="5" yback="6"/>
    <frame frame="frames/plain"/>
  </frames>
  <stages folder="layouts/">
    <stage soundlist="shared" frame="wood" slideshow="s1.xml" templeinfo="t1">
      <sound id="ding" name="sounds/ding"/>
      <level filename="  one.xml" laytype="5" tileset="basic" stars="complete,0hint" secretidx="0"/>
      <level type="mahjong" filename="two.xml" stars="a;  ;b" backidx="3" previewtype="0"/>
      <level type="xo" filename="three.xml"/>
    </stage>
    <stage soundlist="shared">
      <sound id="dong" name="sounds/dong"/>
      <sound id="dang" name="sounds/dang"/>
      <level type="bogus" filename="skipped.xml"/>
      <level filename="four.xml" secretidx="5"/>
    </stage>
    <back back="backs/one" hero="h1"/>
    <back back="backs/two"/>
    <tilesets gametype="5" canchange="true" tilesets="basic, basic2"/>
    <tilesets gametype="5" tilesets="other"/>
  </stages>
  <stagesusual folder="usual/">
    <stage><level filename="u1.xml" secretidx="0"/></stage>
  </stagesusual>
  <mosaicinfo id="small" hintx="4"/>
  <secrets>
    <level secrets="s1.xml,s2.xml" secretpoints="1,2;3,4" framepocket="pocket" info="small"/>
  </secrets>
</root>)";

// SetUp reopens the sound manager so that LoadStages can register the stage sound lists. TearDown
// releases the catalogue before it destroys the sound and stream managers, because releasing
// removes those lists from the manager. It then reopens the manager so the next test starts from
// the same state.
class CatalogueTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        TSoundManager::Reopen();
    }
    void TearDown() override
    {
        ReleaseStageCatalogue();
        TSoundManager::DestroyInstance();
        TAlStreamManager::Destroy();
        TSoundManager::Reopen();
        TestFolders::TearDown();
    }
    // Both lookups use at(), so a wrong stage or level index throws instead of reading past the
    // lists. The check on mKind 3 records a failure when the level is not the kind these tests
    // cast to TLevelInfoMosaic.
    TLevelInfoMosaic* Mosaic(int stage, int level, TStageList& list)
    {
        TLevelInfo* info = list.at(size_t(stage))->mLevels.at(size_t(level));
        EXPECT_EQ(info->mKind, 3);
        return static_cast<TLevelInfoMosaic*>(info);
    }
};

// Groups are split on ';' and the entries inside a group on ','. Entries are trimmed of spaces.
// The result always has at least four groups. For example, "" gives four empty groups,
// "complete,0hint" fills all four with the same pair, and "a;b;c;d;e" keeps all five.
TEST(StarGroups, SplitIntoAtLeastFourGroups)
{
    struct Case
    {
        const char* text;
        Groups groups;
    };
    const Case cases[] = {
        {"", {{}, {}, {}, {}}},
        {"complete,0hint", {{"complete", "0hint"}, {"complete", "0hint"}, {"complete", "0hint"}, {"complete", "0hint"}}},
        {"a;b;c;d;e", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}},
        // A piece of spaces only is dropped: the third piece becomes group 1.
        {"a;   ;b", {{"a"}, {"b"}, {"a"}, {"a"}}},
        {" a , b ;c", {{"a", "b"}, {"c"}, {"a", "b"}, {"a", "b"}}},
        // Empty groups copy group 0, even inside the list.
        {"a;,;c", {{"a"}, {"a"}, {"c"}, {"a"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseStarGroups(c.text), c.groups) << '"' << c.text << '"';
}

TEST_F(CatalogueTest, LoadsEveryPart)
{
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    ASSERT_EQ(FrameInfos().size(), 2u);
    EXPECT_EQ(FrameInfos()[0].mBackImage.mImageName, "frames/woodback");
    EXPECT_FLOAT_EQ(FrameInfos()[0].mFrameImage.mX, 3);
    EXPECT_FLOAT_EQ(FrameInfos()[0].mBackImage.mY, 6);
    EXPECT_EQ(FindFrameInfo("wood"), &FrameInfos()[0]);
    // An empty id matches the frame that was declared without one. The match is case-sensitive, so
    // "Wood" finds nothing.
    EXPECT_EQ(FindFrameInfo(""), &FrameInfos()[1]);
    EXPECT_EQ(FindFrameInfo("Wood"), nullptr);

    ASSERT_EQ(Stages().size(), 2u);
    // Stage 0 has three levels. Stage 1 keeps one of its two levels because the "bogus" type is
    // skipped.
    ASSERT_EQ(Stages()[0]->mLevels.size(), 3u);
    // The unknown "type" is skipped.
    ASSERT_EQ(Stages()[1]->mLevels.size(), 1u);
    EXPECT_EQ(Stages()[0]->mSlideShow, "s1.xml");
    // The "xo" level loads as kind 1, not as a mosaic. It still gets the stage folder prefix.
    EXPECT_EQ(Stages()[0]->mLevels[2]->mKind, 1);
    EXPECT_EQ(Stages()[0]->mLevels[2]->mFilename, "layouts/three.xml");

    const TLevelInfoMosaic* one = Mosaic(0, 0, Stages());
    EXPECT_EQ(one->mFilename, "layouts/one.xml");
    // The stem is the trimmed filename without its folder or extension.
    EXPECT_EQ(one->mStem, "one");
    EXPECT_EQ(one->mLayType, 5);
    EXPECT_EQ(one->mTileset, "basic");
    // The XML gives no time, preview type or back index for this level. The test therefore expects
    // the defaults 20, 1 and -1.
    EXPECT_FLOAT_EQ(one->mTime, 20.0f);
    EXPECT_EQ(one->mPreviewType, 1);
    EXPECT_EQ(one->mBackIdx, -1);
    EXPECT_EQ(one->mStars.size(), 4u);
    const TLevelInfoMosaic* two = Mosaic(0, 1, Stages());
    EXPECT_EQ(two->mPreviewType, 0);
    EXPECT_EQ(two->mStars, (Groups{{"a"}, {"b"}, {"a"}, {"a"}}));

    ASSERT_EQ(BackInfos().size(), 2u);
    EXPECT_EQ(BackInfos()[0].mHero, "h1");
    ASSERT_EQ(GameTypeTilesetRules().size(), 2u);
    // Two rules name gametype 5. The lookup returns the first one, which is the only one with
    // canchange set. A gametype with no rule gives null.
    const TGameTypeTilesets* rule = FindGameTypeTilesets(5);
    ASSERT_EQ(rule, &GameTypeTilesetRules()[0]);
    EXPECT_TRUE(rule->mCanChange);
    EXPECT_EQ(rule->mTilesets, (std::vector<std::string>{"basic", "basic2"}));
    EXPECT_EQ(FindGameTypeTilesets(0), nullptr);
    EXPECT_EQ(FindLayoutInfo("small").mHintX, 4);
}

// Record 0 supplies the secret files and the points. "1,2;3,4" becomes two points, the second
// being (3, 4). It also supplies the pocket frame and the info id. The "stagesusual" level keeps
// its secretidx of 0 but receives nothing.
TEST_F(CatalogueTest, SecretsMergeOnlyIntoTheStagesList)
{
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    const TLevelInfoMosaic* one = Mosaic(0, 0, Stages());
    EXPECT_EQ(one->mSecrets, (std::vector<std::string>{"s1.xml", "s2.xml"}));
    ASSERT_EQ(one->mSecretPoints.size(), 2u);
    EXPECT_EQ(one->mSecretPoints[1].y, 4);
    EXPECT_EQ(one->mFramePocket, "pocket");
    EXPECT_EQ(one->mSecretInfos, std::vector<std::string>{"small"});
    // secretidx beyond the records merges nothing.
    EXPECT_TRUE(Mosaic(1, 0, Stages())->mSecrets.empty());
    // The same secretidx in "stagesusual": nothing.
    const TLevelInfoMosaic* usual = Mosaic(0, 0, StagesUsual());
    EXPECT_EQ(usual->mFilename, "usual/u1.xml");
    EXPECT_EQ(usual->mSecretIdx, 0);
    EXPECT_TRUE(usual->mSecrets.empty());
    EXPECT_TRUE(usual->mSecretInfos.empty());
}

// Level indexes run flat across stages. Stage 0 holds three levels, so stage 1 level 0 is index 3,
// and the total is 4. Lookups out of range give null. GetLevelIndex returns the total for any
// stage that does not exist, including a negative one.
TEST_F(CatalogueTest, IndexQueriesAtTheirEdges)
{
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    EXPECT_EQ(CountLevels(Stages()), 4);
    EXPECT_EQ(CountLevels(StagesUsual()), 1);
    EXPECT_EQ(GetLevelByIndex(0, Stages()), Stages()[0]->mLevels[0]);
    EXPECT_EQ(GetLevelByIndex(3, Stages()), Stages()[1]->mLevels[0]);
    EXPECT_EQ(GetLevelByIndex(4, Stages()), nullptr);
    EXPECT_EQ(GetLevelByIndex(-1, Stages()), nullptr);
    EXPECT_EQ(GetLevelIndex(1, 0, Stages()), 3);
    EXPECT_EQ(GetLevelIndex(0, 2, Stages()), 2);
    EXPECT_EQ(GetLevelIndex(2, 0, Stages()), 4);   // no such stage: the total
    EXPECT_EQ(GetLevelIndex(9, 7, Stages()), 4);
    EXPECT_EQ(GetLevelIndex(-1, 0, Stages()), 4);
    // Mode 0 agrees with GetLevelIndex over Stages. Mode 1 gives 1, which is the total of the
    // one-stage StagesUsual, where stage 1 is past the end.
    EXPECT_EQ(GetLevelIndexInMode(1, 0, 0), 3);
    EXPECT_EQ(GetLevelIndexInMode(1, 0, 1), 1);
    EXPECT_EQ(CountStageLevels(Stages(), 1), 1);
    EXPECT_EQ(CountStageLevels(Stages(), 2), 0);
}

TEST_F(CatalogueTest, BackPick)
{
    // With no backs loaded, the pick returns null for any index.
    EXPECT_EQ(PickBackInfo(0), nullptr); // no backs: none
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    EXPECT_EQ(PickBackInfo(0), &BackInfos()[0]);
    // With two backs, index 3 picks back 1. Negative indexes, including the lowest int, pick back
    // 0.
    EXPECT_EQ(PickBackInfo(3), &BackInfos()[1]);
    EXPECT_EQ(PickBackInfo(-2), &BackInfos()[0]);
    EXPECT_EQ(PickBackInfo(-2147483647 - 1), &BackInfos()[0]);
}

// Both stages register under the name "shared", so the second stage's list of two sounds replaces
// the first stage's list of one. Releasing the catalogue removes the list from the manager and
// empties every catalogue table.
TEST_F(CatalogueTest, RepeatedSoundListReplacesTheListAndReleaseRemovesIt)
{
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    TSoundManager* sounds = TSoundManager::Existing();
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->mSoundLists.count("shared"), 1u);
    // The second stage's two sounds replaced the first stage's one.
    EXPECT_EQ(sounds->mSoundLists["shared"]->mSounds.size(), 2u);
    ReleaseStageCatalogue();
    EXPECT_EQ(sounds->mSoundLists.count("shared"), 0u);
    EXPECT_TRUE(Stages().empty());
    EXPECT_TRUE(FrameInfos().empty());
    EXPECT_TRUE(SecretInfos().empty());
    EXPECT_TRUE(LayoutInfos().empty());
}

// ReleaseStageCatalogue must only read the existing manager. The test destroys and reopens it
// first, then checks that release leaves Existing null.
TEST_F(CatalogueTest, ReleaseNeverMakesTheSoundManager)
{
    WriteFile("assets/stages.xml", kStages);
    LoadStages();
    TSoundManager::DestroyInstance();
    TAlStreamManager::Destroy();
    // From here a call to Instance would open the device again.
    TSoundManager::Reopen();
    ASSERT_EQ(TSoundManager::Existing(), nullptr);
    ReleaseStageCatalogue();
    EXPECT_EQ(TSoundManager::Existing(), nullptr);
}

// Without stages.xml, loading leaves every list empty. On an empty list GetLevelIndex returns the
// total, which is 0. The cut 14-byte text fails to parse. The 27-byte document parses but defines
// no levels or backs.
TEST_F(CatalogueTest, MissingFileOrPartsLeaveTheCatalogueEmpty)
{
    LoadStages();
    EXPECT_TRUE(Stages().empty());
    EXPECT_TRUE(FrameInfos().empty());
    EXPECT_EQ(CountLevels(Stages()), 0);
    EXPECT_EQ(GetLevelIndex(0, 0, Stages()), 0);
    EXPECT_FALSE(LoadStagesFromBytes("<root><stages>", 14));
    ASSERT_TRUE(LoadStagesFromBytes("<root><stagesusual/></root>", 27));
    EXPECT_TRUE(StagesUsual().empty());
    EXPECT_TRUE(BackInfos().empty());
}

} // namespace
