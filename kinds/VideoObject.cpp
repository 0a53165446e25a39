/*
 * Plays a movie as a scene object. Activate opens a decoder and a streaming texture of the frame's
 * size, posts the interface, location and frame messages and zeroes the clocks; Update then
 * advances the elapsed time, fires due sound and monologue cues, decodes once per frame period and
 * copies the frame into the texture until the decoder has no data left, when OnMovieEnded posts
 * the restoring messages and runs the object's click stage. After a play, a repeat timer can start
 * it again. SaveState and LoadState keep one field order.
 */
#include "kinds/VideoObject.h"

#include "app/BaseBuffer.h"
#include "app/GameMessage.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "platform/Random.h"
#include "graphics/DrawParams.h"
#include "scene/Executer.h"
#include "scene/ObjectListener.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void PostVideoMessage(const char* name, const std::string& param)
{
    PostGameMessage(TGameMessage(name, 0, param), false);
}

// A cue index read from a save: below 0 it would index before the list.
int32_t SavedCueIndex(int16_t raw, const std::string& object, const char* list)
{
    // A non-negative index passes even when past the end; FireDueCue then fires nothing for that
    // list.
    if (raw >= 0)
        return raw;
    LOG("video %s: saved %s cue index %d starts the cues over", object.c_str(), list, int(raw));
    return 0;
}

// Fires the next cue of a list when its time has come; one per update.
void FireDueCue(const std::vector<TVideoCue>& cues, int32_t& index, float elapsed, const char* message)
{
    // Once every cue of a list has fired, the index sits at the end and nothing more is posted.
    if (index < 0 || size_t(index) >= cues.size())
        return;
    const TVideoCue& cue = cues[size_t(index)];
    // Cues fire in list order, so a cue listed after a later-timed one waits for it, and two cues
    // with the same time fire on consecutive updates.
    if (cue.time <= elapsed)
    {
        PostVideoMessage(message, cue.name);
        ++index;
    }
}

} // namespace

TVideoObject::TVideoObject() = default;

TVideoObject::~TVideoObject() = default;

TObjectKind TVideoObject::GetKind() const
{
    return 10;
}

void TVideoObject::OnResetObjects() {}

void TVideoObject::ParseCues(const std::string& text, std::vector<TVideoCue>& cues)
{
    std::vector<std::string> pieces;
    // Example: "a,1.5;b,3" gives cue a at 1.5 seconds and cue b at 3. A piece that does not split
    // into exactly two keeps a default cue in its slot, so indices still match pieces.
    SplitString(text.c_str(), ';', pieces);
    cues.assign(pieces.size(), TVideoCue{});
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::vector<std::string> parts;
        if (SplitString(pieces[i].c_str(), ',', parts) != 2)
            continue;
        cues[i].name = parts[0];
        cues[i].time = float(std::atof(parts[1].c_str()));
    }
}

void TVideoObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    // -1 means no limit on plays.
    mMaxActivations = XmlGetInt(e, "maxcountactive", -1);
    mLoops = XmlGetInt(e, "loop", 1);
    mWithAlpha = XmlGetBool(e, "withalpha", false);
    mStretch = XmlGetBool(e, "stretch", false);
    mFps = XmlGetFloat(e, "fps", 0.0f);
    mFirstFrameOnLoad = XmlGetBool(e, "getfirstframeonload", true);
    mHideInterface = XmlGetBool(e, "hideinterf", false);
    mRestoreInterface = XmlGetBool(e, "restoreinterf", true);
    // The frame is shown by default exactly when the interface is hidden.
    mShowFrame = XmlGetBool(e, "showframe", mHideInterface);
    mHideFrame = XmlGetBool(e, "hideframe", true);
    mLoadIfPlayed = XmlGetBool(e, "loadifplayed", true);
    mLockLocation = XmlGetBool(e, "locklocation", false);
    mUnlockLocation = XmlGetBool(e, "unlocklocation", true);
    mRepeatTime = XmlGetFloat(e, "repeattime", 0.0f);
    mRepeatRand = XmlGetFloat(e, "repeatrand", 0.0f);
    mCheckCoords = XmlGetBool(e, "checkcoords", false);
    ParseCues(XmlGetString(e, "monologs", ""), mMonologCues);
    ParseCues(XmlGetString(e, "sounds", ""), mSoundCues);
    // Without an explicit threshold a video is hit by its rectangle alone.
    if (e && e->Attribute("testalpha"))
        mCheckCoords = true;
    else
        mAlphaThreshold = 0;
}

