// "user:user%d" with the puzzle's progress after the profile base, read
// against the bundled catalogue, then the progress queries.
#include "FuzzSupport.h"

#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The catalogue file is copied only once, but LoadStages runs for each input and
    // ReleaseStageCatalogue undoes it at the end.
    static bool copied = false;
    FuzzSetUp(false);
    if (!copied)
    {
        FuzzCopyAsset("stages.xml");
        copied = true;
    }
    LoadStages();
    const std::string bytes = FuzzWithChecksum(data, size);
    FuzzWriteFile("user:user1", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    TUserInfo* info = TUserInfo::Instance();
    info->Load("user:user1");
    for (TModeProgress& mode : info->mModes)
    {
        mode.IsFirstStageComplete(0);
        mode.HasFiveCompletedLevels(1);
        for (int i = 0; i < int(mode.mLevels.size()); ++i)
            mode.GetLevel(i)->bestStars += 0;
    }
    info->AdvanceStageIfDone();
    // A negative score is added on purpose.
    info->AddScore(-1);
    info->mSettings.GetTime(0);
    // Destroying the profile and releasing the catalogue pairs them with Instance and LoadStages,
    // so no state is carried into the next input.
    TUserInfo::Destroy();
    ReleaseStageCatalogue();
    FuzzRemoveFile("user:user1.bad");
    return 0;
}
