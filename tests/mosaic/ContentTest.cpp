// The bundled puzzle content as the game loads it: every file the new
// descriptions name exists, and the data holds what the game relies on.
#include "media/AlStreamManager.h"
#include "app/Termins.h"

#include <algorithm>
#include "app/Xml.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "scene/LabyrinthObject.h"
#include "mosaic/StageInfo.h"
#include "mosaic/OverColorTable.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include "app/Renderer.h"
#include "graphics/TextureCache.h"

#include <filesystem>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;

// An image name is a ".png" or a ".jpg" of that name under assets/.
bool ImageExists(const std::string& name)
{
    // The name comes without an extension, and the path is relative to the current folder, which
    // SetUp fills with the copied assets. Either format counts as present.
    return fs::is_regular_file("assets/" + name + ".png") || fs::is_regular_file("assets/" + name + ".jpg");
}

// Each test runs against a copy of the source tree's assets inside the test folder, so loaders
// given relative names like "settings.xml" or "tilesets/tilesets.xml" find the bundled files.
class PuzzleContentTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // The copy is recursive, so the subfolders come along. overwrite_existing keeps it from
        // failing on a file of the same name already in the test folder.
        fs::copy(SourceDir() + "/assets", "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // Every catalogue, tileset list, star table and settings singleton the tests load is
        // released before the base class tears the folders down, so no test sees content another
        // one loaded.
        ReleaseStageCatalogue();
        FreeTilesets();
        TDeziroVtar::ReleaseStars();
        TDifficultySettingsList::Destroy();
        TOverColorTable::Destroy();
        TestFolders::TearDown();
    }
};

// Casual, normal, expert and the custom defaults, each timing every game
// type a shipped level plays.
TEST_F(PuzzleContentTest, SettingsHoldFourPresetsAndTheColours)
{
    TDifficultySettingsList* presets = TDifficultySettingsList::Instance();
    // Both the presets and the colour table read settings.xml through the shared loader, and
    // XmlFreeShared comes only after both loads.
    presets->Load(XmlLoadShared("settings.xml"));
    TOverColorTable::Instance()->Load(XmlLoadShared("settings.xml"));
    XmlFreeShared();
    ASSERT_EQ(presets->mPresets.size(), 4u);
    for (const TBaseDeziroVettings& preset : presets->mPresets)
    {
        // Each preset must hold exactly six timings, one for each game type below. Searching per
        // type prints the missing type instead of only a wrong count.
        ASSERT_EQ(preset.mTimes.size(), 6u);
        for (const int32_t type : {0, 1, 5, 6, 7, 8})
            EXPECT_NE(std::find_if(preset.mTimes.begin(), preset.mTimes.end(),
                                   [type](const auto& entry) { return entry.type == type; }),
                      preset.mTimes.end())
                << type;
        // GetTime(0) is the time for game type 0, which every preset must give as positive.
        EXPECT_GT(preset.GetTime(0), 0.0f);
    }
    // The hint and error ranges are fixed values of the settings file, not per preset.
    EXPECT_EQ(presets->mHintMin, 10);
    EXPECT_EQ(presets->mHintMax, 120);
    EXPECT_EQ(presets->mErrorsMin, 1);
    EXPECT_EQ(presets->mErrorsMax, 5);
    EXPECT_LE(presets->mHintMin, presets->mHintMax);
    // Every sprite named in mIdColors must have a picture, whatever colour it is paired with.
    EXPECT_EQ(TOverColorTable::Instance()->mBaseColors.size(), 2u);
    EXPECT_FALSE(TOverColorTable::Instance()->mIdColors.empty());
    for (const auto& [sprite, colour] : TOverColorTable::Instance()->mIdColors)
        EXPECT_TRUE(ImageExists(sprite)) << sprite;
}

