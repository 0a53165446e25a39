/*
 * A function-local static, built on first call and shared afterwards.
 */
#include "mosaic/RewardConnector.h"

TRewardConnector& RewardConnector()
{
    static TRewardConnector record;
    return record;
}
