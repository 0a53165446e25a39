// "user:settings.dat": the display flags and the user list behind the checksum.
#include "FuzzSupport.h"

#include "app/MySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    const std::string bytes = FuzzWithChecksum(data, size);
    // LoadSettings takes no file name, so the input is written under the class's own kFileName.
    FuzzWriteFile(TMySettings::kFileName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    TMySettings settings;
    // Users are queried only when loading succeeded.
    if (settings.LoadSettings())
    {
        for (int i = 0; i < settings.GetUserCount(); ++i)
            settings.IsUserNameUsed(settings.GetUserName(i));
        settings.GetCurrentUserName();
    }
    // Removes any ".bad" file left for the settings so the next input starts without it.
    FuzzRemoveFile("user:settings.dat.bad");
    return 0;
}