TEST_F(PuzzleContentTest, CatalogueNamesOnlyFilesThatExist)
{
    // Terms are loaded before the stars are set up. The check further down expects no star
    // description to still contain a "star_" id.
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    TDeziroVtar::InitStars();
    LoadStages();
    // The stages' four frames and each layout's own (the campaign's seven
    // pictures and two scene levels, the two plain pictures, the two
    // secrets), whose backs leave its clues clear.
    ASSERT_EQ(FrameInfos().size(), 17u);
    for (const TFrameInfo& frame : FrameInfos())
    {
        // A failure prints the frame's id, since the image name alone may be shared by several
        // frames.
        EXPECT_TRUE(ImageExists(frame.mFrameImage.mImageName)) << frame.mId;
        EXPECT_TRUE(ImageExists(frame.mBackImage.mImageName)) << frame.mId;
    }
    ASSERT_EQ(BackInfos().size(), 2u);
    for (const TBackInfo& back : BackInfos())
        EXPECT_TRUE(ImageExists(back.mBack)) << back.mBack;

    // The campaign has three stages, the first with six levels. The usual list holds one stage
    // with two levels.
    ASSERT_EQ(Stages().size(), 3u);
    EXPECT_EQ(Stages()[0]->mLevels.size(), 6u);
    EXPECT_EQ(StagesUsual().size(), 1u);
    EXPECT_EQ(CountLevels(StagesUsual()), 2);
    int withSecrets = 0;
    int withSecretRecord = 0;
    // These are the three names tilesets.xml declares, as TilesetsNameOnlyPicturesThatExist
    // checks. Every level's tileset and secret tilesets must be one of them.
    std::set<std::string> tilesetNames = {"basic", "basic2", "mystery"};
    // Campaign and usual stages go through the same checks.
    for (TStageList* list : {&Stages(), &StagesUsual()})
        for (const TStageInfo* stage : *list)
        {
            EXPECT_NE(FindFrameInfo(stage->mFrame), nullptr) << stage->mFrame;
            for (const TLevelInfo* info : stage->mLevels)
            {
                // The kind is asserted before the static_cast, so the cast to TLevelInfoMosaic is
                // only reached for mosaic levels. A wrong kind ends this test.
                ASSERT_EQ(info->mKind, 3) << info->mFilename;
                const TLevelInfoMosaic* level = static_cast<const TLevelInfoMosaic*>(info);
                // A filename equal to its lower-case copy holds no capital letter.
                EXPECT_EQ(level->mFilename, ToLowerCopy(level->mFilename));
                EXPECT_EQ(tilesetNames.count(level->mTileset), 1u) << level->mFilename;
                for (const std::string& name : level->mSecretTileset)
                    EXPECT_EQ(tilesetNames.count(name), 1u) << level->mFilename;
                EXPECT_NE(FindFrameInfo(level->mFrame), nullptr) << level->mFilename;
                // An empty pocket frame means the level has none. Only a named one must resolve.
                if (!level->mFramePocket.empty())
                {
                    EXPECT_NE(FindFrameInfo(level->mFramePocket), nullptr) << level->mFilename;
                }
                if (!level->mInfo.empty())
                {
                    // FindLayoutInfo returns a reference. An id equal to the name asked for shows
                    // the lookup found that very entry.
                    EXPECT_EQ(FindLayoutInfo(level->mInfo).mId, level->mInfo) << level->mFilename;
                }
                // A level counts as having secrets by its own list, and separately as using the
                // secret record when mSecretIdx is 0 or more.
                withSecrets += level->mSecrets.empty() ? 0 : 1;
                withSecretRecord += level->mSecretIdx >= 0 ? 1 : 0;
                // Four star groups, each naming conditions that exist and have texts.
                ASSERT_EQ(level->mStars.size(), 4u) << level->mFilename;
                for (const auto& group : level->mStars)
                {
                    EXPECT_FALSE(group.empty());
                    for (const std::string& id : group)
                    {
                        const TDeziroVtar* star = TDeziroVtar::Find(id);
                        ASSERT_NE(star, nullptr) << id;
                        // A result with a time limit gives descriptions that format a time their
                        // values.
                        TMosaicLevelResult result;
                        result.timeLimit = 100;
                        EXPECT_EQ(star->GetDescription(result).find(u"star_"), WString::npos) << id;
                    }
                }
            }
        }
    EXPECT_EQ(withSecrets, 2);      // one with its own secrets, one from the record
    EXPECT_EQ(withSecretRecord, 1);
    // Only game type 0 is checked for its tileset list. It must name the two coloured sets in this
    // order.
    EXPECT_NE(FindGameTypeTilesets(0), nullptr);
    EXPECT_EQ(FindGameTypeTilesets(0)->mTilesets, (std::vector<std::string>{"basic", "basic2"}));
    EXPECT_EQ(FindLayoutInfo("default").mId, "default");
    EXPECT_EQ(FindLayoutInfo("small").mId, "small");
    // One entry in the secret record, matching the single level above that uses it.
    EXPECT_EQ(SecretInfos().size(), 1u);
    // Every stage's sounds exist.
    for (const char* sound : {"sounds/complete.ogg", "sounds/cellpaint.ogg"})
        EXPECT_TRUE(fs::is_regular_file(std::string("assets/") + sound)) << sound;
}