void TVideoObject::OpenMovie(const std::string& path, bool stretch, int loops, bool withAlpha)
{
    // An existing texture means the movie is already open, so Activate after LoadTextures reuses
    // it.
    if (mFrameTexture)
        return;
    mDecoder = std::make_unique<TVideoWindow>();
    // The decoder reports finished loops back through this object.
    mDecoder->mListener = this;
    mWithAlpha = withAlpha;
    mLoops = loops;
    mDecoder->mAlphaMode = withAlpha;
    mDecoder->mLoopLimit = loops;
    mClickDelayLeft = 0.0f;
    float rate = mDecoder->Open(path);
    // A nonzero "fps" overrides the rate the decoder reports.
    if (mFps != 0.0f)
        rate = mFps;
    // A failed movie leaves no decoder: the object stays active without a
    // picture, and nothing reads a half-opened stream.
    if (rate == 0.0f)
    {
        FailMovie(path);
        return;
    }
    // Example: 25 frames per second gives a period of 0.04 seconds.
    mFramePeriod = 1.0f / rate;
    // A zero size takes the frame's, so drawing and hit testing then use the frame's size.
    if (mW == 0.0f)
        mW = float(FrameWidth());
    if (mH == 0.0f)
        mH = float(FrameHeight());
    mFrameTexture = TTexture::CreateBlank(FrameWidth(), FrameHeight(), TTexture::kAccessStreaming);
    if (!mFrameTexture)
    {
        FailMovie(path);
        return;
    }
    mStretch = stretch;
    mClosed = false;
}

void TVideoObject::FailMovie(const std::string& path)
{
    // One line per object: a missing movie is tried again at every play.
    if (!mFailureLogged)
        LOG("Failed to initialize movie: %s", path.c_str());
    // The flag stays set, so later failures of this object are not logged.
    mFailureLogged = true;
    mDecoder.reset();
}

int TVideoObject::FrameWidth() const
{
    return mDecoder ? int(mDecoder->GetFrameWidth()) : 0;
}

int TVideoObject::FrameHeight() const
{
    return mDecoder ? int(mDecoder->mInfo.pic_height) : 0;
}

void TVideoObject::CopyFrame()
{
    // The alpha map is copied only when hit testing reads it.
    const bool alphaMap = mCheckCoords && mAlphaThreshold != 0;
    if (mWithAlpha)
        mDecoder->CopyFrameWithAlphaToTexture(mFrameTexture, alphaMap);
    else
        mDecoder->CopyFrameToTexture(mFrameTexture, alphaMap);
}

void TVideoObject::ShowFirstFrame()
{
    if (!mFrameTexture || !mDecoder)
        return;
    // Decodes the frame at time zero so the picture shows before playing.
    if (mDecoder->DecodeToTime(0.0f))
        CopyFrame();
}

void TVideoObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // "maxcountactive" N allows N + 1 plays.
    if (!(mActivations <= mMaxActivations || mMaxActivations == -1))
        return;
    OpenMovie(mImageName, mStretch, mLoops, mWithAlpha);
    if (mHideInterface)
        PostVideoMessage("hideinterf", "");
    if (mLockLocation)
        PostVideoMessage("locklocation", "");
    if (mShowFrame)
        PostVideoMessage("showframe", "");
    mActive = true;
    mElapsed = 0.0f;
    mClickDelayLeft = 0.0f;
    mFrameClock = 0.0f;
    ++mActivations;
    mMonologIndex = 0;
    mSoundIndex = 0;
}

