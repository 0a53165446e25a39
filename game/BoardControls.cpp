// The board window's controls: buttons, the four numbered image groups, the
// labels, and what a click on each of them does.
#include "game/BoardMahjong.h"

#include "app/Log.h"
#include "app/Settings.h"
#include "game/HintButton.h"
#include "game/LevelNameWindow.h"
#include "game/ScreenHooks.h"
#include "media/PlaySound.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutChangeColor.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "ui/MyImage.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIBaseBox.h"
#include "ui/UIButtonInfo.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"

#include <algorithm>

namespace {
// Only these three types are accepted, so callers can static_cast a found descriptor to
// TUIMyButton; a null or other-typed descriptor gives false.
bool IsButtonInfo(const TUIBaseBox* info)
{
    return info && (info->mType == kUIButton || info->mType == kUIRegenerateButton || info->mType == kUILockButton);
}

// Plain and image text descriptors both pass; the result gates the static_cast to TUIText in
// CreateLabels.
bool IsTextInfo(const TUIBaseBox* info)
{
    return info && (info->mType == kUIText || info->mType == kUIImageText);
}

// Looked up on each call and may be null when the board window is not open; every creator returns
// early in that case.
TMyWindow* BoardWindow()
{
    return TMyWindowManager::Instance()->FindWindowById(kBoardWindowId);
}

// Linear search by pointer identity; -1 means the widget is not in the group, so callers test for
// i >= 0.
int32_t IndexIn(const std::vector<TMyImage*>& group, const TMyWindow* widget)
{
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i] == widget)
            return int32_t(i);
    return -1;
}
} // namespace

// Safe to call again: each control is made only while its member is null, and a missing descriptor
// logs and leaves it null for the next try.
void TBoardMahjong::CreateControls()
{
    TMyWindow* window = BoardWindow();
    if (!window)
        return;
    if (!mHintButton)
    {
        TUIBaseBox* info = TUIInfoHolder::Global().FindInfo("hintbtn");
        if (IsButtonInfo(info))
        {
            mHintButton = new THintButton(window);
            mHintButton->ApplyInfo(static_cast<TUIMyButton*>(info));
            mHintButton->mId = kHintButtonId;
            mHintButton->FinishRegeneration();
            mHintButton->mButtonListener = this;
        }
        else
            LOG("board: no button descriptor \"hintbtn\"");
    }
    // The flag sets the starting visibility: tileset, menu and lines buttons show at once, while
    // the two skip buttons and the wire button start hidden.
    mSelectTilesetButton = CreateControlButton(mSelectTilesetButton, window, kSelectTilesetButtonId, true, "strelka");
    mMenuButton = CreateControlButton(mMenuButton, window, kMenuButtonId, true, "menubtn");
    mSkipSecretButton = CreateControlButton(mSkipSecretButton, window, kSkipSecretButtonId, false, "skipsecretbtn");
    mSkipMazeButton = CreateControlButton(mSkipMazeButton, window, kSkipMazeButtonId, false, "skipmazebtn");
    mShowWireButton = CreateControlButton(mShowWireButton, window, kShowWireButtonId, false, "showwirebtn");
    mShowLinesButton = CreateControlButton(mShowLinesButton, window, kShowLinesButtonId, true, "showwhlinesbtn");
    // The tileset panel's picture moves to the descriptor's position only when that descriptor
    // exists; otherwise it keeps its place.
    if (const TUIBaseBox* info = TUIInfoHolder::Global().FindInfo("SelectTilesetImage"))
        mTilesetPanel.mPicture.SetPosition(float(info->mX), float(info->mY));
}

// Returns an existing button unchanged. Callers assign the result back to the same member, so a
// missing descriptor yields nullptr, keeps the member null, and is looked up again on the next
// call.
TMyButton* TBoardMahjong::CreateControlButton(TMyButton* button, TMyWindow* parent, int32_t id, bool visible,
                                              const std::string& descriptor)
{
    if (button)
        return button;
    TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(descriptor);
    if (!IsButtonInfo(info))
    {
        LOG("board: no button descriptor \"%s\"", descriptor.c_str());
        return nullptr;
    }
    button = new TMyButton(parent);
    button->ApplyInfo(static_cast<TUIMyButton*>(info));
    button->mId = id;
    button->mButtonListener = this;
    button->mVisible = visible;
    return button;
}

