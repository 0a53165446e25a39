// "user:user%d": one player's profile behind the checksum.
#include "FuzzSupport.h"

#include "app/BaseUserInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    // The input is wrapped with its checksum so that the profile reader gets past the check.
    const std::string bytes = FuzzWithChecksum(data, size);
    FuzzWriteFile("user:user1", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    TBaseUserInfo profile;
    profile.Load("user:user1");
    // Each pair that was read is looked up again by its own key and value.
    for (const auto& pair : profile.mPairs)
        profile.HasPair(pair.mKey, pair.mValue);
    // Removes any ".bad" file left for this profile so the next input starts without it.
    FuzzRemoveFile("user:user1.bad");
    return 0;
}