// The three tilesets must appear in the order the file lists them.
TEST_F(PuzzleContentTest, TilesetsNameOnlyPicturesThatExist)
{
    LoadTilesets("tilesets/tilesets.xml");
    ASSERT_EQ(Tilesets().size(), 3u);
    EXPECT_EQ(Tilesets()[0]->mName, "basic");
    EXPECT_EQ(Tilesets()[1]->mName, "basic2");
    EXPECT_EQ(Tilesets()[2]->mName, "mystery");
    // Only the first two share this tile layout. The mystery set is checked in its own test.
    for (const TTileset* tileset : {Tilesets()[0], Tilesets()[1]})
    {
        EXPECT_TRUE(ImageExists(tileset->mPreview.mImageName)) << tileset->mName;
        EXPECT_EQ(tileset->mColors, 6);
        // Entry 0 unpainted, two variant groups of six colours, six swatches,
        // then the marked and the mistake cells.
        ASSERT_EQ(tileset->mTiles.size(), 1u + 12u + 6u + 2u) << tileset->mName;
        EXPECT_EQ(tileset->mTiles[0]->mMast, 0);
        for (size_t i = 1; i <= 12; ++i)
        {
            // i from 1 to 6 gives group 0 with mast 1 to 6, and i from 7 to 12 gives group 1 with
            // mast 1 to 6. For example, i = 7 gives 6 / 6 = 1 and 6 % 6 + 1 = 1.
            EXPECT_EQ(tileset->mTiles[i]->mGroup, int(i - 1) / 6);
            EXPECT_EQ(tileset->mTiles[i]->mMast, int(i - 1) % 6 + 1);
        }
        // Indices 13 to 18 are the six swatches, all in group 10.
        for (size_t i = 13; i < 19; ++i)
            EXPECT_EQ(tileset->mTiles[i]->mGroup, 10);
        // The last two entries are told apart by type, -1 for the marked cell and -2 for the
        // mistake.
        EXPECT_EQ(tileset->mTiles[19]->mType, -1);
        EXPECT_EQ(tileset->mTiles[20]->mType, -2);
        for (const TTileInfo* tile : tileset->mTiles)
        {
            EXPECT_TRUE(ImageExists(tile->mSprite)) << tile->mSprite;
            EXPECT_EQ(tile->mSprite, ToLowerCopy(tile->mSprite));
        }
    }
}

