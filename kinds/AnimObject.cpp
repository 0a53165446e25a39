/*
 * TAnimObject (kind 11) plays a frame strip and cycles through the "movedat" segments read at
 * load; TLineMovingAnimObject (kind 12) also moves its strip along each segment with a TLineMover.
 * LoadDescription sets up the strip, reads the segments and starts the cycle. Update then runs the
 * pause timer, StartSegment, UpdateMove and NextSegment in turn. Segments marked dont_move stop
 * the strip for their pause and restart it when the move begins. SaveState and LoadState keep the
 * index and flags, but not the pause timer.
 */
#include "kinds/AnimObject.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "platform/Random.h"

#include <cmath>

TAnimObject::~TAnimObject() = default;

TObjectKind TAnimObject::GetKind() const
{
    return 11;
}

bool TAnimObject::IsActive() const
{
    return mActive;
}

void TAnimObject::Draw(float parentAlpha)
{
    TObject::Draw(parentAlpha);
    DrawFrame();
}

void TAnimObject::DrawFrame()
{
    // Nothing is drawn until Activate, or a "test" element, makes the object active.
    if (mActive)
        mFrames.Draw(1.0f);
}

void TAnimObject::SetFileName(const std::string& name, int32_t frames, float frameTime, int32_t frameWidth,
                              int32_t frameHeight)
{
    // The old texture is released under the old name; the new one is not loaded here.
    ReleaseTextures();
    mFrames.mFileName = name;
    mFrames.Setup(frameTime, frames, frameWidth, frameHeight);
}

void TAnimObject::StopAnimation()
{
    mPlay = false;
    mFrames.Stop();
}

void TAnimObject::SetImagePosition(int32_t x, int32_t y)
{
    mFrames.mImage.SetPosition(float(x), float(y), 0);
}

void TAnimObject::Reset()
{
    mPlay = true;
    mFrames.Play(-1);
}

void TAnimObject::Activate(int, int, int)
{
    mActive = true;
    Reset();
}

void TAnimObject::SetVisible(bool visible)
{
    TObject::SetVisible(visible);
    mFrames.SetVisible(visible);
}

void TAnimObject::LoadTextures()
{
    mFrames.mImage.SetImage(mFrames.mFileName);
    // The frames were laid out from "tw" before the picture was known.
    if (mFrames.mImage.GetTexture())
    {
        mFrames.mFrames.clear();
        mFrames.SetFrame(mFrames.mFrame);
    }
}

void TAnimObject::ReleaseTextures()
{
    mFrames.mImage.ReleaseTexture();
}

void TAnimObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mPlay = XmlGetBool(element, "play", false);
    const std::string fileName = XmlGetString(element, "filename", "");
    const int frameWidth = XmlGetInt(element, "cadr_width", -1);
    const int frameHeight = XmlGetInt(element, "cadr_height", -1);
    const int frames = XmlGetInt(element, "frames", -1);
    const float speed = XmlGetFloat(element, "speed", 0.0f);
    mFrames.mSheetWidth = XmlGetInt(element, "tw", 0);
    mFrames.mSheetHeight = XmlGetInt(element, "th", 0);
    const bool test = XmlGetBool(element, "test", false);
    mFrames.mFileName = folder + fileName;
    mFrames.Setup(speed, frames, frameWidth, frameHeight);
    mFrames.mImage.SetPosition(std::trunc(GetX()), std::trunc(GetY()), 0);
    mFrames.SetScale(mScaleX);
    mFrames.SetVisible(mVisible);
    // "test" makes the object active at once without playing; otherwise the strip starts and, when
    // "play" is false, stops again.
    if (test)
    {
        mPlay = false;
        mActive = true;
    }
    else
    {
        mFrames.Play(-1);
        if (!mPlay)
            mFrames.Stop();
    }
    // Segments are read after the strip is placed, so an "sflp" first segment starts where the
    // strip stands.
    ReadMoveList(element);
    StartMoves();
}

void TAnimObject::ReadMoveList(const TXmlElement* element)
{
    mSegments.clear();
    int32_t lastX = ClampToInt32(mFrames.GetX());
    int32_t lastY = ClampToInt32(mFrames.GetY());
    for (const TXmlElement* e = element->FirstChildElement("movedat"); e; e = e->NextSiblingElement("movedat"))
    {
        auto segment = std::make_unique<TAnimSegment>();
        segment->mPause = XmlGetFloat(e, "pause", 0.0f);
        segment->mDiff = XmlGetFloat(e, "diff", 0.0f);
        // "sflp" chains a segment on: after (0,0)->(100,0) it starts at (100,0).
        if (XmlGetBool(e, "sflp", false))
        {
            segment->mStartX = lastX;
            segment->mStartY = lastY;
        }
        else
        {
            segment->mStartY = XmlGetInt(e, "startY", 0);
            segment->mStartX = XmlGetInt(e, "startX", 0);
        }
        segment->mEndY = XmlGetInt(e, "endY", 0);
        segment->mEndX = XmlGetInt(e, "endX", 0);
        segment->mTime = XmlGetFloat(e, "time", 0.0f);
        segment->mDontMove = XmlGetBool(e, "dont_move", true);
        lastX = segment->mEndX;
        lastY = segment->mEndY;
        mSegments.push_back(std::move(segment));
    }
}