void TBoardMahjong::CreateLabels()
{
    TMyWindow* window = BoardWindow();
    if (!window)
        return;
    // Takes the member pointer by reference, so a created label lands straight in mGameTypeLabel
    // or mTimerLabel.
    auto make = [&](TSimpleTextImage*& label, const char* name) {
        if (label)
            return;
        TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(name);
        if (!IsTextInfo(info))
        {
            LOG("board: no text descriptor \"%s\"", name);
            return;
        }
        label = TSimpleTextImage::CreateFromInfo(static_cast<TUIText*>(info), window);
    };
    make(mGameTypeLabel, "GameTypeLbl");
    make(mTimerLabel, "TimerValueLbl");
    // The timer label starts with no text or text key; ShowsSomething treats it as empty until the
    // timer writes a value.
    if (mTimerLabel)
    {
        mTimerLabel->mTextKey.clear();
        mTimerLabel->mText.clear();
    }
}

namespace {
// Whether a control shows something now: visible, drawn, and a text only
// while it has text.
bool ShowsSomething(const TMyWindow* control)
{
    if (!control->mVisible || !control->mDrawable)
        return false;
    // Controls that are not text labels count as showing something whenever they are visible and
    // drawable.
    const auto* label = dynamic_cast<const TSimpleTextImage*>(control);
    return !label || !label->mText.empty();
}

// Inclusive on every edge: an outer box at x 10 with width 100 holds an inner box from x 10 to x
// 110.
bool HoldsBox(const TMyWindow* outer, const TMyWindow* inner)
{
    return inner->GetX() >= outer->GetX() && inner->GetY() >= outer->GetY() &&
           inner->GetX() + inner->GetWidth() <= outer->GetX() + outer->GetWidth() &&
           inner->GetY() + inner->GetHeight() <= outer->GetY() + outer->GetHeight();
}
} // namespace

// Each ground image is shown only while some sibling that is not itself a ground image shows
// something wholly inside its box; a ground without a parent is hidden.
void TBoardMahjong::ShowGroundsWithWhatTheyCarry()
{
    for (TMyImage* ground : mGroundImages)
    {
        const TMyWindowContainer* parent = ground->mParent;
        bool carries = false;
        if (parent)
            for (const TMyWindow* control : parent->mChildren)
                if (std::find(mGroundImages.begin(), mGroundImages.end(), control) == mGroundImages.end() &&
                    ShowsSomething(control) && HoldsBox(ground, control))
                {
                    carries = true;
                    break;
                }
        ground->mVisible = carries;
    }
}

// Fills a group once, since a non-empty group returns at once. Names run prefix1, prefix2 and on,
// and stop at the first that is missing or not an image: with "x1", "x2" and "x4" present, the
// group gets two images.
void TBoardMahjong::CollectNumberedImages(std::vector<TMyImage*>& group, bool withListener, const std::string& prefix)
{
    if (!group.empty())
        return;
    TMyWindow* window = BoardWindow();
    if (!window)
        return;
    for (int n = 1;; ++n)
    {
        TUIBaseBox* info = TUIInfoHolder::Global().FindInfo(prefix + std::to_string(n));
        if (!info || info->mType != kUIImage)
            break;
        TMyImage* image = TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), window);
        if (withListener)
            image->SetListener(this);
        group.push_back(image);
    }
}

// Makes the first n images visible and hides the rest, clearing hover on hidden ones so none stays
// highlighted. An n of zero or less hides every image.
void TBoardMahjong::ShowFirst(std::vector<TMyImage*>& group, int32_t n)
{
    for (size_t i = 0; i < group.size(); ++i)
    {
        group[i]->mVisible = int32_t(i) < n;
        if (!group[i]->mVisible)
            group[i]->mHover = false;
    }
}

void TBoardMahjong::CheckFirst(std::vector<TMyImage*>& group, int32_t n)
{
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->mChecked = int32_t(i) < n;
}

// Checks exactly the images whose id equals the given id and unchecks all others.
void TBoardMahjong::CheckById(std::vector<TMyImage*>& group, int32_t id)
{
    for (TMyImage* image : group)
        image->mChecked = image->mId == id;
}