TEST_F(PuzzleContentTest, MysteryTilesetCoversUnpaintedMarkedAndMistakenCells)
{
    LoadTilesets("tilesets/tilesets.xml");
    ASSERT_EQ(Tilesets().size(), 3u);
    const TTileset* tileset = Tilesets()[2];
    EXPECT_TRUE(ImageExists(tileset->mPreview.mImageName));
    // Entry 0, six colours and the cover in group 0, the covers of -1 and
    // -2, then six swatches in group 10.
    ASSERT_EQ(tileset->mTiles.size(), 1u + 6u + 1u + 2u + 6u);
    // Returns the last tile in the given group, or nullptr if none has it. Index 7 being the last
    // of group 0 puts the cover right after the six colours.
    const auto lastOfGroup = [&](int group) {
        const TTileInfo* found = nullptr;
        for (const TTileInfo* tile : tileset->mTiles)
            if (tile->mGroup == group)
                found = tile;
        return found;
    };
    ASSERT_NE(lastOfGroup(0), nullptr);
    EXPECT_EQ(lastOfGroup(0), tileset->mTiles[7]);
    EXPECT_EQ(lastOfGroup(0)->mMast, 0);
    ASSERT_NE(lastOfGroup(-1), nullptr);
    EXPECT_EQ(lastOfGroup(-1)->mType, -1);
    ASSERT_NE(lastOfGroup(-2), nullptr);
    EXPECT_EQ(lastOfGroup(-2)->mType, -2);
    // Indices 10 to 15 hold mast 1 to 6. For example, i = 10 gives 10 - 9 = 1.
    for (size_t i = 10; i < 16; ++i)
    {
        EXPECT_EQ(tileset->mTiles[i]->mGroup, 10);
        EXPECT_EQ(tileset->mTiles[i]->mMast, int(i) - 9);
    }
    for (const TTileInfo* tile : tileset->mTiles)
        EXPECT_TRUE(ImageExists(tile->mSprite)) << tile->mSprite;
}

TEST_F(PuzzleContentTest, EveryLevelLoadsItsLayoutWithItsSecrets)
{
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    TDeziroVtar::InitStars();
    LoadStages();
    LoadTilesets("tilesets/tilesets.xml");
    // Counts every level of both lists, so a level missing from the catalogue shows in the total.
    int levels = 0;
    for (TStageList* list : {&Stages(), &StagesUsual()})
        for (const TStageInfo* stage : *list)
            for (const TLevelInfo* info : stage->mLevels)
            {
                const auto* level = static_cast<const TLevelInfoMosaic*>(info);
                SCOPED_TRACE(level->mFilename);
                // A fresh layout per level, so nothing from the previous load carries over.
                MosaicLayout_t layout;
                // Each level loads with its own tileset name and its level info, which supplies
                // the secrets compared below.
                ASSERT_TRUE(layout.Load(level->mFilename, level, level->mTileset, nullptr, false));
                EXPECT_GE(layout.mRows, 5);
                EXPECT_LE(layout.mRows, 15);
                EXPECT_GE(layout.mCols, 5);
                EXPECT_LE(layout.mCols, 20);
                EXPECT_GE(layout.mColorClues.size(), 1u);
                EXPECT_LE(layout.mColorClues.size(), 6u);
                // Every shipped layout groups its cells by five.
                EXPECT_EQ(layout.mSeparatorGroup, 5);
                EXPECT_GT(layout.mItemCount, 0);
                EXPECT_FALSE(layout.mDisplayName.empty());
                EXPECT_EQ(layout.mSecrets.size(), level->mSecrets.size());
                for (const MosaicLayout_t* secret : layout.mSecrets)
                    EXPECT_GT(secret->mItemCount, 0);
                // The part after the last '/'. With no '/', rfind gives npos and npos + 1 wraps to
                // 0, so the whole name is kept.
                const std::string stem = level->mFilename.substr(level->mFilename.rfind('/') + 1);
                // Drops a four-character extension. For example, "layouts/a.xml" gives "a.xml",
                // then "a", so the test looks for textures/layouts/a.png or a.jpg.
                EXPECT_TRUE(ImageExists("textures/layouts/" + stem.substr(0, stem.size() - 4))) << stem;
                ++levels;
            }
    EXPECT_EQ(levels, 12);
    // Every image name of every layout look must exist, including looks no level names.
    for (const TMosaicLayoutInfo& look : LayoutInfos())
        for (const std::string* name : {&look.mCrossVert, &look.mCrossHorz, &look.mOver, &look.mHighlight,
                                        &look.mOverNumbers, &look.mChain, &look.mRowBack, &look.mColBack,
                                        &look.mRowBackLine, &look.mColBackLine, &look.mBaseNumbers,
                                        &look.mBaseNumbersLines})
            EXPECT_TRUE(ImageExists(*name)) << *name;
    // The Roman textures are checked by name here, since no layout look above refers to them.
    for (const char* name : {"textures/items/rewardover", "textures/tilesets/romannumbers",
                             "textures/tilesets/numbercrosshorzrome"})
        EXPECT_TRUE(ImageExists(name)) << name;
}

} // namespace

