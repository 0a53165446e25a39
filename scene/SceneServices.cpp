#include "scene/Effector.h"
#include "scene/Executer.h"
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

TExecuter::~TExecuter() = default;
void TExecuter::OnUpdate(TObject*, float) {}
void TExecuter::GetHintText(TObject*, std::string& out, const TObjectEvent&)
{
    out.clear();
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

TXoHintMaker gMakeXoHint = MakeXoHintEffect;
TGlintMaker gMakeGlint = MakeGlintEffect;
