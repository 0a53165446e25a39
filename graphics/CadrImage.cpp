/*
 * Plays a frame strip: a sheet cut into equal frames laid out row by row, each shown by moving the
 * image's source rectangle. Load reads the XML attributes and calls Setup, which lays the frames
 * out through SetFrame; Play and Update then step frames on a fixed time, counting cycles and
 * telling the listener each time the strip wraps. TTimeCadrImage steps instead on a list of
 * per-frame durations with its own cursor, frame and loop count. SaveState and LoadState write and
 * read the playback counters in the same order, and loading range-checks them before use.
 */
#include "graphics/CadrImage.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "graphics/RenderHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

TCadrImage::~TCadrImage() = default;

void TCadrImage::Draw(float parentAlpha)
{
    mImage.Draw(parentAlpha);
}

void TCadrImage::SetVisible(bool visible)
{
    mImage.SetVisible(visible);
}

bool TCadrImage::IsVisible() const
{
    return mImage.IsVisible();
}

float TCadrImage::GetX() const
{
    return mImage.GetX();
}

float TCadrImage::GetY() const
{
    return mImage.GetY();
}

void TCadrImage::SetScale(float s)
{
    mImage.SetScale(s);
}

void TCadrImage::SetScaleXY(float sx, float sy)
{
    mImage.SetScaleXY(sx, sy);
}

float TCadrImage::GetAngle() const
{
    return mImage.GetAngle();
}

void TCadrImage::SetAngle(float radians)
{
    mImage.SetAngle(radians);
    // With a source rect set, the image turns about its middle, truncated; e.g. a 64 by 32 frame
    // at 128,0 turns about 160,16.
    mImage.mDirty = true;
    const DrawParams& p = mImage.mParams;
    if (p.mSrcW > 0.0f)
    {
        mImage.mParams.SetCentre(std::trunc(p.mSrcW * 0.5f + p.mSrcX), std::trunc(p.mSrcH * 0.5f + p.mSrcY));
        mImage.mCustomCentre = true;
    }
}

void TCadrImage::LayOutFrames()
{
    mFrames.clear();
    if (mFrameCount <= 0)
        return;
    // A description's frame count is not trusted to size an allocation.
    const int32_t count = std::min(mFrameCount, kMaxLaidOutFrames);
    if (count < mFrameCount)
        LOG("frame strip %s: %d frames, only the first %d are laid out", mFileName.c_str(), mFrameCount, count);
    mFrames.reserve(size_t(count));
    const TTexture* texture = mImage.GetTexture();
    const int32_t sheetWidth = texture && texture->GetWidth() > 0 ? texture->GetWidth() : mSheetWidth;
    // No picture and no "tw", or a sheet narrower than one frame: one column.
    const int32_t columns = mFrameWidth > 0 ? std::max(1, sheetWidth / mFrameWidth) : 1;
    // Positions are computed in 64 bits and clamped, so a large index times a large frame size
    // cannot overflow int.
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (int32_t i = 0; i < count; ++i)
    {
        // A zero frame width or height makes every frame an empty rectangle at 0,0.
        if (mFrameWidth == 0 || mFrameHeight == 0)
            mFrames.push_back({0, 0, mFrameWidth, mFrameHeight});
        else
            mFrames.push_back({clamp(int64_t(mFrameWidth) * (i % columns)), clamp(int64_t(mFrameHeight) * (i / columns)),
                               mFrameWidth, mFrameHeight});
    }
}

void TCadrImage::ShowFrame(int32_t index)
{
    // An index outside the laid-out frames leaves the current picture unchanged, including frames
    // past the layout cap.
    if (index < 0 || size_t(index) >= mFrames.size())
        return;
    const TCadrFrame& f = mFrames[size_t(index)];
    mImage.mParams.SetSourceRect(float(f.x), float(f.y), float(f.w), float(f.h));
    mImage.mDirty = true;
}

void TCadrImage::SetFrame(int32_t index)
{
    mFrame = index;
    // Frames are laid out here only when none exist yet.
    if (mFrames.empty())
        LayOutFrames();
    ShowFrame(index);
}

void TCadrImage::Setup(float frameTime, int32_t frameCount, int32_t frameWidth, int32_t frameHeight)
{
    // Setup rewinds to the start frame and leaves playback stopped; Play must be called to
    // animate.
    mFrame = mStartFrame;
    mFrameTime = frameTime;
    mFrameCount = frameCount;
    mFrameWidth = frameWidth;
    mFrameHeight = frameHeight;
    mFrameElapsed = 0.0f;
    mPlaying = false;
    mFinished = false;
    SetFrame(mStartFrame);
}

