/*
 * Shows the level-opening fly window built from ui/levelname.xml. The constructor looks up the
 * caption children and the three star-description text children once. SetLevelInfo later writes
 * the stage/level line, the game type key and each star's description into whichever of those
 * children were found.
 */
#include "game/LevelNameWindow.h"

#include "app/StringUtils.h"
#include "app/Termins.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/UserInfo.h"
#include "ui/SimpleTextImage.h"

namespace {
// Returns the named child only when it is a text image. A missing child, or one of another widget
// type, gives null, and SetLevelInfo skips a null child.
TSimpleTextImage* FindText(TLevelNameWindow& window, const char* name)
{
    TMyWindow* child = window.FindChildByName(name);
    return child && child->GetType() == kWidgetTextImage ? static_cast<TSimpleTextImage*>(child) : nullptr;
}
} // namespace

TLevelNameWindow::TLevelNameWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, "ui/levelname.xml")
{
    mId = kLevelNameWindowId;
    mStageCaption = FindText(*this, "levelname_stage");
    mGameTypeCaption = FindText(*this, "levelname_gametype");
    mStarDescriptions = {FindText(*this, "star1_desc"), FindText(*this, "star2_desc"), FindText(*this, "star3_desc")};
}

void TLevelNameWindow::SetLevelInfo(int32_t stageNumber, int32_t levelNumber, const std::string& gameTypeKey,
                                    const TLevelInfoMosaic* level, const TMosaicLevelResult& result)
{
    TTermins* termins = TTermins::Instance();
    const std::string stageWord = termins->GetText("Stage");
    const std::string levelWord = termins->GetText("Level");
    // With the words translated as Stage and Level, stage 2 level 5 reads "Stage 2-Level 5".
    if (mStageCaption)
        mStageCaption->SetText(
            FormatString("%s %d-%s %d", stageWord.c_str(), stageNumber, levelWord.c_str(), levelNumber));
    if (mGameTypeCaption)
        mGameTypeCaption->SetTextKey(gameTypeKey);
    if (!level)
        return;
    // A player without a chosen difficulty (4), or one past the level's
    // groups, is shown group 0: the same group the result counts.
    const std::vector<std::string>& ids = level->GetStarGroup(TUserInfo::Instance()->mDifficulty);
    // The loop stops at the shorter of the three slots and the group's ids. A group of two ids
    // leaves the third description as it was.
    for (size_t i = 0; i < mStarDescriptions.size() && i < ids.size(); ++i)
    {
        const TDeziroVtar* star = TDeziroVtar::Find(ids[i]);
        if (!star || !mStarDescriptions[i])
            continue;
        mStarDescriptions[i]->mText = star->GetDescription(result);
    }
}