bool TVideoObject::Update(float dt)
{
    TObject::Update(dt);
    // A hidden video neither advances nor schedules a repeat.
    if (!mVisible)
        return false;
    if (mActive)
    {
        if (!mFrameTexture || !mDecoder)
            return false;
        mElapsed += dt;
        FireDueCue(mSoundCues, mSoundIndex, mElapsed, "play_sound");
        FireDueCue(mMonologCues, mMonologIndex, mElapsed, "videomonolog");
        // The clock restarts at zero and leftover time is dropped, but decoding goes by mElapsed,
        // so the picture still keeps pace.
        mFrameClock += dt;
        if (mFrameClock < mFramePeriod)
            return false;
        mFrameClock = 0.0f;
        const bool decoded = mDecoder->DecodeToTime(mElapsed);
        // The location lock is posted again at each decode step while the movie plays.
        if (mLockLocation)
            PostVideoMessage("locklocation", "");
        if (!decoded)
            return false;
        // After a loop the decode time and cue clock restart from the movie's start.
        if (mDecoder->mLooped)
        {
            mElapsed = 0.0f;
            mDecoder->mLooped = false;
        }
        if (!mDecoder->mHasData)
        {
            mDecoder.reset();
            mFrameTexture.Reset();
            mClosed = true;
            OnMovieEnded();
            return false;
        }
        CopyFrame();
    }
    else if (mRepeatTime > 0.0f && !mRepeatTimer.mRunning && mPlayed)
    {
        // Scheduled only once played and not already running; repeattime 10 with repeatrand 2
        // waits roughly 8 to 12 seconds.
        mRepeatTimer.Set(0.0f, 1.0f, mRepeatTime + orv::RandFloat(-mRepeatRand, mRepeatRand), true);
    }
    if (mRepeatTimer.mRunning && mRepeatTimer.Update(dt))
        Activate(0, 0, 0);
    return false;
}

void TVideoObject::OnMovieEnded()
{
    if (mHideInterface && mRestoreInterface)
        PostVideoMessage("showinterf", "");
    if (mLockLocation && mUnlockLocation)
        PostVideoMessage("unlocklocation", "");
    if (mHideFrame)
        PostVideoMessage("hideframe", "");
    if (mVideoListener)
        mVideoListener->OnVideoStopped();
    // At or past the last stage only the messages and the video listener run: mActive stays true
    // and mPlayed is not set. The 64-bit casts keep mMaxClicks - 1 from overflowing.
    if (int64_t(mClickStage) >= int64_t(mMaxClicks) - 1)
        return;
    ++mClickStage;
    mPlayed = true;
    mElapsed = 0.0f;
    mClickDelayLeft = 0.0f;
    mFrameClock = 0.0f;
    mActive = false;
    // The tool record is the one for the stage just reached.
    GiveToolRecord(mClickStage, mToolRecordsAe);
    RunAfterEventLists(0);
    if (mExecuter)
        mExecuter->AfterClick(this, TObjectEvent{});
    if (mListener)
        mListener->OnObjectClicked(this);
    // The second step of the stage never passes the last stage.
    if (int64_t(mClickStage) < int64_t(mMaxClicks) - 1)
        ++mClickStage;
}

void TVideoObject::OnVideoLoopFinished(int loopCount)
{
    if (mVideoListener)
        mVideoListener->OnVideoFinished(loopCount);
}

void TVideoObject::LoadTextures()
{
    // With "loadifplayed" false a played movie is not opened again.
    if (!mLoadIfPlayed && mPlayed)
        return;
    OpenMovie(mImageName, mStretch, mLoops, mWithAlpha);
    if (mFirstFrameOnLoad)
        ShowFirstFrame();
}

void TVideoObject::ReleaseTextures()
{
    // The next LoadTextures or Activate opens a new decoder and texture.
    mDecoder.reset();
    mFrameTexture.Reset();
}