void TAnimObject::StartMoves()
{
    // Returns during a move or a pause, so a second call does not restart the cycle.
    if (mSegments.empty() || mMoving || mPausing)
        return;
    // Set to -1 so that NextSegment's increment lands on segment 0.
    mSegmentIndex = -1;
    NextSegment();
}

void TAnimObject::StartPause()
{
    const TAnimSegment& segment = *mSegments[size_t(mSegmentIndex)];
    // r lies in [0, 1), so the pause falls between mPause - mDiff and mPause + mDiff, made
    // positive by fabs: pause 2 with diff 0.5 gives 1.5 to 2.5 seconds.
    const float r = float(orv::Rand() % 32767) / 32767.0f;
    mPauseTimer.StartUnit(std::fabs(segment.mPause - segment.mDiff + r * 2.0f * segment.mDiff));
}

void TAnimObject::NextSegment()
{
    if (mSegments.empty())
        return;
    ++mSegmentIndex;
    // Past the last segment the list starts over.
    if (mSegmentIndex >= int32_t(mSegments.size()))
        mSegmentIndex = 0;
    mPausing = true;
    StartPause();
    if (mSegments[size_t(mSegmentIndex)]->mDontMove)
        StopAnimation();
}

void TAnimObject::ClearMoveFlags()
{
    mMoving = false;
    mPausing = false;
}

void TAnimObject::StopMoves()
{
    ClearMoveFlags();
    mSegmentIndex = -1;
}

void TAnimObject::StartSegment(int32_t, int32_t, int32_t, int32_t, float) {}

bool TAnimObject::UpdateMove(float)
{
    NextSegment();
    return false;
}

bool TAnimObject::Update(float dt)
{
    if (!mActive)
        return false;
    // At the pause's end the move begins, a strip stopped for a dont_move segment plays again, and
    // the segment starts.
    if (mPausing && mPauseTimer.Update(dt))
    {
        mMoving = true;
        mPausing = false;
        const TAnimSegment& segment = *mSegments[size_t(mSegmentIndex)];
        if (segment.mDontMove)
            Reset();
        StartSegment(segment.mStartX, segment.mStartY, segment.mEndX, segment.mEndY, segment.mTime);
    }
    // UpdateMove returns false after calling NextSegment, which has already set mPausing.
    if (mMoving)
        mMoving = UpdateMove(dt);
    mFrames.Update(dt);
    // The frames advance in pauses and moves alike, and the result is always false.
    return false;
}

void TAnimObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // The index is stored in 16 bits.
    buffer.WriteInt16(mSegmentIndex);
    buffer.WriteBool(mPlay);
    buffer.WriteBool(mMoving);
    buffer.WriteBool(mPausing);
    buffer.WriteBool(mActive);
}

void TAnimObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mSegmentIndex = buffer.ReadInt16();
    mPlay = buffer.ReadBool();
    mMoving = buffer.ReadBool();
    mPausing = buffer.ReadBool();
    mActive = buffer.ReadBool();
    // mPlay alone decides whether the strip plays; the frame it stood at is not restored here.
    if (mPlay)
        mFrames.Play(-1);
    else
        mFrames.Stop();
    // A saved index names a segment of the list as it was; against another
    // list it is bounded, and a move or pause without a segment starts over.
    const int32_t count = int32_t(mSegments.size());
    if (mSegmentIndex < -1 || mSegmentIndex >= count)
    {
        LOG("anim object \"%s\": saved segment %d of %d, starting over", mName.c_str(), mSegmentIndex, count);
        mSegmentIndex = -1;
    }
    if ((mMoving || mPausing) && mSegmentIndex < 0)
    {
        ClearMoveFlags();
        StartMoves();
    }
    // The pause timer is not saved: a restored pause runs its length again.
    else if (mPausing)
        StartPause();
}

TObjectKind TLineMovingAnimObject::GetKind() const
{
    return 12;
}

bool TLineMovingAnimObject::IsMoveable() const
{
    return true;
}

void TLineMovingAnimObject::StartSegment(int32_t sx, int32_t sy, int32_t ex, int32_t ey, float time)
{
    mLineMover.Move(float(sx), float(sy), float(ex), float(ey), time, 0.0f, 0, false);
}

bool TLineMovingAnimObject::UpdateMove(float dt)
{
    mLineMover.Update(dt);
    // The walker's image follows the mover in whole pixels. On arrival the next pause starts and
    // the move ends.
    mFrames.mImage.SetPosition(std::trunc(mLineMover.mX), std::trunc(mLineMover.mY), 0);
    if (mLineMover.mFinished)
    {
        NextSegment();
        return false;
    }
    return true;
}

void TLineMovingAnimObject::SaveState(TBaseBuffer& buffer)
{
    // The mover's state follows the base state, in the order LoadState reads.
    TAnimObject::SaveState(buffer);
    mLineMover.Save(buffer);
}

void TLineMovingAnimObject::LoadState(TBaseBuffer& buffer)
{
    TAnimObject::LoadState(buffer);
    mLineMover.Load(buffer);
}
