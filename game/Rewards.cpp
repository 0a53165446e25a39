/*
 * Builds the rewards from a document, one object per known type word, and keeps them in one static
 * list that owns them. LoadRewards fills the list and sets the pictures, CheckRewards asks each
 * reward whether it is earned now, and FreeRewards empties the list. Each kind differs only in the
 * statistics counter it hands to the shared once-only check.
 */
#include "game/Rewards.h"

#include "mosaic/StageCatalogue.h"

// Clearing the list in FreeRewards destroys each reward, which releases the textures of its three
// pictures here.
TReward::~TReward()
{
    mImage.ReleaseTexture();
    mImageNotGot.ReleaseTexture();
    mSmall.ReleaseTexture();
}

bool TReward::Check(const TRewardConnector&)
{
    return false;
}

// A reward is earned at most once. With a value of 10, a counter of 9 answers false and 12 answers
// true and sets got; every later call then answers false.
bool TReward::CheckCounter(int32_t counter)
{
    if (mGot)
        return false;
    mGot = counter >= mValue;
    return mGot;
}

void TReward::Load(const TXmlElement* element)
{
    mHint = XmlGetString(element, "hint", "");
    mHintComplete = XmlGetString(element, "hintcomplete", "");
    mValue = XmlGetInt(element, "value", 0);
    mImage.mImageName = XmlGetString(element, "image", "");
    mImageNotGot.mImageName = XmlGetString(element, "imagenotget", "");
    mSmall.mImageName = XmlGetString(element, "small", "");
    mX = XmlGetInt(element, "x", 0);
    mY = XmlGetInt(element, "y", 0);
    mTipX = XmlGetInt(element, "tipx", 0);
    mTipY = XmlGetInt(element, "tipy", 0);
}

void TReward::LoadImages()
{
    for (StaticImage* image : {&mImage, &mImageNotGot, &mSmall})
    {
        const std::string name = image->mImageName;
        image->SetImage(name);
    }
}

bool TRewardPercentComplete::Check(const TRewardConnector& statistics)
{
    // For example, 7 levels of 20 gives 7 * 100 / 20 = 35 percent. The 64-bit product keeps a
    // large count from overflowing before the division.
    const int levels = CountLevels(Stages());
    if (levels <= 0)
        return false;
    const int64_t percent = int64_t(statistics.mPercentCompleteCount) * 100 / levels;
    return CheckCounter(int32_t(percent));
}

std::vector<std::unique_ptr<TReward>>& RewardList()
{
    static std::vector<std::unique_ptr<TReward>> list;
    return list;
}

std::unique_ptr<TReward> CreateReward(const std::string& type)
{
    if (type == "scores")
        return std::make_unique<TRewardScores>();
    if (type == "pairs10")
        return std::make_unique<TRewardRemovePairs10sec>();
    if (type == "percent")
        return std::make_unique<TRewardPercentComplete>();
    if (type == "removecolls")
        return std::make_unique<TRewardRemoveColls>();
    if (type == "3stars")
        return std::make_unique<TReward3StarsCount>();
    if (type == "hint")
        return std::make_unique<TRewardNotUseHint>();
    if (type == "shuffle")
        return std::make_unique<TRewardNotUseShuffle>();
    return nullptr;
}

void ReadRewardElements(const TXmlElement* root)
{
    if (!root)
        return;
    for (const TXmlElement* element = root->FirstChildElement("reward"); element;
         element = element->NextSiblingElement("reward"))
    {
        std::unique_ptr<TReward> reward = CreateReward(XmlGetString(element, "type", ""));
        // An unknown or missing type word is skipped without a log line.
        if (!reward)
            continue;
        reward->Load(element);
        RewardList().push_back(std::move(reward));
    }
}

void LoadRewards(const std::string& fileName)
{
    TXmlDocument* document = nullptr;
    const TXmlElement* root = XmlLoadDocument(fileName, document);
    ReadRewardElements(root);
    // Pictures are set for every reward in the list after the document is read, including rewards
    // added by earlier calls.
    for (auto& reward : RewardList())
        reward->LoadImages();
    delete document;
}

bool CheckRewards(const TRewardConnector& statistics, std::vector<TReward*>& out)
{
    // The out list is appended to and never cleared, so the answer is true whenever it holds
    // entries, even ones from before the call. Every shown kind reports 1 or 2, so each one passes
    // the mask.
    for (auto& reward : RewardList())
        if ((reward->GetCheckKind() & 3) != 0 && reward->Check(statistics))
            out.push_back(reward.get());
    return !out.empty();
}

void FreeRewards()
{
    RewardList().clear();
}
