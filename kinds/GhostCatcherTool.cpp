/*
 * The ghost catcher tool. LoadDescription reads picture names and offsets, and LoadImages loads
 * their textures once. Apply hides the finger for half a second, starts the glow swing, sets the
 * fill level to full, can start the sparkle effect, and restarts the catch movie centred on the
 * point. Update advances the finger timer, glow, effect and movie. DrawEffectsBack draws the
 * finger, glow and one eye chosen by fill level; DrawEffectsFront draws the movie, sparkles and
 * target. Take and Release drop the effect, end the movie and settle the glow.
 */
#include "kinds/GhostCatcherTool.h"

#include <algorithm>

namespace {

// The catcher's movie may be applied any number of times in practice.
constexpr int32_t kCatcherMoviePlays = 10000000;
constexpr float kFingerHiddenSeconds = 0.5f;
constexpr float kGlowSwingSeconds = 0.3f;

std::string CatcherImageName(const std::string& folder, const std::string& name)
{
    // An empty name stays empty instead of turning into the bare folder path.
    return name.empty() ? name : folder + name;
}

} // namespace

TGhostCatcherTool::TGhostCatcherTool() = default;

TGhostCatcherTool::~TGhostCatcherTool() = default;

std::unique_ptr<TTool> MakeGhostCatcherTool()
{
    return std::make_unique<TGhostCatcherTool>();
}

int32_t TGhostCatcherTool::GetKind() const
{
    return 3;
}

StaticImage* TGhostCatcherTool::GetShapeImage()
{
    return &mShapeImage;
}

void TGhostCatcherTool::LoadDescription(const TXmlElement* element)
{
    TTool::LoadDescription(element);
    const TXmlElement* e = element;
    mShapeName = XmlGetString(e, "shape", "");
    std::string folder = XmlGetString(e, "folder", "");
    // The folder is joined to each name with no separator added between them.
    if (!folder.empty())
        folder = "textures/tools/" + folder;
    mShapeName = CatcherImageName(folder, mShapeName);
    mTargetName = CatcherImageName(folder, XmlGetString(e, "target", ""));
    mFingerName = CatcherImageName(folder, XmlGetString(e, "finger", ""));
    mGlowName = CatcherImageName(folder, XmlGetString(e, "glow", ""));
    mFingerX = XmlGetInt(e, "fingerx", 0);
    mFingerY = XmlGetInt(e, "fingery", 0);
    mEyeX = XmlGetInt(e, "eyex", 0);
    mEyeY = XmlGetInt(e, "eyey", 0);
    mGlowX = XmlGetInt(e, "glowx", 0);
    mGlowY = XmlGetInt(e, "glowy", 0);
    // The list is cleared first, so loading a description again replaces the eyes instead of
    // appending to them.
    mEyeImages.clear();
    std::vector<TXmlElement*> eyes;
    XmlGetChildren(e, "eye", eyes);
    for (const TXmlElement* eye : eyes)
        ReadEyeImage(eye, folder);
    mVideoX = XmlGetInt(e, "videox", 0);
    mVideoY = XmlGetInt(e, "videoy", 0);
    mVideo.mImageName = CatcherImageName(folder, XmlGetString(e, "video", ""));
    mVideo.mWithAlpha = true;
    mVideo.mMaxActivations = kCatcherMoviePlays;
    mRunEffect = XmlGetBool(e, "runeffect", false);
}

void TGhostCatcherTool::ReadEyeImage(const TXmlElement* element, const std::string& folder)
{
    auto eye = std::make_unique<TCatcherEyeImage>();
    eye->image.mImageName = CatcherImageName(folder, XmlGetString(element, "name", ""));
    eye->x = XmlGetInt(element, "x", 0);
    eye->y = XmlGetInt(element, "y", 0);
    mEyeImages.push_back(std::move(eye));
}

void TGhostCatcherTool::LoadImages()
{
    if (mImagesLoaded)
        return;
    TTool::LoadImages();
    mShapeImage.SetImage(mShapeName);
    mTargetImage.SetImage(mTargetName);
    mFingerImage.SetImage(mFingerName);
    mFingerImage.SetPosition(float(mFingerX), float(mFingerY), 0);
    mGlowImage.SetImage(mGlowName);
    for (auto& eye : mEyeImages)
        eye->image.SetImage(eye->image.mImageName);
    mVideo.LoadTextures();
}

void TGhostCatcherTool::ReleaseImages()
{
    TTool::ReleaseImages();
    mShapeImage.ReleaseTexture();
    mTargetImage.ReleaseTexture();
    mFingerImage.ReleaseTexture();
    mGlowImage.ReleaseTexture();
    for (auto& eye : mEyeImages)
        eye->image.ReleaseTexture();
    mVideo.ReleaseTextures();
}

