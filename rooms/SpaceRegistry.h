#pragma once
// The rooms' list of spaces with the current one. Installed as the scene's
// space lookup (executers and object targets find rooms by name through it);
// once cleared the lookup answers null again.
#include <string>
#include <vector>

class TGameSpace;

class TSpaceRegistry
{
public:
    // Not owned; a space registered twice is listed once.
    static void Add(TGameSpace* space);
    static void Remove(TGameSpace* space);
    static void SetCurrent(TGameSpace* space);
    // The first space of that name; the current space for an empty name.
    static TGameSpace* Find(const std::string& name);
    static TGameSpace* Current();
    // Makes the list the scene's lookup; Clear empties it and takes it out.
    static void Install();
    static void Clear();

private:
    static std::vector<TGameSpace*>& Spaces();
};
