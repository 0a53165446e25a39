/*
 * Holds one hint store pointer, which both getters return, and the default hint and glint maker
 * functions.
 */
#include "scene/HintEffects.h"
#include "scene/HintStore.h"

namespace {
TObjectHintStore* gHintStore = nullptr;
}

TObjectHintStore* GetObjectHintStore()
{
    return gHintStore;
}

void SetObjectHintStore(TObjectHintStore* store)
{
    gHintStore = store;
}

TObjectHintStore* GetHopaUserInfo()
{
    return gHintStore;
}

TXoHintMaker gMakeXoHint = MakeXoHintEffect;
TGlintMaker gMakeGlint = MakeGlintEffect;
