#pragma once
// The ordered, owning list of tools with lookup by id; one global list holds
// the tools of every loaded room. Also the maker of tools by type word and
// the registry of tool effects.
#include "app/Xml.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DrawObject;
class TTool;

class TToolList
{
public:
    TToolList();
    TToolList(const TToolList&) = delete;
    TToolList& operator=(const TToolList&) = delete;
    ~TToolList();

    static TToolList& Global();
    // Deletes the global list and its tools (at shut-down); the next
    // Global() makes an empty one.
    static void DestroyGlobal();

    // Exact, case-sensitive id; null when none.
    TTool* FindTool(const std::string& name) const;
    // The "tool" children of the element's "tools" child; a duplicate id is dropped.
    void Load(const TXmlElement* element, bool perRoom, const std::string& roomName);
    void LoadImages(bool perRoom, const std::string& roomName);
    void ReleaseImages(bool perRoom, const std::string& roomName);
    void Clear();

    std::vector<std::unique_ptr<TTool>> mTools;

private:
    template <typename Op> void ForSelected(bool perRoom, const std::string& roomName, Op op);
};

// The tool of a registered type word (the interactive kinds register the
// ghost catcher's maker at start-up), else a plain tool; an unregistered
// "ghostcatcher" is made plain with a log line.
std::unique_ptr<TTool> CreateTool(const std::string& type);

using TToolMaker = std::unique_ptr<TTool> (*)();
// Sets the maker of a tool type word (a lower library cannot name the class
// it makes); a null maker removes the word.
void RegisterToolMaker(const std::string& type, TToolMaker maker);

// Effects by name. The registry keeps makers, so every tool that takes an
// effect owns its own copy and nothing is deleted twice. Empty in this game.
class TEffectRegistry
{
public:
    using TMaker = std::function<std::unique_ptr<DrawObject>()>;
    static void Register(const std::string& name, TMaker maker);
    // Null for a name the registry does not hold.
    static std::unique_ptr<DrawObject> Make(const std::string& name);
    static void Clear();
    // Releases the registry itself (at shut-down); it is made again on use.
    static void Destroy();

private:
    static std::map<std::string, TMaker>& Makers();
};
