#pragma once
// Achievements read from "rewards.xml": each reward watches one counter of
// the run's statistics and is earned once, the first finished level at which
// that counter reaches its value. Nothing shows them; what earning changes is
// the reward's own got flag.
#include "app/Xml.h"
#include "graphics/StaticImage.h"
#include "mosaic/RewardConnector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TReward
{
public:
    TReward() = default;
    TReward(const TReward&) = delete;
    TReward& operator=(const TReward&) = delete;
    virtual ~TReward();

    // Earned now: false once got; otherwise got becomes (counter >= value).
    virtual bool Check(const TRewardConnector& statistics);
    // Bit 0 or 1 set: the reward takes part in the check.
    virtual int32_t GetCheckKind() const { return 1; }
    virtual void Load(const TXmlElement* element);
    virtual void LoadImages();

    bool mGot = false;
    std::string mHint;
    std::string mHintComplete;
    int32_t mValue = 0;
    StaticImage mImage;
    StaticImage mImageNotGot;
    StaticImage mSmall;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mTipX = 0;
    int32_t mTipY = 0;

protected:
    bool CheckCounter(int32_t counter);
};

class TRewardScores : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.mScoresTotal); }
};

class TRewardRemovePairs10sec : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.mRemovePairs10Count); }
    int32_t GetCheckKind() const override { return 2; }
};

class TRewardPercentComplete : public TReward
{
public:
    // Against every level of the first campaign's stages; no level at all
    // earns nothing.
    bool Check(const TRewardConnector& statistics) override;
};

class TRewardRemoveColls : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.mRemoveCollsCount); }
    int32_t GetCheckKind() const override { return 2; }
};

class TReward3StarsCount : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.m3StarsCount); }
};

class TRewardNotUseHint : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.mNotUseHintCount); }
};

class TRewardNotUseShuffle : public TReward
{
public:
    bool Check(const TRewardConnector& statistics) override { return CheckCounter(statistics.mNotUseShuffleCount); }
};

// The rewards of the file, in file order; the list owns them.
std::vector<std::unique_ptr<TReward>>& RewardList();
// Null for a type word that names no kind (exact, case-sensitive).
std::unique_ptr<TReward> CreateReward(const std::string& type);
// The "reward" children of the root, appended in document order.
void ReadRewardElements(const TXmlElement* root);
// Start-up: the file in a document of its own, then every reward's pictures.
void LoadRewards(const std::string& fileName);
// Every reward whose check says earned goes to the out list, in file order;
// true when there is one.
bool CheckRewards(const TRewardConnector& statistics, std::vector<TReward*>& out);
// Shut-down.
void FreeRewards();