void TCadrImage::Load(const TXmlElement* element, bool loadTexture, const std::string& prefix)
{
    if (!element)
        return;
    const std::string name = XmlGetString(element, "filename", "");
    const int x = XmlGetInt(element, "x", 0);
    const int y = XmlGetInt(element, "y", 0);
    const int frames = XmlGetInt(element, "frames", 0);
    const float speed = XmlGetFloat(element, "speed", 0.0f);
    const int frameWidth = XmlGetInt(element, "cadrw", 0);
    const int frameHeight = XmlGetInt(element, "cadrh", 0);
    mSheetWidth = XmlGetInt(element, "tw", 0);
    mSheetHeight = XmlGetInt(element, "th", 0);
    mStartFrame = XmlGetInt(element, "startcadr", 0);
    mImage.SetPosition(float(x), float(y), 0);
    mFileName = prefix + name;
    if (loadTexture)
        mImage.SetImage(mFileName);
    Setup(speed, frames, frameWidth, frameHeight);
    ShowFrame(mFrame);
    mImage.mParams.mBlend = XmlGetBool(element, "additive", false) ? kBlendAdd : kBlendAlpha;
    const float scale = XmlGetFloat(element, "scale", 1.0f);
    // A scale of 0 selects separate scalex and scaley; the default 1 uses the single scale.
    if (scale != 0.0f)
        mImage.SetScale(scale);
    else
        mImage.SetScaleXY(XmlGetFloat(element, "scalex", 1.0f), XmlGetFloat(element, "scaley", 1.0f));
    mImage.SetAngle(DegToRad(XmlGetFloat(element, "angle", 0.0f)));
    const int centreX = XmlGetInt(element, "centerx", 0);
    const int centreY = XmlGetInt(element, "centery", 0);
    // A centre is set only when either coordinate is positive; 0,0 keeps the image's own centre.
    if (centreX > 0 || centreY > 0)
    {
        mImage.mParams.SetCentre(float(centreX), float(centreY));
        mImage.mCustomCentre = true;
    }
    mImage.mDirty = true;
}

void TCadrImage::Play(int32_t loops)
{
    // With no frames Play does nothing. After a pause it resumes where it was; otherwise it
    // restarts at the start frame with a fresh loop count.
    if (mFrames.empty())
        return;
    mFinished = false;
    if (mPaused)
        mPaused = false;
    else
    {
        mFrame = mStartFrame;
        mFrameElapsed = 0.0f;
        ShowFrame(mFrame);
        mLoops = loops;
        mLoopCount = 0;
    }
    mPlaying = true;
}

void TCadrImage::Stop()
{
    mPlaying = false;
}

bool TCadrImage::Update(float dt)
{
    // True only when stopped; a running strip returns false even on the step that ends it, and
    // mFinished tells the end.
    if (!mPlaying)
        return true;
    mFrameElapsed += dt;
    // Each step waits a whole frame time and then drops any excess, so one call advances at most
    // one frame.
    if (mFrameElapsed < mFrameTime)
        return false;
    ++mFrame;
    mFrameElapsed = 0.0f;
    if (mFrame >= mFrameCount)
    {
        if (mListener)
            mListener->OnCadrImageCycle(*this);
        // -1 loops forever; the listener hears every wrap before this is decided.
        if (mLoops == -1)
            mFrame = 0;
        else
        {
            // The play ends when the cycles reach the count: a count of 0 or
            // below is never reached, so those play endlessly too.
            if (mLoopCount < INT32_MAX)
                ++mLoopCount;
            if (mLoops > 0 && mLoopCount >= mLoops)
            {
                mLoopCount = 0;
                mPlaying = false;
                mFinished = true;
            }
            mFrame = mStayOnLast ? mFrameCount - 1 : 0;
        }
    }
    ShowFrame(mFrame);
    return false;
}

void TCadrImage::SaveState(TBaseBuffer& buffer) const
{
    buffer.WriteBool(mPlaying);
    buffer.WriteFloat(mFrameElapsed);
    buffer.WriteInt32(mFrame);
    buffer.WriteInt32(mLoopCount);
    buffer.WriteInt32(mLoops);
}

int32_t TCadrImage::LastSavedFrame() const
{
    // The largest frame a loaded state may keep: the frame count or the layout cap, whichever is
    // larger, held below INT32_MAX so a later increment cannot overflow.
    return std::min(std::max(mFrameCount, kMaxLaidOutFrames), INT32_MAX - 1);
}

