#include "media/PlaySound.h"

// The sound manager is not part of the build yet: until it is, every id
// plays nothing, which is what an unknown id does too.
void PlaySoundByName(const char*) {}

void PlaySoundIfNamed(const std::string& id)
{
    if (!id.empty())
        PlaySoundByName(id.c_str());
}
