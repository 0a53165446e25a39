#include "scene/Effector.h"
#include "scene/HintEffects.h"
#include "scene/HintStore.h"

TEffector::~TEffector() = default;
void TEffector::SetTarget(TObject* target)
{
    mTarget = target;
}
void TEffector::Update(float) {}
void TEffector::Start() {}
void TEffector::Finish() {}
bool TEffector::HidesTarget() const
{
    return false;
}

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