void TCadrImage::LoadState(TBaseBuffer& buffer)
{
    // Fields are read back in the order SaveState writes them.
    mPlaying = buffer.ReadByte() != 0;
    mFrameElapsed = buffer.ReadFloat();
    mFrame = buffer.ReadInt32();
    mLoopCount = buffer.ReadInt32();
    mLoops = buffer.ReadInt32();
    // The counters step by one from here: outside their ranges they would
    // run past int instead of wrapping to the first frame or loop. A frame
    // beyond the strip is kept (it shows nothing new) up to the laid-out limit.
    if (mFrame < 0 || mFrame > LastSavedFrame())
    {
        LOG("frame strip %s: saved frame %d of %d is out of range, the first is shown", mFileName.c_str(),
            mFrame, mFrameCount);
        mFrame = 0;
    }
    // A loop count above the larger of mLoops and 0 restarts at 0; e.g. mLoops 3 allows 0 to 3.
    if (mLoopCount < 0 || mLoopCount > std::max(mLoops, 0))
    {
        LOG("frame strip %s: saved loop %d of %d is out of range, counting starts over", mFileName.c_str(),
            mLoopCount, mLoops);
        mLoopCount = 0;
    }
    // A stopped strip keeps the frame it already shows.
    if (mPlaying)
        ShowFrame(mFrame);
}

void TTimeCadrImage::Load(const TXmlElement* element)
{
    std::vector<std::string> pieces;
    // Durations are a comma list under ctime; atof reads an unparsable piece as 0.
    XmlGetStringList(element, "ctime", ',', pieces);
    for (const std::string& piece : pieces)
        mFrameTimes.push_back(float(std::atof(piece.c_str())));
    mTimeCursor = 0;
}

void TTimeCadrImage::StartStepTimer()
{
    // A duration of 0 or less starts no timer, so an idle timer lets the next Update move straight
    // on.
    if (mTimeCursor < mFrameTimes.size() && mFrameTimes[mTimeCursor] > 0.0f)
        mTimer.Start(mFrameTimes[mTimeCursor]);
}

void TTimeCadrImage::Play(int32_t loops)
{
    // Without durations the timed play stays off. Timed play always begins at frame 0, not the
    // start frame.
    mTimeCursor = 0;
    if (mFrameTimes.empty())
    {
        mTimePlaying = false;
        return;
    }
    mTimeLoops = loops;
    mTimePlaying = true;
    mTimeFrame = 0;
    SetFrame(0);
    StartStepTimer();
}

void TTimeCadrImage::Stop()
{
    mTimePlaying = false;
}

bool TTimeCadrImage::Update(float dt)
{
    if (!mTimePlaying)
        return true;
    // While the step timer runs nothing moves; when it ends, or none runs, one step is taken.
    if (mTimer.mActive && !mTimer.Update(dt))
        return false;
    // Passing the last duration counts one loop: a count that was 1 stops the play, so Play(2)
    // runs the durations twice, while 0 and the negatives count down without ever stopping.
    if (++mTimeCursor >= mFrameTimes.size())
    {
        // The least int cannot count down; it plays on like the other negatives.
        if (mTimeLoops != -1 && mTimeLoops != INT32_MIN)
        {
            if (mTimeLoops-- == 1)
            {
                mTimePlaying = false;
                return true;
            }
        }
        mTimeCursor = 0;
    }
    // The frame advances apart from the cursor and wraps at mFrameCount, so durations and frames
    // may differ in number.
    if (++mTimeFrame >= mFrameCount)
        mTimeFrame = 0;
    SetFrame(mTimeFrame);
    StartStepTimer();
    return false;
}

void TTimeCadrImage::SaveState(TBaseBuffer& buffer) const
{
    // The timed fields follow the base fields, so LoadState reads the base part first.
    TCadrImage::SaveState(buffer);
    buffer.WriteInt32(mTimeFrame);
    buffer.WriteInt32(mTimeLoops);
    buffer.WriteBool(mTimePlaying);
    buffer.WriteInt32(int32_t(mTimeCursor));
}

void TTimeCadrImage::LoadState(TBaseBuffer& buffer)
{
    TCadrImage::LoadState(buffer);
    mTimeFrame = buffer.ReadInt32();
    if (mTimeFrame < 0 || mTimeFrame > LastSavedFrame())
    {
        LOG("frame strip %s: saved timed frame %d of %d is out of range, the first is shown", mFileName.c_str(),
            mTimeFrame, mFrameCount);
        mTimeFrame = 0;
    }
    mTimeLoops = buffer.ReadInt32();
    // Any count below -1 reads back as -1, which plays endlessly like the other negatives.
    if (mTimeLoops < -1)
    {
        LOG("frame strip %s: saved loops left %d read as endless", mFileName.c_str(), mTimeLoops);
        mTimeLoops = -1;
    }
    mTimePlaying = buffer.ReadByte() != 0;
    const int32_t cursor = buffer.ReadInt32();
    // A damaged cursor would read past the durations on the next step.
    mTimeCursor = cursor >= 0 && size_t(cursor) < mFrameTimes.size() ? size_t(cursor) : 0;
    // Without durations, as when ctime was never loaded, a saved play does not resume.
    if (mFrameTimes.empty())
        mTimePlaying = false;
    if (mTimePlaying)
    {
        SetFrame(mTimeFrame);
        StartStepTimer();
    }
}
