// The object factory over its whole keyword table, with the interactive
// kinds registered as the start-up registers them: each word makes its class
// with its kind id; near-miss words make nothing and log nothing; the
// singleton comes and goes.
#include "support/TestFolders.h"

#include "app/Log.h"
#include "scene/ObjectFactory.h"
#include "kinds/InteractiveKinds.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

// __cxa_demangle returns a malloc'd buffer, so it is released with std::free, which ignores null.
// On a nonzero status the mangled name is answered instead.
std::string FactoryClassNameOf(const TObject& object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(object).name();
    std::free(name);
    return result;
}

size_t CountLogHits(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character past each hit, so overlapping hits count: "aa" occurs twice
    // in "aaa". An empty part matches at every position, which gives text.size() + 1.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The words a room file may name, each with the class it makes and the kind
// id that class reports, written out here so a slip in the factory's own
// table shows.
struct TExpectedKind
{
    // Defaults are an empty word, an empty class and kind 0, the same as the first row, which maps
    // the empty word to a plain TObject.
    const char* mWord = "";
    const char* mClass = "";
    TObjectKind mKind = 0;
};

// The row order must match the factory's table index for index, because the test below checks each
// word's found index against its row number. Three classes appear under two words each:
// TPlacesHandleObject, TPlacesItemsHandleObject and TLightObject. Several classes share kind 0,
// and some other kinds are shared as well.
constexpr TExpectedKind kExpectedKinds[] = {
    {"", "TObject", 0},
    {"switcher", "TSwitcherObject", 2},
    {"hidden", "THiddenObject", 1},
    {"mover", "TMoverObject", 0},
    {"arc_mover", "TArcMoverObject", 13},
    {"shutter_object", "TShutterObject", 34},
    {"multytool", "TMultyToolObject", 0},
    {"particle", "TParticleObject", 47},
    {"cloud", "TCloudsObject", 0},
    {"animlinemover", "TLineMovingAnimObject", 12},
    {"anim", "TAnimObject", 11},
    {"cadrobj", "TCadrObject", 18},
    {"cadritemsobj", "TCadrItemsObject", 19},
    {"udflex", "TUDFlexibleObject", 25},
    {"tag_object", "TTagObject", 38},
    {"labyrinth_object", "TLabyrinthObject", 26},
    {"balance_object", "TBalanceObject", 15},
    {"places_object", "TPlacesObject", 33},
    {"places_handle_object", "TPlacesHandleObject", 32},
    {"places_handle_object2", "TPlacesHandleObject", 32},
    {"placesitems_object", "TPlacesItemsObject", 33},
    {"placesitems_handle_object", "TPlacesItemsHandleObject", 32},
    {"placesitems_handle_object2", "TPlacesItemsHandleObject", 32},
    {"ball_shooter_object", "TBallShooterObject", 16},
    {"asterix", "TSpinStarObject", 14},
    {"gun_ball", "TGunBallObject", 0},
    {"moving_clock_arrow", "TMovingClockArrowObject", 30},
    {"button_seq_control", "TButtonSequenceControlObject", 17},
    {"light_checkbutton", "TLightCheckButtonObject", 27},
    {"light_checkbutton2", "TLCBResetOnUnlockObject", 28},
    {"slider", "TSliderObject", 35},
    {"dragslider", "TDragSliderObject", 36},
    {"springedobj", "TSpringedObject", 37},
    {"timer", "TTimerObject", 0},
    {"shape", "TShapeObject", 45},
    {"focuser", "TFocuserObject", 60},
    {"ghost", "TGhostObject", 22},
    {"infrared", "TInfraredObject", 23},
    {"clockarrow", "TClockArrowObject", 20},
    {"limitedarrow", "TLimitedArrowObject", 29},
    {"clock", "TClockObject", 21},
    {"video", "TVideoObject", 10},
    {"animfile", "TAnimFileObject", 39},
    {"transp", "TTransparentObject", 40},
    {"bring_to_top", "TBringToTopObject", 41},
    {"group", "TGroupObject", 42},
    {"fgroup", "TFoudedGroupObject", 42},
    {"slide_rotator", "TSlideImageRotator", 43},
    {"case_lock", "TCaseLockObject", 44},
    {"rotator", "TRotatorObject", 46},
    {"counter", "TActivateCounter", 48},
    {"textinfo", "TTextInfoObject", 49},
    {"textinfoswitch", "TTextInfoSwitchImageObject", 50},
    {"morph_obj", "TMorphingObject", 51},
    {"double_morph_obj", "TDoubleMorphingObject", 51},
    {"morph_obj2", "TMorphingObject2", 52},
    {"map_obj", "TMapObject", 53},
    {"sound_obj", "TSoundObject", 54},
    {"me_group", "TMouseEventsGroup", 55},
    {"dialog_obj", "TDialogObject", 56},
    {"uv_obj", "TUVObject", 57},
    {"uvspin_obj", "TUVSpinObject", 59},
    {"light_obj", "TLightObject", 58},
    {"fading_video", "TLightObject", 58},
    {"delay_loops_sound", "TDelayLoopsSoundObject", 62},
    {"blending_obj", "TBlendingObject", 63},
    {"collection_item", "TCollectionItemObject", 64},
    {"note_collection", "TNoteCollectionObject", 65},
    {"note_collection_item", "TNoteCollectionItemObject", 66},
    {"doublescore", "TDoubleScoreObject", 67},
    {"doublescorecounter", "TDoubleHOCadrObject", 69},
    {"text_obj", "TTextObject", 68},
    {"change_on_click", "TChangeOnClickObject", 70},
    {"change_on_clickp", "TChangeOnClickParentObject", 71},
    {"spinner", "TSpinnerObject", 72},
    {"spinner_seq", "TSpinnerSequenceObject", 73},
    {"spinner_echo", "TSpinnerEchoObject", 74},
    {"click_button", "TClickButtonObject", 75},
    {"change_on_activate", "TChangeOnActivateObject", 76},
    {"change_on_activatep", "TChangeOnActivateParentObject", 77},
    {"finish_video_wrapper", "TFinishVideoWrapperObject", 78},
    {"conjunct_weight", "TConjunctWeightObject", 79},
    {"conjunct_weightp", "TConjunctWeightParentObject", 80},
    {"weight_system", "TWeightSystemObject", 83},
    {"weight_part", "TWeightPartObject", 82},
    {"seq_show", "TShowSequenceObject", 0},
    {"finder_mover", "TFinderMoverObject", 0},
    {"mouse_enter", "TMouseEnterObject", 84},
    {"target", "TTargetObject", 85},
    {"trajectorymovercadr2", "TrajectoryMoverCadrImage2Object", 0},
};

class ObjectFactoryTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // Registration comes after the folder setup, so its log lines, if any, go to this test's
        // folder.
        RegisterInteractiveKinds();
    }
    void TearDown() override
    {
        // The singleton is destroyed before the folders are torn down, so each test starts with no
        // factory left over.
        TObjectFactory::Destroy();
        TestFolders::TearDown();
    }
    // The log is read again on each call, so comparing two reads shows whether anything was
    // written in between.
    std::string Log() const { return ReadFile(User("log.txt")); }
};

