/*
 * The constructor places the star shapes and stars, keeps only the picture children of the preview
 * size, and loads the level picture or renders the solved board. OnShown starts the award only for
 * a won level. Update then awards one star per interval up to the star count, and each star adds
 * two endless glows to mGlows. Glows are cleared when the window closes and in the destructor.
 */
#include "game/LevelCompleteWindow.h"

#include "app/MyFile.h"
#include "game/BoardMahjong.h"
#include "game/EffectChange3One.h"
#include "media/PlaySound.h"
#include "mosaic/MosaicLayout.h"
#include "ui/MyImage.h"
#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

namespace {
// Returns null for a missing child or one that is not an image.
TMyImage* FindImageChild(TMyWindowContainer& window, const char* name)
{
    TMyWindow* child = window.FindChildByName(name);
    return child && child->GetType() == kWidgetImage ? static_cast<TMyImage*>(child) : nullptr;
}

// The picture, back and frame children of the three sizes.
constexpr const char* kPictureChildren[3][3] = {
    {"image", "imageback", "imageframe"},
    {"imagebig", "imagebackbig", "imageframebig"},
    {"imagebig15", "imagebackbig15", "imageframebig15"},
};
constexpr const char* kBackPictures[3] = {"textures/gui/levelcomplete/frameback",
                                          "textures/gui/levelcomplete/framebackbig",
                                          "textures/gui/levelcomplete/framebackbig15"};
constexpr const char* kFramePictures[3] = {"textures/gui/levelcomplete/frame", "textures/gui/levelcomplete/framebig",
                                           "textures/gui/levelcomplete/framebig15"};
} // namespace

TLevelCompleteWindow::TLevelCompleteWindow(const TLevelSummary& summary, const TLevelInfoMosaic*,
                                           TFlyWindowListener* listener)
    : TFlyWindow(listener, true, "ui/levelcomplete.xml"), mWon(summary.won), mStarCount(summary.stars),
      mLayoutName(summary.layoutName), mPreviewType(summary.previewType)
{
    mId = kLevelCompleteWindowId;
    mCloseRequest = false;
    static const char* const kStarNames[3] = {"Star1", "Star2", "Star3"};
    for (size_t i = 0; i < 3; ++i)
    {
        // A missing descriptor leaves its star at (0, 0).
        const TUIBaseBox* info = mHolder ? mHolder->FindInfo(kStarNames[i]) : nullptr;
        const float x = info ? float(info->mX) : 0.0f;
        const float y = info ? float(info->mY) : 0.0f;
        // A star and its shape share a position, so the star covers its shape once shown.
        mStarShapes[i].SetPosition(x, y, 1);
        mStars[i].SetPosition(x, y, 1);
        // Stars stay hidden until AwardStar shows them.
        mStars[i].SetVisible(false);
    }
    TMyWindow* next = FindChildByName("nextlevel");
    mNextLevelButton = next && next->GetType() == kWidgetButton ? static_cast<TMyButton*>(next) : nullptr;

    // PreviewSize maps any other type (say 7) to 2, the big15 children.
    const int32_t size = PreviewSize(mPreviewType);
    for (int32_t s = 0; s < 3; ++s)
        for (const char* name : kPictureChildren[s])
            if (TMyImage* child = FindImageChild(*this, name))
            {
                // Children of the other two sizes are hidden and lose their hover.
                child->mVisible = s == size;
                if (!child->mVisible)
                    child->mHover = false;
            }
    if (TMyImage* back = FindImageChild(*this, kPictureChildren[size][1]))
        back->SetImage(kBackPictures[size]);
    if (TMyImage* frame = FindImageChild(*this, kPictureChildren[size][2]))
        frame->SetImage(kFramePictures[size]);
    mPicture = FindImageChild(*this, kPictureChildren[size][0]);
    if (mPicture)
    {
        // The stem comes exactly from the catalogue: the name test is case-sensitive.
        const std::string stem = "textures/biglayouts/" + mLayoutName;
        // The level picture is used only when a png or jpg with the exact stem exists. Otherwise
        // the board's solved picture is copied in.
        if (!mLayoutName.empty() && (FileExists(stem + ".png") || FileExists(stem + ".jpg")))
        {
            mPicture->mDrawMode = 0;
            mPicture->SetImage(stem);
        }
        else
        {
            mPicture->mDrawMode = 1;
            // With no board, nothing is copied and the picture stays empty.
            if (TBoardMahjong* board = TBoardMahjong::Existing())
            {
                MosaicLayout_t* layout = board->GetLayout();
                // The solved picture is rendered first so that the copy has something in it.
                layout->RenderSolvedPicture();
                mPicture->mMainImage.CopyTexture(layout->mSolvedPicture);
            }
        }
    }
    for (size_t i = 0; i < 3; ++i)
    {
        mStarShapes[i].SetImage(kStarShapePicture);
        mStars[i].SetImage(kStarPicture);
    }
}

