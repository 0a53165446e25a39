/*
 * Turns the type words of scene descriptions into newly created objects. A fixed keyword table
 * pairs each word with a class name and a number, and a word's position in that table is its index
 * into a parallel array of creator slots. Slots for this folder's own classes are filled when the
 * array is first used; other slots are filled through RegisterCreator. Create finds the word's
 * slot and calls it, returning null for an unknown word or an empty slot. TObjectFactory keeps one
 * heap instance in a file-level pointer, made on demand by Instance and deleted by Destroy.
 */
#include "scene/ObjectFactory.h"

#include "app/Log.h"
#include "scene/CadrObject.h"
#include "scene/CloudsObject.h"
#include "scene/DoubleScoreObject.h"
#include "scene/HiddenObject.h"
#include "scene/LabyrinthObject.h"
#include "scene/MorphingObject.h"
#include "scene/MorphingObject2.h"
#include "scene/ParticleObject.h"
#include "scene/SwitcherObject.h"

#include <array>
#include <iterator>
#include <utility>

namespace {

// In the order of the tests; three pairs of words share a class.
constexpr TObjectKeyword kObjectKeywords[] = {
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

// Entry 0 is the empty word, so an empty type string creates a plain TObject. The assertion must
// be updated whenever a word is added or removed.
constexpr size_t kObjectWordCount = std::size(kObjectKeywords);
static_assert(kObjectWordCount == 90, "89 keywords and the empty word");

using TObjectCreatorSlots = std::array<TObjectCreator, kObjectWordCount>;

// The scene folder's own kinds are in the table from the start; the other
// slots wait for their library's registration.
TObjectCreatorSlots& ObjectCreatorSlots()
{
    // A function-local static is built once, on first use, whichever call reaches it first,
    // registration included. So a creator registered early is never overwritten later by this
    // initialiser.
    static TObjectCreatorSlots slots = [] {
        TObjectCreatorSlots filled{};
        const std::pair<const char*, TObjectCreator> own[] = {
            {"", &CreateSceneObject<TObject>},
            {"switcher", &CreateSceneObject<TSwitcherObject>},
            {"hidden", &CreateSceneObject<THiddenObject>},
            {"particle", &CreateSceneObject<TParticleObject>},
            {"cloud", &CreateSceneObject<TCloudsObject>},
            {"cadrobj", &CreateSceneObject<TCadrObject>},
            {"labyrinth_object", &CreateSceneObject<TLabyrinthObject>},
            {"morph_obj", &CreateSceneObject<TMorphingObject>},
            {"double_morph_obj", &CreateSceneObject<TDoubleMorphingObject>},
            {"morph_obj2", &CreateSceneObject<TMorphingObject2>},
            {"doublescore", &CreateSceneObject<TDoubleScoreObject>},
        };
        for (const auto& [word, creator] : own)
            filled[size_t(FindObjectKeyword(word))] = creator;
        return filled;
    }();
    return slots;
}

// Stays null until Instance is called, and again after Destroy.
TObjectFactory* gObjectFactory = nullptr;

} // namespace

std::span<const TObjectKeyword> ObjectKeywordTable()
{
    return std::span<const TObjectKeyword>(kObjectKeywords, kObjectWordCount);
}

// A linear search whose first match wins. The result is the table position, or -1 when the word is
// absent.
int FindObjectKeyword(std::string_view word)
{
    // Whole-text comparison: a word with an embedded NUL byte matches nothing.
    for (size_t i = 0; i < kObjectWordCount; ++i)
        if (word == std::string_view(kObjectKeywords[i].mWord))
            return int(i);
    return -1;
}

TBaseObjectFactory::~TBaseObjectFactory() = default;

// An unknown word returns null without logging. A known word whose slot is empty is logged and
// also returns null.
TObject* TBaseObjectFactory::Create(const std::string& type)
{
    const int index = FindObjectKeyword(type);
    if (index < 0)
        return nullptr;
    const TObjectCreator creator = ObjectCreatorSlots()[size_t(index)];
    if (!creator)
    {
        LOG("object type \"%s\" (%s) has no class in this build, no object made", kObjectKeywords[index].mWord,
            kObjectKeywords[index].mClass);
        return nullptr;
    }
    return creator();
}

// Overwrites whatever the slot held, built-in creators included, and a null creator empties it.
// Words that share a class have separate slots, so each must be registered on its own.
bool TBaseObjectFactory::RegisterCreator(std::string_view word, TObjectCreator creator)
{
    const int index = FindObjectKeyword(word);
    if (index < 0)
    {
        LOG("object type \"%.*s\" is not a factory word, its class stays unregistered", int(word.size()),
            word.data());
        return false;
    }
    ObjectCreatorSlots()[size_t(index)] = creator;
    return true;
}

// Null both for an unknown word and for a known word with no creator yet.
TObjectCreator TBaseObjectFactory::FindCreator(std::string_view word)
{
    const int index = FindObjectKeyword(word);
    return index < 0 ? nullptr : ObjectCreatorSlots()[size_t(index)];
}

TObject* TObjectFactory::Create(const std::string& type)
{
    // Makes sure the singleton exists. The creation itself only uses the shared slots.
    Instance();
    return TBaseObjectFactory::Create(type);
}

TObjectFactory* TObjectFactory::Instance()
{
    if (!gObjectFactory)
        gObjectFactory = new TObjectFactory();
    return gObjectFactory;
}

// Never creates: null before the first Instance call or after Destroy.
TObjectFactory* TObjectFactory::Existing()
{
    return gObjectFactory;
}

void TObjectFactory::Destroy()
{
    // The creator slots live in the static array, not in the instance, so registrations survive
    // Destroy and a later Instance.
    delete gObjectFactory;
    gObjectFactory = nullptr;
}
