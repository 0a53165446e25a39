// "rewards.xml": the rewards with their pictures, then the check against a
// few statistics records, over a small catalogue (the percentage reward
// divides by its level count) and over an empty one.
#include "FuzzSupport.h"

#include "game/Rewards.h"
#include "mosaic/StageCatalogue.h"

#include <climits>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(true);
    FuzzWriteFile("assets/rewards.xml", data, size);
    LoadRewards("rewards.xml");
    static const char kStages[] =
        "<stages><stages><stage><level filename=\"a.xml\"/><level filename=\"b.xml\"/><level filename=\"c.xml\"/>"
        "</stage></stages></stages>";
    TRewardConnector records[3];
    records[1] = TRewardConnector{100, 1, 1, 1, 1, 2, 1};
    records[2] = TRewardConnector{INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX};
    for (int catalogue = 0; catalogue < 2; ++catalogue)
    {
        if (catalogue == 0)
            LoadStagesFromBytes(kStages, sizeof kStages - 1);
        for (const TRewardConnector& record : records)
        {
            std::vector<TReward*> earned;
            CheckRewards(record, earned);
        }
        ReleaseStageCatalogue();
    }
    FreeRewards();
    return 0;
}
