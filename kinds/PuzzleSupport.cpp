/*
 * Holds the shared puzzle sound helper and the parser for numeric lists.
 */
#include "kinds/PuzzleSupport.h"

#include "app/StringUtils.h"
#include "scene/ObjectSpace.h"

#include <cstdlib>

void PlayPuzzleRootSound(const TObject& object, const std::string& name)
{
    if (name.empty())
        return;
    if (TObjectSpace* root = object.GetRootSpace())
        root->PlaySpaceSound(name);
}

std::vector<int32_t> ParsePuzzleIntList(const std::string& text, char separator)
{
    std::vector<int32_t> values;
    // Empty text returns an empty list directly, before any splitting.
    if (text.empty())
        return values;
    std::vector<std::string> parts;
    SplitString(text.c_str(), separator, parts);
    for (const std::string& part : parts)
        values.push_back(int32_t(std::atoi(part.c_str())));
    return values;
}