void TVideoObject::Draw(float parentAlpha)
{
    TObject::Draw(parentAlpha);
    DrawFrame();
}

void TVideoObject::DrawFrame()
{
    // Nothing is drawn until the decoder reports a ready frame.
    if (!mVisible || !mActive || !mFrameTexture || !mDecoder || !mDecoder->mFrameReady)
        return;
    const float frameWidth = float(FrameWidth());
    const float frameHeight = float(FrameHeight());
    if (frameWidth <= 0.0f || frameHeight <= 0.0f)
        return;
    DrawParams params(0.0f, 0.0f, 1.0f, 1.0f, 0);
    params.mAlpha = mAlpha;
    // Example: a 320x240 frame stretched to mW 640 is scaled by 2 horizontally; unstretched it is
    // drawn at its own size.
    const float targetWidth = mStretch ? mW : frameWidth;
    const float targetHeight = mStretch ? mH : frameHeight;
    params.mMatrix.Scale(targetWidth / frameWidth, targetHeight / frameHeight);
    params.mMatrix.SetTranslation(GetX(), GetY());
    mFrameTexture->Draw(params);
}

bool TVideoObject::ContainsPoint(int x, int y)
{
    // Only "checkcoords" makes the video hittable at all.
    if (!mCheckCoords || !mVisible || mAlpha <= 0.0f)
        return false;
    const float left = GetX();
    const float top = GetY();
    // Half-open: the right and bottom edges are outside.
    if (!(left <= float(x) && float(x) < left + mW && top <= float(y) && float(y) < top + mH))
        return false;
    if (mAlphaThreshold == 0)
        return true;
    // A rectangle this far out holds no frame pixel a decoder could give.
    if (!(std::fabs(left) < 1e15f && std::fabs(top) < 1e15f))
        return false;
    // Point within the object, counted from its truncated corner.
    int64_t column = int64_t(x) - int64_t(std::trunc(left));
    int64_t row = int64_t(y) - int64_t(std::trunc(top));
    if (mStretch)
    {
        // Maps a stretched point back to frame pixels: with mW 640 and a 320-wide frame, column
        // 100 reads frame column 50.
        column = int64_t(double(FrameWidth()) * double(column) / double(mW));
        row = int64_t(double(FrameHeight()) * double(row) / double(mH));
    }
    // Bounds checked before the unsigned conversion.
    if (!mDecoder || column < 0 || row < 0 || column > INT32_MAX || row > INT32_MAX)
        return false;
    // Hit only when the pixel's alpha is strictly above the threshold.
    return mDecoder->GetAlphaAt(unsigned(column), unsigned(row)) > mAlphaThreshold;
}

void TVideoObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // LoadState reads these in exactly this order.
    buffer.WriteByte(mReservedFlag ? 1 : 0);
    buffer.WriteByte(mClosed ? 1 : 0);
    buffer.WriteByte(mPlayed ? 1 : 0);
    buffer.WriteInt16(mActivations);
    buffer.WriteInt16(mMonologIndex);
    buffer.WriteInt16(mSoundIndex);
    buffer.WriteFloat(mElapsed);
    buffer.WriteFloat(mFrameClock);
    buffer.WriteFloat(mFramePeriod);
    mRepeatTimer.Save(buffer);
}

void TVideoObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mReservedFlag = buffer.ReadByte() != 0;
    mClosed = buffer.ReadByte() != 0;
    mPlayed = buffer.ReadByte() != 0;
    mActivations = buffer.ReadInt16();
    // A negative saved cue index is logged and replaced with 0; mActivations is taken as it
    // stands.
    mMonologIndex = SavedCueIndex(buffer.ReadInt16(), mName, "monologue");
    mSoundIndex = SavedCueIndex(buffer.ReadInt16(), mName, "sound");
    mElapsed = buffer.ReadFloat();
    mFrameClock = buffer.ReadFloat();
    mFramePeriod = buffer.ReadFloat();
    mRepeatTimer.Load(buffer);
}
