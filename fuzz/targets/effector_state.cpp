// A saved effector state: the first byte picks one of a few effector
// descriptions, the rest is the state read into it, which then plays and is
// saved again.
#include "EffectorDescriptions.h"
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "graphics/DrawObject.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    if (size < 1)
        return 0;
    std::unique_ptr<TEffector> effector(FuzzReadEffector(kFuzzEffectorElements[data[0] % kFuzzEffectorCount]));
    if (!effector)
        return 0;
    DrawObject target;
    target.SetPosition(50, 50);
    effector->SetTarget(&target);
    TBaseBuffer buffer;
    buffer.mData.assign(data + 1, data + size);
    effector->LoadState(buffer);
    for (int i = 0; i < 30; ++i)
        effector->Update(i % 4 == 0 ? 0.5f : 0.016f);
    TBaseBuffer again;
    effector->SaveState(again);
    return 0;
}