namespace {

// The scene levels, each in the layout of its game type, with the textures
// the game has: loading writes no log line (every picture, strip, particle
// and tile they name is found, every element is understood).
class SceneLevelContentTest : public PuzzleContentTest
{
};

TEST_F(SceneLevelContentTest, MysteryAndLabyrinthLevelsLoadWithoutALogLine)
{
    // A 64 by 64 canvas is opened so the scene layouts can create their textures.
    TestCanvas canvas;
    ASSERT_TRUE(canvas.Open(64, 64));
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    TDeziroVtar::InitStars();
    LoadStages();
    LoadTilesets("tilesets/tilesets.xml");
    // The catalogue starts the sound device, which opens on a thread of its
    // own and may log its outcome at any time: let it finish first.
    if (TAlStreamManager* sound = TAlStreamManager::Existing())
        sound->HasOutput();
    // Filename and game type of the scene levels, taken from the campaign stages only.
    std::vector<std::pair<std::string, int>> found;
    for (const TStageInfo* stage : Stages())
        for (const TLevelInfo* info : stage->mLevels)
        {
            const auto* level = static_cast<const TLevelInfoMosaic*>(info);
            // 6 is the labyrinth and 7 the mystery land, matching the layout class picked below.
            if (level->mLayType == 6 || level->mLayType == 7)
                found.emplace_back(level->mFilename, level->mLayType);
        }
    ASSERT_EQ(found.size(), 2u);
    for (const auto& [file, laytype] : found)
    {
        SCOPED_TRACE(file);
        // The log is read before the load and compared after drawing. Any line written while
        // loading, updating or drawing fails the test.
        const std::string before = ReadFile(User("log.txt"));
        // A MysteryLand pointer holds either kind, since the labyrinth layout is assigned to it.
        std::unique_ptr<MosaicLayoutMysteryLand_t> layout;
        if (laytype == 6)
            layout = std::make_unique<MosaicLayoutLabyrinth_t>();
        else
            layout = std::make_unique<MosaicLayoutMysteryLand_t>();
        // The level is found again by filename. If two levels shared a name, the last one would
        // win.
        const TLevelInfoMosaic* level = nullptr;
        for (const TStageInfo* stage : Stages())
            for (const TLevelInfo* info : stage->mLevels)
                if (static_cast<const TLevelInfoMosaic*>(info)->mFilename == file)
                    level = static_cast<const TLevelInfoMosaic*>(info);
        ASSERT_TRUE(layout->Load(file, level, level->mTileset, nullptr, false));
        // After the reset, 30 updates of 16 ms each run the scene for about half a second before
        // the draw.
        layout->ResetPlayState();
        for (int i = 0; i < 30; ++i)
            layout->Update(0.016f);
        layout->DrawCells();
        EXPECT_NE(layout->mPicture, nullptr);
        ASSERT_NE(layout->mPicture->GetTexture(), nullptr);
        EXPECT_EQ(layout->mPicture->GetTexture()->GetWidth(), 400);
        // Separators after every fifth column in the maze only.
        EXPECT_EQ(layout->mGridWidth, 400 + (laytype == 6 ? 4 : 0));
        EXPECT_EQ(layout->mBackground.size(), 1u);
        EXPECT_FALSE(layout->mGenerators.empty());
        EXPECT_FALSE(layout->mEffectors.empty());
        if (laytype == 6)
        {
            const auto* maze = static_cast<MosaicLayoutLabyrinth_t*>(layout.get())->mMaze.get();
            EXPECT_TRUE(maze->IsPlayable());
            EXPECT_EQ(maze->mRows, 10);
            // The maze's last cell lies at the same x as the grid cell under it.
            EXPECT_EQ(maze->GetCell(9, 9).x, layout->Cell(9, 9)->mX);
        }
        EXPECT_EQ(ReadFile(User("log.txt")), before);
    }
    // The renderer and texture cache are destroyed before the canvas they drew on is closed.
    TRenderer::Destroy();
    TTextureCache::Destroy();
    canvas.Close();
}

} // namespace
