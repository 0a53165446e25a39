// The board's help: the hint button with its trail and rings, the combo
// badge that turns quick multi-cell strokes into bonus time, and the glint
// that sweeps over a mostly solved picture.
#include "game/BoardMahjong.h"

#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/EffectChange3One.h"
#include "game/EffectRemover.h"
#include "platform/Random.h"
#include "game/HintButton.h"
#include "media/PlaySound.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/RewardConnector.h"
#include "mosaic/UserInfo.h"
#include "ui/SimpleTextImage.h"

namespace {
// Where the combo badge flies from and to, its number's offset, its flight
// and its life.
constexpr TBonusTimePlacement kBoardBonusPlacement{44, 23, 127, 80, -26, -22, 0.5f, 5.0f};
} // namespace

void TBoardMahjong::OnHintClick()
{
    MosaicLayout_t* active = GetActiveLayout();
    std::vector<MosaicItem_t*> cells;
    if (!active->FindHintCells(cells) || cells.empty())
        return;
    RewardConnector().mNotUseHintCount = 1;
    const int32_t startX = mHintButton ? mHintButton->GetCenterX() : 0;
    const int32_t startY = mHintButton ? mHintButton->GetY() - 20 : 0;
    PlaySoundByName("hint");
    mHintEffects.Clear();
    std::vector<TIntPoint> targets;
    targets.reserve(cells.size());
    for (const MosaicItem_t* cell : cells)
        targets.push_back({cell->mX + cell->mWidth / 2, cell->mY + cell->mHeight / 2});
    mHintEffects.Add(0.0f, new EffectRemover(startX, startY, targets, this, active));
    if (mHintButton)
        mHintButton->StartRegeneration();
    ++mHintsUsed;
    mNoHint = 0;
}

void TBoardMahjong::OnRegenerated(int32_t, TMyWindowContainer*, int32_t, TMyWindow*)
{
    PlaySoundByName("hint");
}

void TBoardMahjong::OnRemoverHit(DrawObject* effect, int index, MosaicLayout_t* context)
{
    if (!effect || effect->mExtra == 1)
        return;
    // The ring goes where the trail went: the cell as it was chosen, in the
    // layout the hint was given for, whatever opened or closed since.
    auto* remover = static_cast<EffectRemover*>(effect);
    if (!context || index < 0 || size_t(index) >= remover->mTargets.size())
        return;
    const TIntPoint& point = remover->mTargets[size_t(index)];
    mRingEffects.Add(0.0f, new EffectChange3One(point.x, point.y, 5, -5, 2.0f, 0.7f));
}

void TBoardMahjong::OnBonusTime(int amount)
{
    mComboCount = 0;
    if (Rules().mUseTimer)
        mTimer.mValue += 5.0f * float(amount);
}

void TBoardMahjong::OnBonusTimeShown(DrawObject* effect)
{
    if (!mTimerLabel || !mTimerLabel->mVisible || !effect)
        return;
    auto* badge = static_cast<EffectBonusTime*>(effect);
    const std::vector<TIntPoint> target{{mTimerLabel->GetCenterX(), mTimerLabel->GetCenterY()}};
    auto* trail = new EffectRemover(int32_t(badge->mPath.mX), int32_t(badge->mPath.mY), target, this, nullptr);
    // Marked: its arrival rings no cell.
    trail->mExtra = 1;
    mRingEffects.Add(0.0f, trail);
    PlaySoundByName("timerbonus");
}

void TBoardMahjong::CreateBonusTimeEffect()
{
    DeleteBonusTimeEffect();
    mBonusTimeEffect = new EffectBonusTime(kBoardBonusPlacement, this);
}

void TBoardMahjong::DeleteBonusTimeEffect()
{
    // The pointer is cleared first: the effect's end reaches the board.
    EffectBonusTime* effect = mBonusTimeEffect;
    mBonusTimeEffect = nullptr;
    delete effect;
}

void TBoardMahjong::BonusTimeStep(int32_t count)
{
    if (count < 2)
        return;
    if (mBonusTimeEffect)
    {
        mBonusTimeEffect->AddPair();
        return;
    }
    if (!Rules().mShowBonusTime)
        return;
    if (++mComboCount == 2)
        CreateBonusTimeEffect();
}

void TBoardMahjong::OnBlinkTimerEnd()
{
    if (mBlinkAllowed && GetLayout()->GetCompletePercent() >= 60)
    {
        mBlinkTimer.StartUnit(orv::RandFloat(5.0f, 10.0f));
        delete mBlinkEffect;
        mBlinkEffect = new EffectBlinkColls(GetLayout());
    }
    else
        mBlinkTimer.StartUnit(0.5f);
}
