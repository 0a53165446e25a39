/*
 * Keeps the tools of loaded rooms in one owning list, builds each tool by its type word, and holds
 * name-keyed makers for tool effects. Load reads the "tool" children of a "tools" element and
 * makes each through CreateTool. Each tool then reads its own description, room tools are tagged
 * with their room name, and an id already present is dropped. LoadImages and ReleaseImages walk
 * either every tool or one room's tools. The global list and the effect-maker map are heap objects
 * made on first use and deleted only by their own destroy calls, while tool makers sit in a
 * function-local static map.
 */
#include "scene/ToolList.h"

#include "app/Log.h"
#include "graphics/DrawObject.h"
#include "scene/Tool.h"

TToolList::TToolList() = default;

TToolList::~TToolList() = default;

namespace {

// Made on first use, deleted at its shut-down step: its tools hold pictures
// that must go while the renderer still exists, not after SDL has quit.
TToolList* gGlobalToolList = nullptr;
std::map<std::string, TEffectRegistry::TMaker>* gEffectMakers = nullptr;

// Plain function pointers only: nothing to free at shut-down.
std::map<std::string, TToolMaker>& ToolMakers()
{
    static std::map<std::string, TToolMaker> makers;
    return makers;
}

} // namespace

TToolList& TToolList::Global()
{
    // After DestroyGlobal the pointer is null again, so a later call builds a fresh, empty list
    // instead of reaching the deleted one.
    if (!gGlobalToolList)
        gGlobalToolList = new TToolList();
    return *gGlobalToolList;
}

void TToolList::DestroyGlobal()
{
    delete gGlobalToolList;
    gGlobalToolList = nullptr;
}

TTool* TToolList::FindTool(const std::string& name) const
{
    // Linear scan in list order; the first tool whose id matches is returned.
    for (const auto& tool : mTools)
        if (tool->mId == name)
            return tool.get();
    return nullptr;
}

void TToolList::Load(const TXmlElement* element, bool perRoom, const std::string& roomName)
{
    // A null element, or one without a "tools" child, loads nothing.
    const TXmlElement* tools = element ? element->FirstChildElement("tools") : nullptr;
    if (!tools)
        return;
    std::vector<TXmlElement*> children;
    XmlGetChildren(tools, "tool", children);
    for (const TXmlElement* child : children)
    {
        // CreateTool falls back to a plain TTool for an unknown or absent type word (default ""),
        // so tool is never null here.
        std::unique_ptr<TTool> tool = CreateTool(XmlGetString(child, "type", ""));
        tool->LoadDescription(child);
        if (perRoom)
        {
            tool->mRoomTool = true;
            tool->mRoomName = roomName;
        }
        // The check comes after LoadDescription because the id is only known once the tool has
        // read it; the duplicate is destroyed with tool when the loop moves on, so the first tool
        // loaded keeps the id.
        if (FindTool(tool->mId))
        {
            LogDebug(TLogger::Instance(), "Duplicated tool %s", tool->mId.c_str());
            continue;
        }
        mTools.push_back(std::move(tool));
    }
}

template <typename Op> void TToolList::ForSelected(bool perRoom, const std::string& roomName, Op op)
{
    // Asking for one room with an empty room name selects nothing, rather than matching tools
    // whose room name is also empty.
    if (perRoom && roomName.empty())
        return;
    // With perRoom false every tool is visited, room tools included.
    for (auto& tool : mTools)
        if (!perRoom || (tool->mRoomTool && tool->mRoomName == roomName))
            op(*tool);
}

void TToolList::LoadImages(bool perRoom, const std::string& roomName)
{
    ForSelected(perRoom, roomName, [](TTool& tool) { tool.LoadImages(); });
}

void TToolList::ReleaseImages(bool perRoom, const std::string& roomName)
{
    ForSelected(perRoom, roomName, [](TTool& tool) { tool.ReleaseImages(); });
}

void TToolList::Clear()
{
    mTools.clear();
}

void RegisterToolMaker(const std::string& type, TToolMaker maker)
{
    if (maker)
        ToolMakers()[type] = maker;
    else
        ToolMakers().erase(type);
}

std::unique_ptr<TTool> CreateTool(const std::string& type)
{
    const auto found = ToolMakers().find(type);
    // A registered maker that returns null falls through to the plain tool, exactly as an
    // unregistered word does.
    if (found != ToolMakers().end())
        if (std::unique_ptr<TTool> tool = found->second())
            return tool;
    if (type == "ghostcatcher")
        LOG("tools: the ghost catcher is made as a plain tool");
    return std::make_unique<TTool>();
}

std::map<std::string, TEffectRegistry::TMaker>& TEffectRegistry::Makers()
{
    if (!gEffectMakers)
        gEffectMakers = new std::map<std::string, TMaker>();
    return *gEffectMakers;
}

void TEffectRegistry::Destroy()
{
    delete gEffectMakers;
    gEffectMakers = nullptr;
}

void TEffectRegistry::Register(const std::string& name, TMaker maker)
{
    // A second registration under one name replaces the first maker.
    Makers()[name] = std::move(maker);
}

std::unique_ptr<DrawObject> TEffectRegistry::Make(const std::string& name)
{
    auto it = Makers().find(name);
    // An unknown name and an empty std::function both give null, so an empty maker is never
    // called.
    if (it == Makers().end() || !it->second)
        return nullptr;
    return it->second();
}

void TEffectRegistry::Clear()
{
    // Empties the makers but keeps the map allocated, unlike Destroy.
    Makers().clear();
}
