/*
 * Maps each description word of the puzzle kinds to a creator of its object class, so the factory
 * can build these objects from scene descriptions. RegisterPuzzleKinds must run before any
 * description using these words is loaded. A word registered again would go through the same
 * RegisterCreator call, whatever the factory does with repeats.
 */
#include "kinds/PuzzleKinds.h"

#include "scene/ObjectFactory.h"
#include "kinds/CaseLockObjects.h"
#include "kinds/ConjunctWeightObjects.h"
#include "kinds/PlacesObjects.h"
#include "kinds/RotatorObject.h"
#include "kinds/SpinnerObjects.h"
#include "kinds/TagObject.h"
#include "kinds/WeightObjects.h"

// Fifteen class templates are bound to seventeen words, since two places handles each have a
// second word.
void RegisterPuzzleKinds()
{
    TBaseObjectFactory::RegisterCreator("spinner", &CreateSceneObject<TSpinnerObject>);
    TBaseObjectFactory::RegisterCreator("spinner_seq", &CreateSceneObject<TSpinnerSequenceObject>);
    TBaseObjectFactory::RegisterCreator("spinner_echo", &CreateSceneObject<TSpinnerEchoObject>);
    TBaseObjectFactory::RegisterCreator("slide_rotator", &CreateSceneObject<TSlideImageRotator>);
    TBaseObjectFactory::RegisterCreator("case_lock", &CreateSceneObject<TCaseLockObject>);
    TBaseObjectFactory::RegisterCreator("rotator", &CreateSceneObject<TRotatorObject>);
    TBaseObjectFactory::RegisterCreator("places_object", &CreateSceneObject<TPlacesObject>);
    TBaseObjectFactory::RegisterCreator("places_handle_object", &CreateSceneObject<TPlacesHandleObject>);
    // Same class as "places_handle_object": the two words build identical objects.
    TBaseObjectFactory::RegisterCreator("places_handle_object2", &CreateSceneObject<TPlacesHandleObject>);
    TBaseObjectFactory::RegisterCreator("placesitems_object", &CreateSceneObject<TPlacesItemsObject>);
    TBaseObjectFactory::RegisterCreator("placesitems_handle_object", &CreateSceneObject<TPlacesItemsHandleObject>);
    // Same class as "placesitems_handle_object"; the second word adds no behaviour.
    TBaseObjectFactory::RegisterCreator("placesitems_handle_object2", &CreateSceneObject<TPlacesItemsHandleObject>);
    TBaseObjectFactory::RegisterCreator("tag_object", &CreateSceneObject<TTagObject>);
    TBaseObjectFactory::RegisterCreator("weight_system", &CreateSceneObject<TWeightSystemObject>);
    TBaseObjectFactory::RegisterCreator("weight_part", &CreateSceneObject<TWeightPartObject>);
    TBaseObjectFactory::RegisterCreator("conjunct_weight", &CreateSceneObject<TConjunctWeightObject>);
    TBaseObjectFactory::RegisterCreator("conjunct_weightp", &CreateSceneObject<TConjunctWeightParentObject>);
}
