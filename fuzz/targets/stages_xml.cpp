// "stages.xml": frames, both campaigns, backs, tileset rules, looks and
// secret records, and the catalogue's queries over what was read.
#include "FuzzSupport.h"

#include "mosaic/MosaicLayoutInfo.h"
#include "mosaic/StageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    // Queries run only on a catalogue that was read; the release below runs either way.
    if (LoadStagesFromBytes(reinterpret_cast<const char*>(data), size))
    {
        // Modes 0 and 1 are the two campaigns.
        for (int mode = 0; mode < 2; ++mode)
        {
            const TStageList& list = StagesOfMode(mode);
            const int total = CountLevels(list);
            // Indexes run from -1 to the total inclusive, so both out-of-range sides are asked.
            // With 3 levels that is -1 through 3.
            for (int i = -1; i <= total; ++i)
                GetLevelByIndex(i, list);
            // Stage and level both go one step past each end, including the level counts for
            // stages -1 and list.size().
            for (int stage = -1; stage <= int(list.size()); ++stage)
                for (int level = -1; level <= CountStageLevels(list, stage); ++level)
                    GetLevelIndexInMode(stage, level, mode);
            for (const TStageInfo* stage : list)
                for (const TLevelInfo* level : stage->mLevels)
                    if (level->mKind == 3)
                    {
                        // The static cast depends on mKind 3 marking a TLevelInfoMosaic.
                        const TLevelInfoMosaic* mosaic = static_cast<const TLevelInfoMosaic*>(level);
                        // Star groups are asked for d from 0 to 5.
                        for (int d = 0; d < 6; ++d)
                            mosaic->GetStarGroup(d);
                        FindFrameInfo(mosaic->mFrame);
                        FindLayoutInfo(mosaic->mInfo);
                        PickBackInfo(mosaic->mBackIdx);
                    }
        }
    }
    // Released after every input, whether or not it was read.
    ReleaseStageCatalogue();
    return 0;
}
