// An effector element of any kind, read through the factory by its "type",
// bound to an object and played: updates, finish and start, a copy, and the
// saved state read back into the copy.
#include "FuzzSupport.h"

#include "app/BaseBuffer.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    TXmlDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return 0;
    const TXmlElement* element = doc.RootElement();
    std::unique_ptr<TEffector> effector(TEffectorsFactory::Instance()->Create(XmlGetString(element, "type", "")));
    if (!effector)
        return 0;
    effector->LoadDescription(element);
    TObject target;
    target.mW = 20;
    target.mH = 10;
    target.mEffectorName = effector->mName;
    target.SetPosition(100, 100);
    target.AttachEffector(effector.get());
    for (int i = 0; i < 20; ++i)
        target.Update(i % 3 == 0 ? 0.25f : 0.016f);
    effector->Finish();
    effector->Update(0.1f);
    effector->Start();
    std::unique_ptr<TEffector> copy(effector->Clone());
    for (int i = 0; i < 5; ++i)
    {
        effector->Update(0.3f);
        copy->Update(0.3f);
    }
    TBaseBuffer buffer;
    effector->SaveState(buffer);
    copy->LoadState(buffer);
    copy->ClearKeys();
    copy->Update(0.1f);
    effector.reset();
    copy->Update(0.1f);
    return 0;
}