void TGhostCatcherTool::SetFillLevel(float level)
{
    // The target fades as the level rises: level 0.25 gives alpha 0.75, and any level of 1 or more
    // gives 0.
    mTargetAlpha = 1.0f - std::min(level, 1.0f);
    // Clamped before the product: the same eye for every level from 0 up.
    const float share = level >= 1.0f ? 1.0f : (level > 0.0f ? level : 0.0f);
    const int32_t count = int32_t(mEyeImages.size());
    // With four eyes and level 0.6, int(2.4) gives index 2, so the second picture is drawn. Level
    // 0 gives 0, and no eye is drawn. Any level of 1 or more gives 4, the last eye.
    mEyeIndex = std::min(count, int32_t(float(count) * share));
}

void TGhostCatcherTool::StartCatchEffect(int x, int y)
{
    // Both ends share x, so the arcs run from the catch point to 250 pixels below it, each shifted
    // down by its trail's offset.
    mCatchEffect = std::make_unique<TEffectCatchGhostFull>(x, y, x, y + 250);
}

void TGhostCatcherTool::ResetGlow()
{
    // The flags are forced afterwards, so the swinger counts as idle and finished whatever Init
    // left in them.
    mGlowPulse.Init(0.0f, 0.0f, 0.0f, 0.0f);
    mGlowPulse.mState = TValueSwinger::kIdle;
    mGlowPulse.mRunning = false;
    mGlowPulse.mFinished = true;
}

void TGhostCatcherTool::Apply(int x, int y, int stage)
{
    TTool::Apply(x, y, stage);
    mFingerTimer.Set(0.0f, 1.0f, kFingerHiddenSeconds, true);
    mFingerHidden = 1;
    mFingerImage.SetVisible(false);
    mGlowPulse.Init(0.0f, 1.0f, 0.0f, kGlowSwingSeconds);
    // The level is clamped to 1 inside SetFillLevel, so this shows the last eye and hides the
    // target.
    SetFillLevel(10000.0f);
    if (mRunEffect)
        StartCatchEffect(x, y);
    // The movie starts over, centred on the point of the catch.
    mVideo.OnMovieEnded();
    mVideo.ReleaseTextures();
    mVideo.Activate(0, 0, 0);
    // Centring on the catch point: with a frame 200 wide at x 500, the left edge goes to 400.
    mVideo.SetPosition(float(x - mVideo.FrameWidth() / 2), float(y - mVideo.FrameHeight() / 2), 0);
}

void TGhostCatcherTool::Take()
{
    // The base is not run: the catcher has no take sound or take effect.
    mCatchEffect.reset();
    mFingerImage.SetVisible(true);
    mFingerHidden = 0;
    mFingerTimer.SetValue(0.0f);
    ResetGlow();
    mVideo.OnMovieEnded();
}

void TGhostCatcherTool::Release()
{
    TTool::Release();
    mTargetAlpha = 0.0f;
    mFingerHidden = 0;
    ResetGlow();
    mCatchEffect.reset();
    mVideo.OnMovieEnded();
}

void TGhostCatcherTool::Update(float dt)
{
    TTool::Update(dt);
    // mFingerHidden is 1 only from Apply until the timer ends, or until Take or Release clears it.
    if (mFingerHidden == 1 && mFingerTimer.Update(dt))
    {
        mFingerImage.SetVisible(true);
        mFingerHidden = 0;
    }
    mGlowPulse.Update(dt);
    mGlowImage.mAlpha = mGlowPulse.mValue.mCurrent;
    if (mCatchEffect && mCatchEffect->Update(dt))
        mCatchEffect.reset();
    mVideo.Update(dt);
}

void TGhostCatcherTool::DrawEffectsFront(float x, float y, float scale, float alpha)
{
    mVideo.DrawFrame();
    if (mCatchEffect)
        mCatchEffect->DrawSparkles();
    // Draw order: movie, then sparkles, then the base front effects, with the target drawn last on
    // top of all of them.
    TTool::DrawEffectsFront(x, y, scale, alpha);
    const TIntPoint hot = GetCurrentHotSpot();
    mTargetImage.SetPosition(x + float(hot.x), y + float(hot.y), 1);
    mTargetImage.mAlpha = mTargetAlpha;
    mTargetImage.Draw(1.0f);
}

void TGhostCatcherTool::DrawEffectsBack(float x, float y, float scale, float alpha)
{
    TTool::DrawEffectsBack(x, y, scale, alpha);
    mFingerImage.SetPosition(x + float(mFingerX), y + float(mFingerY), 0);
    mFingerImage.Draw(1.0f);
    mGlowImage.SetPosition(x + float(mGlowX), y + float(mGlowY), 0);
    mGlowImage.Draw(1.0f);
    // mEyeIndex counts from 1: index 0 draws no eye, and index n draws picture n-1.
    if (mEyeIndex >= 1 && size_t(mEyeIndex) <= mEyeImages.size())
    {
        TCatcherEyeImage& eye = *mEyeImages[size_t(mEyeIndex - 1)];
        eye.image.SetPosition(float(mEyeX) + float(eye.x) + x, float(mEyeY) + float(eye.y) + y, 0);
        eye.image.Draw(1.0f);
    }
}