TEST_F(ObjectFactoryTest, TheTableHoldsNinetyWordsOfEightySevenClasses)
{
    const auto table = ObjectKeywordTable();
    ASSERT_EQ(table.size(), std::size(kExpectedKinds));
    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE(std::string("row ") + std::to_string(i));
        EXPECT_STREQ(table[i].mWord, kExpectedKinds[i].mWord);
        EXPECT_STREQ(table[i].mClass, kExpectedKinds[i].mClass);
        EXPECT_EQ(table[i].mKind, kExpectedKinds[i].mKind);
        // Each word's lookup must give its own row index, so two rows with the same word would
        // fail here.
        EXPECT_EQ(FindObjectKeyword(kExpectedKinds[i].mWord), int(i));
    }
    std::set<std::string> words;
    std::set<std::string> classes;
    for (const TObjectKeyword& row : table)
    {
        words.insert(row.mWord);
        classes.insert(row.mClass);
    }
    EXPECT_EQ(words.size(), 90u);
    // 90 distinct words yield 87 distinct classes, which is the three doubled classes in the
    // expected table.
    EXPECT_EQ(classes.size(), 87u);
    // Ids no class uses.
    for (const TObjectKeyword& row : table)
        for (TObjectKind unused : {3, 5, 6, 7, 8, 9, 31, 61, 81})
            EXPECT_NE(row.mKind, unused) << row.mWord;
}