// Brush values are 1-based and b is 0-based, so b starts at the colour after the current one. With
// n 4 and v 2, b is 2; if clue 2 is complete, b moves to 3. A v of 4 wraps to 0, and a negative v
// of -1 gives 3. After n tries the loop stops even when every clue is complete. Without advance, v
// stays and the current colour is chosen again.
void TBoardMahjong::SelectNextColor(MosaicLayout_t* layout, bool advance)
{
    if (!layout)
        return;
    const int32_t n = int32_t(layout->mColorClues.size());
    if (n == 0)
        return;
    int32_t v = layout->GetCurrentBrushValue().value;
    int32_t b = ((v % n) + n) % n;
    for (int32_t tried = 0; layout->mColorClues[size_t(b)]->IsComplete() && tried < n; ++tried)
        b = (b + 1) % n;
    if (advance)
        v = b + 1;
    ChooseColor(layout, v);
}

// Image ids are 0-based and values 1-based: value 3 checks the image with id 2.
void TBoardMahjong::ChooseColor(MosaicLayout_t* layout, int32_t value)
{
    layout->SetCurrentColor(MosaicBrush_t{value, 0});
    layout->MarkDoneRuns(false);
    layout->UpdateCompletedLines(true);
    for (TMyImage* image : mColorImages)
        image->mChecked = image->mId + 1 == value;
    PlaySoundByName("changemosaiccolor");
}

// Images past the layout's clue count get no second drawing.
void TBoardMahjong::UpdateColorDoneMarks(MosaicLayout_t* layout)
{
    if (!layout)
        return;
    for (size_t i = 0; i < mColorImages.size(); ++i)
        mColorImages[i]->mSecondDrawn = i < layout->mColorClues.size() && layout->mColorClues[i]->IsComplete();
}

void TBoardMahjong::UpdateShapeMarks()
{
    // No layout of this game has more than one tile shape: no shape is done.
    for (TMyImage* image : mShapeImages)
        image->mSecondDrawn = false;
}

// Each colour image takes the texture of the last tile with group 10 and a mast of i + 1, searched
// from the end; if none matches, the first tile is used. Colours beyond the image count are logged
// and skipped.
void TBoardMahjong::ApplyColorImages(MosaicLayout_t* layout)
{
    if (!layout)
        return;
    const std::vector<TTileInfo*>* tiles = layout->GetTiles();
    if (!tiles || tiles->empty())
        return;
    const size_t colours = layout->mColorClues.size();
    if (colours > mColorImages.size())
        LOG("board: %d colours but %d colour images", int(colours), int(mColorImages.size()));
    for (size_t i = 0; i < colours && i < mColorImages.size(); ++i)
    {
        const TTileInfo* found = (*tiles)[0];
        for (size_t k = tiles->size(); k-- > 0;)
            if ((*tiles)[k]->mGroup == 10 && (*tiles)[k]->mMast == int32_t(i) + 1)
            {
                found = (*tiles)[k];
                break;
            }
        mColorImages[i]->mMainImage.CopyTexture(found->mImage);
    }
}

// The index is 1-based into mChangeColorImages; 0, an index past the end, or a missing image
// leaves everything unchanged. The layout's mix index follows only while the change-colour layout
// is the current one.
void TBoardMahjong::SetChangeColorIndex(int32_t index)
{
    if (!mChangeColorImage || index < 1 || index > int32_t(mChangeColorImages.size()))
        return;
    mChangeColorIndex = index;
    mChangeColorImage->SetImage(mChangeColorImages[size_t(index - 1)]);
    if (GetLayout() == mChangeColorLayout.get())
        mChangeColorLayout->mMixIndex = index;
}

// Needs a non-null layout, since it reads the clues before any check. Visibility is set first,
// then textures and done marks are applied to the images now shown.
void TBoardMahjong::RefreshLayoutControls(MosaicLayout_t* layout)
{
    const int32_t colours = int32_t(layout->mColorClues.size());
    // Every layout of this game has one tile shape.
    const int32_t shapes = 1;
    if (mShapeImage)
        mShapeImage->mVisible = shapes > 1;
    const bool changeColour = GetLayout() == mChangeColorLayout.get();
    // The change-colour image and its back show only while the current layout is the change-colour
    // layout.
    for (TMyImage* image : {mChangeColorImage, mChangeColorBack})
        if (image)
            image->mVisible = changeColour;
    ShowFirst(mColorImages, colours);
    ShowFirst(mShapeImages, shapes >= 2 ? shapes : 0);
    ApplyColorImages(layout);
    if (mShapeImage && mShapeImage->mVisible)
    {
        mShapeImage->SetImage(mShapePreviews[0]);
        CheckFirst(mShapeImages, 1);
    }
    UpdateColorDoneMarks(layout);
    UpdateShapeMarks();
}

