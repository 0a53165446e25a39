/*
 * Plays an image sequence in which each frame is its own StaticImage with its own offset. Load
 * reads the timing, position, scale, alpha, angle and blend, and makes one frame per "item" child.
 * Reset starts playback. Update moves on at most one frame per call and copies the sequence angle
 * onto the current frame. Draw places and draws only that frame. Position and scale are pushed
 * into every frame when they are set, but the angle reaches a frame only through Update, so an
 * angle change shows after the next Update.
 */
#include "graphics/CadrImage2.h"

#include "graphics/FontLayer.h"
#include "graphics/RenderHelpers.h"

#include <cmath>

TCadrImage2::~TCadrImage2() = default;

// Null for any index outside the frames; Update and Draw then skip their work.
TCadrImage2Frame* TCadrImage2::Current() const
{
    if (mSeqFrame < 0 || size_t(mSeqFrame) >= mSeqFrames.size())
        return nullptr;
    return mSeqFrames[size_t(mSeqFrame)].get();
}

void TCadrImage2::Load(const TXmlElement* element, bool loadTextures)
{
    if (!element)
        return;
    // Defaults are 0.2 seconds per frame, unit scale and full alpha; the angle is read in degrees.
    mSeqFrameTime = XmlGetFloat(element, "time", 0.2f);
    const int x = XmlGetInt(element, "x", 0);
    const int y = XmlGetInt(element, "y", 0);
    const float sx = XmlGetFloat(element, "scalex", 1.0f);
    const float sy = XmlGetFloat(element, "scaley", 1.0f);
    mSeqAlpha = XmlGetFloat(element, "a", 1.0f);
    mSeqAngle = DegToRad(XmlGetFloat(element, "angle", 0.0f));
    const bool additive = XmlGetBool(element, "additive", false);
    std::vector<TXmlElement*> items;
    XmlGetChildren(element, "item", items);
    for (const TXmlElement* item : items)
    {
        auto frame = std::make_unique<TCadrImage2Frame>();
        frame->mName = XmlGetString(item, "name", "");
        frame->mImage.mImageName = frame->mName;
        frame->mFrameOffsetX = XmlGetInt(item, "x", 0);
        frame->mFrameOffsetY = XmlGetInt(item, "y", 0);
        mSeqFrames.push_back(std::move(frame));
    }
    mSeqFrameCount = int32_t(items.size());
    if (loadTextures)
        LoadTextures();
    // Applied after the frames exist, because SetPosition and SetScaleXY reach only frames already
    // in mSeqFrames.
    SetPosition(float(x), float(y), 0);
    SetScaleXY(sx, sy);
    for (auto& frame : mSeqFrames)
        frame->mImage.mParams.mBlend = additive ? kBlendAdd : kBlendAlpha;
}

void TCadrImage2::LoadFile(bool loadTextures, const std::string& path)
{
    if (const TXmlElement* root = XmlLoadShared(path))
        Load(root, loadTextures);
    // Called whether or not the file loaded.
    XmlFreeShared();
}

void TCadrImage2::LoadTextures()
{
    for (auto& frame : mSeqFrames)
        frame->mImage.SetImage(frame->mName);
}

void TCadrImage2::ReleaseTextures()
{
    for (auto& frame : mSeqFrames)
        frame->mImage.ReleaseTexture();
}

void TCadrImage2::Reset()
{
    mSeqElapsed = 0.0f;
    mSeqFrame = 0;
    mSeqPlaying = !mSeqFrames.empty() && mSeqFrameCount > 0;
}

void TCadrImage2::SetPosition(float x, float y, int32_t centred)
{
    mX = x;
    mY = y;
    for (auto& frame : mSeqFrames)
    {
        frame->mBaseX = ClampToInt32(x);
        frame->mBaseY = ClampToInt32(y);
        frame->mCentred = centred != 0;
    }
}

void TCadrImage2::SetScaleXY(float sx, float sy)
{
    mScaleX = sx;
    mScaleY = sy;
    for (auto& frame : mSeqFrames)
        frame->mImage.SetScaleXY(sx, sy);
}

void TCadrImage2::SetAngle(float radians)
{
    // Only stored; the current frame takes it at the next Update.
    mSeqAngle = radians;
}

float TCadrImage2::GetAngle() const
{
    return mSeqAngle;
}

bool TCadrImage2::Update(float dt)
{
    if (!mSeqPlaying)
        return true;
    mSeqElapsed += dt;
    // Example: with 0.2 seconds per frame, two updates of 0.15 reach 0.30 and advance one frame.
    // The 0.1 left over is dropped, not carried.
    if (mSeqElapsed >= mSeqFrameTime)
    {
        ++mSeqFrame;
        mSeqElapsed = 0.0f;
        if (mSeqFrame >= mSeqFrameCount)
            mSeqFrame = mSeqStayOnLast ? mSeqFrameCount - 1 : 0;
    }
    if (TCadrImage2Frame* frame = Current())
        frame->mFrameAngle = mSeqAngle;
    return false;
}

void TCadrImage2::Draw(float parentAlpha)
{
    if (!mSeqPlaying)
        return;
    TCadrImage2Frame* frame = Current();
    if (!frame)
        return;
    // mFrameAngle was copied from mSeqAngle by Update.
    frame->mImage.SetAngle(frame->mFrameAngle);
    // Offsets from a description may be anything: add them as floats.
    frame->mImage.SetPosition(float(frame->mBaseX) + float(frame->mFrameOffsetX),
                              float(frame->mBaseY) + float(frame->mFrameOffsetY), frame->mCentred ? 1 : 0);
    frame->mImage.Draw(mSeqAlpha * parentAlpha);
}
