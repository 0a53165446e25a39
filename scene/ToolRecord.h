#pragma once
// A tool an object hands to the player: read from the object's "tools" and
// "toolsae" lists; only the used flag changes in play and is saved.
#include <cstdint>
#include <string>

class TObject;

struct TToolRecord
{
    std::string mName;
    std::string mSecondName;
    // 0 hands the tool over, any other value only marks the record used.
    int32_t mGiveMode = 0;
    bool mUsed = false;
    TObject* mOwner = nullptr;
};
