#pragma once
// The run's reward statistics: one record, zero at start, never saved. The
// player's progress mirrors its total score here, the board counts finished
// levels and hints into it and the rewards read it.
#include <cstdint>

struct TRewardConnector
{
    int32_t mScoresTotal = 0;
    int32_t mNotUseShuffleCount = 0;
    int32_t mNotUseHintCount = 0;
    int32_t mRemovePairs10Count = 0;
    int32_t mRemoveCollsCount = 0;
    int32_t mPercentCompleteCount = 0;
    int32_t m3StarsCount = 0;
};

// The one record of the run.
TRewardConnector& RewardConnector();
