#pragma once
// The scene objects, puzzle layouts and tools whose saved states the
// object_state, layout_state and tool_state targets read (the first input
// byte picks one) and whose seeds MakeSeeds writes.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutChangeColor.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/MosaicLayoutShowImage.h"
#include "mosaic/Tileset.h"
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
    // Appended, so the committed seeds keep their picks: tool records of both
    // lists with stage limits, a moveable parent with a pivot over two levels
    // of children, and the scene's own kinds that keep a record.
    R"(<object id="lock" x="0" y="0" w="20" h="20" tools="key,oil;rope" toolsae="hammer" maxclicks="2"
         maxclickstool="3" drawtype="1" hints="a,b,c" hint="d" locked="1" active="1" hideonclick="1"/>)",
    R"(<object id="crate" x="40" y="30" w="10" h="10" moveable="1" tcx="5" tcy="5" drawchildsfirst="1">
         <object id="lid" x="1" y="1" w="4" h="4" tools="bar"/><object id="nail" x="2" y="2" w="1" h="1"
         moveable="1" maxclicks="-1"/></object>)",
    R"(<object type="particle" id="sparks" x="5" y="5" w="10" h="10" particle="particles/none" points="1,2;3,4"/>)",
    R"(<object type="hidden" id="coin" x="5" y="5" w="10" h="10" tools="purse" maxclicks="1" hints="x,y"/>)",
    R"(<object type="switcher" id="valve" x="0" y="0" w="8" h="8" maxclicks="4" tools="wheel">
         <object id="pipe" x="1" y="1" w="2" h="2"/></object>)",
    R"(<object type="morph_obj" id="ghost" x="4" y="4" w="8" h="8" mname="b" time="0.5" pause="0.25"
         min_alpha="0.2" max_alpha="0.9" mx="2" my="3"/>)",
    R"(<object type="morph_obj2" id="tide" x="4" y="4" w="8" h="8" mname1="a" mname2="b" x1="1" y1="2" x2="3"
         y2="4" time="0.5" pause="0.25" active="1"/>)",
    R"(<object type="double_morph_obj" id="twin" x="4" y="4" w="8" h="8" mname="b" time="0.5"/>)",
    R"(<object type="doublescore" id="bonus" x="0" y="0" w="8" h="8" time="2"/>)",
    R"(<object type="cloud" id="sky" x="0" y="0" w="32" h="16" imgback="a" imgclouds="b" imgclouds2="c" speed="3"
         speed2="-2" up="1" rect="0,0,32,16"/>)",
    R"(<object type="labyrinth_object" id="maze" x="0" y="0" w="40" h="40" rows="3" cols="3" ballobj="ball">
         <rect width="10" height="10"/><map_desc start_i="0" start_j="0" end_i="2" end_j="2"><map row="0 1 0"/>
         <map row="0 0 0"/><map row="1 1 0"/></map_desc></object>)",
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
inline constexpr const char* kFuzzLayoutFiles[] = {
    R"(<layout><info rows="2" cols="3" startx="100" starty="50"/><line line="120"/><line line="211"/></layout>)",
    R"(<layout><info rows="4" cols="4" mosaicseparator="2" mosaicseparatorsize="3" rewards="1,1;4,4"/>
       <line line="1111"/><line line="1001"/><line line="1001"/><line line="1111"/></layout>)",
    R"(<layout><info rows="2" cols="2"/><line line="11"/><line line="10"/></layout>)",
};

// Every layout class, each on a file that suits it. The first three are the
// plain layout on the files above (the committed seeds' picks); the scene
// layouts read the bundled files of their stages ("asset:"), the colour
// mixing one starting colours of its own.
enum class FuzzLayoutClass
{
    kPlain,
    kRoman,
    kMysteryLand,
    kLabyrinth,
    kShowImage,
    kChangeColor,
};

struct FuzzLayoutCase
{
    FuzzLayoutClass kind;
    const char* file;
    const char* tileset;
};

inline constexpr FuzzLayoutCase kFuzzLayoutCases[] = {
    {FuzzLayoutClass::kPlain, kFuzzLayoutFiles[0], "basic"},
    {FuzzLayoutClass::kPlain, kFuzzLayoutFiles[1], "basic"},
    {FuzzLayoutClass::kPlain, kFuzzLayoutFiles[2], "basic"},
    {FuzzLayoutClass::kRoman, kFuzzLayoutFiles[1], "basic"},
    {FuzzLayoutClass::kMysteryLand, "asset:layouts/mystery01.xml", "mystery"},
    {FuzzLayoutClass::kLabyrinth, "asset:layouts/labyrinth01.xml", "mystery"},
    {FuzzLayoutClass::kShowImage, "asset:layouts/mystery01.xml", "mystery"},
    {FuzzLayoutClass::kChangeColor, R"(<layout><info rows="3" cols="4" startx="100" starty="80"/>
       <line line="1230"/><line line="3321"/><line line="1110"/><init line="45x6"/><init line="99"/></layout>)",
     "mystery"},
};
inline constexpr size_t kFuzzLayoutCount = sizeof(kFuzzLayoutCases) / sizeof(kFuzzLayoutCases[0]);

inline std::unique_ptr<MosaicLayout_t> FuzzMakeLayout(FuzzLayoutClass kind)
{
    switch (kind)
    {
    case FuzzLayoutClass::kRoman:
        return std::make_unique<MosaicLayoutRome_t>();
    case FuzzLayoutClass::kMysteryLand:
        return std::make_unique<MosaicLayoutMysteryLand_t>();
    case FuzzLayoutClass::kLabyrinth:
        return std::make_unique<MosaicLayoutLabyrinth_t>();
    case FuzzLayoutClass::kShowImage:
        return std::make_unique<MosaicLayoutShowImage_t>();
    case FuzzLayoutClass::kChangeColor:
        return std::make_unique<MosaicLayoutChangeColor_t>();
    case FuzzLayoutClass::kPlain:
        break;
    }
    return std::make_unique<MosaicLayout_t>();
}

// Once per process: the files of the scene layouts and of the tilesets they
// draw with. The tileset list itself is loaded (LoadTilesets
// "tilesets/tilesets.xml") and freed around each use.
inline void FuzzPrepareLayouts()
{
    FuzzCopyAsset("tilesets");
    FuzzCopyAsset("textures/tilesets/mystery");
    FuzzCopyAsset("layouts/mystery01.xml");
    FuzzCopyAsset("layouts/labyrinth01.xml");
}

// The layout of a case, loaded (the third with a secret at its first cell);
// inline files go below the working folder's assets/layouts/. Null when the
// file does not load.
inline std::unique_ptr<MosaicLayout_t> FuzzLoadLayout(size_t index,
                                                      void (*write)(const std::string&, const std::string&))
{
    index %= kFuzzLayoutCount;
    const FuzzLayoutCase& layoutCase = kFuzzLayoutCases[index];
    const std::string file = layoutCase.file;
    std::string name = "layouts/state.xml";
    if (file.rfind("asset:", 0) == 0)
        name = file.substr(6);
    else
        write("assets/layouts/state.xml", file);
    write("assets/layouts/secrets/state.xml", kFuzzLayoutFiles[0]);
    TLevelInfoMosaic level;
    if (index == 2)
    {
        level.mSecrets = {"state.xml"};
        level.mSecretPoints = {TIntPoint{1, 1}};
    }
    std::unique_ptr<MosaicLayout_t> layout = FuzzMakeLayout(layoutCase.kind);
    if (!layout->Load(name, index == 2 ? &level : nullptr, layoutCase.tileset, nullptr, false))
        return nullptr;
    return layout;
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