TLevelCompleteWindow::~TLevelCompleteWindow()
{
    // This releases the texture that was loaded or copied into the picture child.
    if (mPicture)
        mPicture->mMainImage.ReleaseTexture();
    mGlows.Clear();
    for (size_t i = 0; i < 3; ++i)
    {
        mStarShapes[i].ReleaseTexture();
        mStars[i].ReleaseTexture();
    }
}

void TLevelCompleteWindow::OnShown(TMyWindow*, int32_t)
{
    // A lost level stays at kAwardNone, so no star is ever awarded.
    mAwardState = mWon ? kAwardRunning : kAwardNone;
}

void TLevelCompleteWindow::OnClosing(TMyWindow*, int32_t)
{
    mGlows.Clear();
}

void TLevelCompleteWindow::AwardStar()
{
    const size_t index = size_t(mAwarded);
    // The check stops an award past the third star place.
    if (index >= mStars.size())
        return;
    StaticImage& star = mStars[index];
    star.SetVisible(true);
    // Glows are placed at the star's place plus the window position, cut to whole pixels.
    const float x = float(int32_t(star.GetX()) + GetX());
    const float y = float(int32_t(star.GetY()) + GetY());
    // Two glows per star, both from alpha 0.7 and endless: one reaches 1.5x in 1.5 s, the other 2x
    // in 1.7 s.
    for (const auto& [duration, scale] : {std::pair{1.5f, 1.5f}, std::pair{1.7f, 2.0f}})
    {
        auto* glow = new EffectChange3One(x, y, duration, scale, 0.7f, false);
        glow->SetImage(kStarPicture);
        glow->mRepeatCount = -1;
        mGlows.Add(0.0f, glow);
    }
    PlaySoundByName("gotstar");
    ++mAwarded;
    // The next star waits mAwardInterval. With three stars and 0.5 s, they appear at the first
    // update, then 0.5 s and 1.0 s later.
    mAwardDelay = mAwardInterval;
    if (mAwarded >= mStarCount)
        mAwardState = kAwardDone;
}

bool TLevelCompleteWindow::Update(float dt)
{
    // When the base update reports true, glows and awards are not stepped this frame.
    if (TFlyWindow::Update(dt))
        return true;
    if (mAwardState == kAwardRunning)
    {
        if (mAwardDelay > 0.0f)
            mAwardDelay -= dt;
        // With a zero delay at the start, the first star comes on the first update after OnShown.
        if (mWon && mAwarded < mStarCount && mAwardDelay <= 0.0f)
            AwardStar();
    }
    mGlows.Update(dt);
    // mCloseRequest is false from the constructor and is not set anywhere in this file.
    return mCloseRequest;
}

void TLevelCompleteWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
    // Glows are drawn before the stars, so the stars appear on top of them.
    mGlows.Draw();
    int32_t x = GetX();
    int32_t y = GetY();
    // Stars are offset by the window plus its parent's absolute position, while the glows use only
    // the window position.
    if (mParent)
    {
        int32_t px = 0, py = 0;
        mParent->GetAbsolutePosition(px, py);
        x += px;
        y += py;
    }
    for (auto* row : {&mStarShapes, &mStars})
        for (StaticImage& image : *row)
        {
            if (!image.IsVisible())
                continue;
            image.mOffsetX = float(x);
            image.mOffsetY = float(y);
            // The image is marked dirty so that the new offset is applied.
            image.mDirty = true;
            image.Draw(mAlpha);
        }
}

void TLevelCompleteWindow::DisableNextLevel()
{
    // Does nothing when the window has no next-level button.
    if (mNextLevelButton)
        mNextLevelButton->mDisabled = true;
}
