#pragma once
// The object factory: a room's "type" word becomes a new scene object. The
// keyword table (word, class, kind id) lives here, with a creator per word.
// The scene kinds of this folder fill their creators in the table itself;
// the interactive kinds of kinds/ register theirs at start-up, since a
// lower library cannot name their classes.
#include "scene/Object.h"

#include <cstddef>
#include <new>
#include <span>
#include <string>
#include <string_view>

using TObjectCreator = TObject* (*)();

struct TObjectKeyword
{
    const char* mWord = "";
    const char* mClass = "";
    TObjectKind mKind = 0;
};

// The 90 words in the order they are tested, the empty word first.
std::span<const TObjectKeyword> ObjectKeywordTable();
// The table index of a word (exact, case-sensitive, whole text), or -1.
int FindObjectKeyword(std::string_view word);

// A creator that makes the class with its own initial values; none when
// memory runs out.
template <class T> TObject* CreateSceneObject()
{
    return new (std::nothrow) T();
}

class TBaseObjectFactory
{
public:
    virtual ~TBaseObjectFactory();

    // The keyword switch: a new object owned by the caller, or null. A word
    // outside the table gives null silently; a table word whose class has no
    // creator yet gives null and one log line naming it.
    virtual TObject* Create(const std::string& type);

    // Sets the creator of a table word (also replacing one); false, with a
    // log line, for a word outside the table.
    static bool RegisterCreator(std::string_view word, TObjectCreator creator);
    // The creator of a table word, or null.
    static TObjectCreator FindCreator(std::string_view word);
};

class TObjectFactory : public TBaseObjectFactory
{
public:
    // Makes the singleton when there is none, then the keyword switch.
    TObject* Create(const std::string& type) override;

    // The process-wide factory, made on first use.
    static TObjectFactory* Instance();
    // The factory when it exists, else null (the rooms' reader then makes
    // plain objects itself).
    static TObjectFactory* Existing();
    // Deletes the singleton and clears its pointer.
    static void Destroy();
};