// A click counts only when no fader runs, none of the level-name, lose-message or game-menu
// windows is open, and the board is not lost.
bool TBoardMahjong::ClickAllowed() const
{
    const TMyWindowManager* manager = TMyWindowManager::Instance();
    return !manager->GetCurrentFader() && !manager->FindWindowById(kLevelNameWindowId) &&
           !manager->FindWindowById(kLoseMessageWindowId) && !manager->FindWindowById(kGameMenuWindowId) &&
           mState != kBoardLost;
}

void TBoardMahjong::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow* button)
{
    if (!ClickAllowed())
        return;
    // A finished picture takes no menu or skip: the level is over.
    if (mCompleting && (buttonId == kMenuButtonId || buttonId == kSkipSecretButtonId || buttonId == kSkipMazeButtonId))
        return;
    // Any accepted click resets the presses counter.
    mPressesToSkip = 0;
    MosaicLayout_t* layout = GetLayout();
    switch (buttonId)
    {
    case kSelectTilesetButtonId:
        TUserInfo::Instance()->AddPair("IHelpShown", "TipChangeTileset");
        mTilesetPanel.Open(TUserInfo::Instance()->mTileVariant);
        break;
    case kHintButtonId:
        OnHintClick();
        break;
    case kMenuButtonId:
        // The layout's state and alpha change only when the menu window was created.
        if (TMyWindow* menu = CreateGameMenuWindow(this))
        {
            layout->mState = 1;
            layout->mAlpha = 1.0f;
            TMyWindowManager::Instance()->AddOverlay(menu, 0.0f);
        }
        break;
    case kSkipSecretButtonId:
        PlaySoundByName("skip");
        if (button)
        {
            button->mVisible = false;
            button->mHover = false;
        }
        // The skip button hides even when no secret is active; only an active secret is solved and
        // reported as zero cells applied.
        if (layout->mActiveSecret)
        {
            layout->mActiveSecret->SetSolved();
            OnCellsApplied(0);
        }
        break;
    case kSkipMazeButtonId:
        PlaySoundByName("skip");
        if (button)
        {
            button->mVisible = false;
            button->mHover = false;
        }
        // Solves the whole layout, stops the timer and then runs the picture-complete path.
        layout->SetSolved();
        mTimeStopped = 1;
        OnPictureComplete(layout);
        break;
    case kShowLinesButtonId:
        // Copies the button's checked state into the user settings; nothing happens without the
        // button.
        if (mShowLinesButton)
            TUserInfo::Instance()->mSettings.mShowHVNumbers = mShowLinesButton->mChecked;
        break;
    default:
        break;
    }
}

void TBoardMahjong::OnMouseDown(TMyWindow* widget, const TMouseEvent&)
{
    mPressesToSkip = 0;
    // Tileset images come first: the clicked image's index is both the checked id and the stored
    // tile variant, and progress is saved at once.
    if (const int32_t i = IndexIn(mTilesetImages, widget); i >= 0)
    {
        CheckById(mTilesetImages, i);
        TUserInfo::Instance()->mTileVariant = i;
        GetLayout()->SetTilesetIndex(i);
        PlaySoundByName("changemosaictileset");
        SaveProgress();
        return;
    }
    const int32_t i = IndexIn(mColorImages, widget);
    if (i < 0)
        return;
    MosaicLayout_t* target = GetActiveLayout();
    // Out-of-range indices, completed colours and the colour already on the brush (value i + 1)
    // are ignored, so no sound plays for them.
    if (size_t(i) >= target->mColorClues.size() || target->mColorClues[size_t(i)]->IsComplete() ||
        target->GetCurrentBrushValue().value == i + 1)
        return;
    ChooseColor(target, i + 1);
    UpdateShapeMarks();
}

void TBoardMahjong::OnMouseEnter(TMyWindow* widget)
{
    // Only the change-colour image shows the hint on hover, and never at difficulty 2.
    if (widget && widget == mChangeColorImage && mChangeColorHint && TUserInfo::Instance()->mDifficulty != 2)
        mChangeColorHint->mVisible = true;
}

void TBoardMahjong::OnMouseLeave(TMyWindow* widget)
{
    // Leaving hides the hint at every difficulty and clears its hover.
    if (widget && widget == mChangeColorImage && mChangeColorHint)
    {
        mChangeColorHint->mVisible = false;
        mChangeColorHint->mHover = false;
    }
}