TEST_F(ObjectFactoryTest, EveryWordMakesItsClassWithItsKind)
{
    for (const TExpectedKind& row : kExpectedKinds)
    {
        SCOPED_TRACE(std::string("word \"") + row.mWord + "\"");
        // Each word must have a registered creator before Create is tried, so a missing
        // registration fails here rather than as a null object.
        ASSERT_NE(TBaseObjectFactory::FindCreator(row.mWord), nullptr);
        std::unique_ptr<TObject> object(TObjectFactory::Instance()->Create(row.mWord));
        ASSERT_NE(object, nullptr);
        // The demangled name must match exactly, so a subclass or a related class with a different
        // name fails.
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
    }
    // None of the 90 creations may log "has no class".
    EXPECT_EQ(CountLogHits(Log(), "has no class"), 0u) << Log();
}

TEST_F(ObjectFactoryTest, NearMissWordsMakeNothingAndLogNothing)
{
    const std::string before = Log();
    // Matching is exact and case-sensitive. Changed case, added spaces or tabs, extra suffixes and
    // bare prefixes of real words ("dialog", "fading", "animline") all make nothing.
    const std::string misses[] = {"Cloud",    "cloud ",     " cloud", "cloudobj", "CADROBJ", "anim_",
                                  "animline", "sound_obj2", "x",      "dialog",   "\t",      "fading"};
    // Whole strings with a NUL byte inside: no prefix of them counts.
    const std::string withNul[] = {std::string("cloud\0x", 7), std::string("\0", 1)};
    for (const std::string& word : misses)
        EXPECT_EQ(TObjectFactory::Instance()->Create(word), nullptr) << word;
    for (const std::string& word : withNul)
        EXPECT_EQ(TObjectFactory::Instance()->Create(word), nullptr) << word.size();
    // The log is unchanged, so a failed lookup through Create writes no line at all.
    EXPECT_EQ(Log(), before);
    // The empty word is a plain object.
    std::unique_ptr<TObject> plain(TObjectFactory::Instance()->Create(""));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FactoryClassNameOf(*plain), "TObject");
    EXPECT_EQ(plain->GetKind(), 0);
}

TEST_F(ObjectFactoryTest, SingletonIsMadeByCreateAndReleasedByDestroy)
{
    // Destroying first lets the test prove that the stack factory's Create is what leaves a
    // singleton in place.
    TObjectFactory::Destroy();
    ASSERT_EQ(TObjectFactory::Existing(), nullptr);
    TObjectFactory maker;
    std::unique_ptr<TObject> object(maker.Create("dialog_obj"));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(TObjectFactory::Existing(), nullptr);
    // Instance() answers the singleton that already exists rather than making a second one.
    EXPECT_EQ(TObjectFactory::Instance(), TObjectFactory::Existing());
    TObjectFactory::Destroy();
    EXPECT_EQ(TObjectFactory::Existing(), nullptr);
    // Registration outlives the singleton: a new factory knows the same words.
    std::unique_ptr<TObject> again(TObjectFactory::Instance()->Create("sound_obj"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetKind(), 54);
}

TEST_F(ObjectFactoryTest, RegisteringAWordOutsideTheTableIsRefusedWithALogLine)
{
    // "sound_object" is not in the keyword table, so registration answers false, Create stays
    // null, and the refusal is logged with the word quoted.
    EXPECT_FALSE(TBaseObjectFactory::RegisterCreator("sound_object", &CreateSceneObject<TObject>));
    EXPECT_EQ(TObjectFactory::Instance()->Create("sound_object"), nullptr);
    EXPECT_NE(Log().find("object type \"sound_object\" is not a factory word"), std::string::npos);
}

} // namespace
