/*
 * Makes effectors from a type keyword by scanning one fixed table, and keeps a single factory in a
 * file-level pointer. TEffectorsFactory::Create makes sure that instance exists and then uses the
 * base lookup. Destroy deletes the instance and clears the pointer, so a later Instance call makes
 * a fresh one. Each effector is newly allocated and handed to the caller.
 */
#include "scene/EffectorsFactory.h"

#include "scene/CadrEffector.h"
#include "scene/Effector.h"
#include "scene/ParentSignalEffector.h"
#include "scene/RandomEffector.h"
#include "scene/ShakeEffector.h"
#include "scene/ShowPocketEffector.h"
#include "scene/TrajectoryEffector.h"

namespace {

TEffectorsFactory* gEffectorsFactory = nullptr;

template <class T> TEffector* MakeEffectorOfKind()
{
    return new T();
}

struct TEffectorKeyword
{
    const char* keyword;
    TEffector* (*make)();
};

// The one table of keywords, in the order they are tried.
const TEffectorKeyword kEffectorKeywords[] = {
    {"", MakeEffectorOfKind<TEffector>},
    {"cadr", MakeEffectorOfKind<TCadrEffector>},
    {"parent_signal", MakeEffectorOfKind<TParentSignalEffector>},
    {"random", MakeEffectorOfKind<TRandomEffector>},
    {"randomsv", MakeEffectorOfKind<TRandomEffectorOwnSV>},
    {"trajectory", MakeEffectorOfKind<TTrajectoryEffector>},
    {"showpocket", MakeEffectorOfKind<TShowPocketEffector>},
    {"shake", MakeEffectorOfKind<TShakeEffector>},
};

} // namespace

TBaseEffectorsFactory::~TBaseEffectorsFactory() = default;

TEffector* TBaseEffectorsFactory::Create(const std::string& type)
{
    // The comparison is exact, so "random" never matches "randomsv". An empty type yields a plain
    // TEffector, and an unknown type yields null.
    for (const TEffectorKeyword& entry : kEffectorKeywords)
        if (type == entry.keyword)
            return entry.make();
    return nullptr;
}

TEffector* TEffectorsFactory::Create(const std::string& type)
{
    // Called only to create the singleton; its result is not used here.
    Instance();
    return TBaseEffectorsFactory::Create(type);
}

TEffectorsFactory* TEffectorsFactory::Instance()
{
    if (!gEffectorsFactory)
        gEffectorsFactory = new TEffectorsFactory();
    return gEffectorsFactory;
}

TEffectorsFactory* TEffectorsFactory::Existing()
{
    return gEffectorsFactory;
}

void TEffectorsFactory::Destroy()
{
    delete gEffectorsFactory;
    gEffectorsFactory = nullptr;
}
