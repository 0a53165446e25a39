#pragma once
// The scene objects, puzzle layouts and tools whose saved states the
// object_state, layout_state and tool_state targets read (the first input
// byte picks one) and whose seeds MakeSeeds writes.
#include "app/Xml.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "scene/Object.h"
#include "scene/ObjectFactory.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"
#include "kinds/InteractiveKinds.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The frame-strip object stands fifth: an input once found by fuzzing, which
// begins with 0x7c, picks it.
inline const char* const kFuzzObjectElements[] = {
    R"(<object id="plain" x="10" y="20" w="30" h="40" hint="one,two,three" maxclicks="3">
         <object id="child" x="1" y="2" w="3" h="4" hint="four"/></object>)",
    R"(<object type="dialog_obj" id="talk" x="30" y="20" w="20" h="20" maxclicks="3"/>)",
    R"(<object type="hidden" id="key" x="5" y="5" w="10" h="10" hint="found"/>)",
    R"(<object type="switcher" id="lamp" x="0" y="0" w="8" h="8"/>)",
    R"(<object type="cadrobj" id="wheel" anim="wheel" frames="4" w="16" h="16" loop="3"/>)",
    R"(<object id="moved" x="3" y="4" w="5" h="6" move="1" tcx="2" tcy="1"/>)",
};
inline constexpr size_t kFuzzObjectCount = sizeof(kFuzzObjectElements) / sizeof(kFuzzObjectElements[0]);

// The object an element describes, read through the factory; null for an
// unknown type.
inline TObject* FuzzReadObject(const char* xml)
{
    RegisterInteractiveKinds();
    TXmlDocument doc;
    if (doc.Parse(xml) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return nullptr;
    const TXmlElement* element = doc.RootElement();
    TObject* object = TObjectFactory::Instance()->Create(XmlGetString(element, "type", ""));
    if (!object)
        return nullptr;
    object->LoadDescription(element, "rooms/fuzz/");
    std::vector<TXmlElement*> children;
    XmlGetChildren(element, "object", children);
    for (const TXmlElement* child : children)
        if (TObject* read = TObjectFactory::Instance()->Create(XmlGetString(child, "type", "")))
        {
            read->LoadDescription(child, "rooms/fuzz/");
            read->mParentObject = object;
            object->AddChild(read);
        }
    object->LinkChildren();
    return object;
}

// Layout files: two colours, a grid with separators and rewards, and one
// with a secret layout behind a cell.
inline const char* const kFuzzLayoutFiles[] = {
    R"(<layout><info rows="2" cols="3" startx="100" starty="50"/><line line="120"/><line line="211"/></layout>)",
    R"(<layout><info rows="4" cols="4" mosaicseparator="2" mosaicseparatorsize="3" rewards="1,1;4,4"/>
       <line line="1111"/><line line="1001"/><line line="1001"/><line line="1111"/></layout>)",
    R"(<layout><info rows="2" cols="2"/><line line="11"/><line line="10"/></layout>)",
};
inline constexpr size_t kFuzzLayoutCount = sizeof(kFuzzLayoutFiles) / sizeof(kFuzzLayoutFiles[0]);

// The layout file of an index, loaded (the third with a secret at its first
// cell); the files go below the working folder's assets/layouts/.
inline bool FuzzLoadLayout(MosaicLayout_t& layout, size_t index, void (*write)(const std::string&, const std::string&))
{
    write("assets/layouts/state.xml", kFuzzLayoutFiles[index]);
    write("assets/layouts/secrets/state.xml", kFuzzLayoutFiles[0]);
    TLevelInfoMosaic level;
    if (index == 2)
    {
        level.mSecrets = {"state.xml"};
        level.mSecretPoints = {TIntPoint{1, 1}};
    }
    return layout.Load("layouts/state.xml", index == 2 ? &level : nullptr, "basic", nullptr, false);
}

inline const char* const kFuzzToolElements[] = {
    R"(<tool id="lamp" parts="3" imginv="i1,i2,i3" maxclicks="2"><tool id="wick"/><tool id="oil"/></tool>)",
    R"(<tool id="rope" parts="1" subtools="x,a,b; y,c,d" subpurtsdraw="1" imginv="i"/>)",
    R"(<tool id="key" imgfly="f1,f2" hx="1" hy="2" handx="3" handy="4" power="0.5"/>)",
};
inline constexpr size_t kFuzzToolCount = sizeof(kFuzzToolElements) / sizeof(kFuzzToolElements[0]);

inline std::unique_ptr<TTool> FuzzReadTool(const char* xml)
{
    TXmlDocument doc;
    if (doc.Parse(xml) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return nullptr;
    std::unique_ptr<TTool> tool = CreateTool(XmlGetString(doc.RootElement(), "type", ""));
    tool->LoadDescription(doc.RootElement());
    return tool;
}
