#pragma once
// The effector elements whose saved states the effector_state target reads
// (its first input byte picks one) and whose seeds MakeSeeds writes.
#include "app/Xml.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"

#include <cstddef>

inline const char* const kFuzzEffectorElements[] = {
    R"(<effector name="a" loop="2"><key id="x" time="0" value="0"/><key id="x" time="1" value="40"/>
       <key id="o" time="0" value="1"/><key id="o" time="2" value="0"/></effector>)",
    R"(<effector name="b"><key id="a" time="0" value="-10"/><key id="a" time="1" value="10"/>
       <key id="sy" time="0" value="1"/><repeater stime="1" time="2" offset="0.5"/></effector>)",
    R"(<effector type="random" name="c" tracks="x,o" minmax="-20,20;0.5,1" changes="2" dt="0.5" tbc="0.2">
       <repeater stime="0.5" time="3"/></effector>)",
    R"(<effector type="shake" name="d"/>)",
};
inline constexpr size_t kFuzzEffectorCount = sizeof(kFuzzEffectorElements) / sizeof(kFuzzEffectorElements[0]);

// The effector an element describes, read; null for an unknown type.
inline TEffector* FuzzReadEffector(const char* xml)
{
    TXmlDocument doc;
    if (doc.Parse(xml) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return nullptr;
    const TXmlElement* element = doc.RootElement();
    TEffector* effector = TEffectorsFactory::Instance()->Create(XmlGetString(element, "type", ""));
    if (effector)
        effector->LoadDescription(element);
    return effector;
}
