/*
 * Reads a sprite animation description from an INI file into per-frame lists and keeps the
 * playback fields that Reset, Finish and CopyFrom change. LoadFile parses the file, LoadIni picks
 * the Main section and the section Main names under Sprite, and LoadSprite fills the frame
 * numbers, delays, scales, angles and colours, sized from the Frames list. The helper readers take
 * a comma list key or, when it is absent, one value repeated for every frame. A new object is
 * finished and holding; Reset rewinds to the start frame and clears both.
 */
#include "graphics/AnimObject2.h"

#include "app/IniFile.h"
#include "app/StringUtils.h"
#include "platform/Random.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::vector<std::string> Pieces(const IniSection_t& section, const char* key)
{
    std::vector<std::string> pieces;
    SplitString(section.GetString(key, "").c_str(), ',', pieces);
    return pieces;
}

// count entries; the list key's pieces ("%d") fill the first of them,
// else every entry is the single key's value.
std::vector<int32_t> IntList(const IniSection_t& section, const char* listKey, const char* singleKey, int32_t def,
                             int32_t count)
{
    // Pieces beyond count are dropped and missing ones stay 0; e.g. count 3 with "5,7" gives 5, 7,
    // 0. A piece sscanf cannot read keeps its 0.
    std::vector<int32_t> out(size_t(std::max(count, 0)), 0);
    const std::vector<std::string> pieces = Pieces(section, listKey);
    if (!pieces.empty())
    {
        for (size_t i = 0; i < pieces.size() && i < out.size(); ++i)
            std::sscanf(pieces[i].c_str(), "%d", &out[i]);
    }
    else
    {
        const int32_t value = section.GetInt(singleKey, def);
        for (int32_t& v : out)
            v = value;
    }
    return out;
}

// max(count, pieces) entries of the default; the pieces ("%f") fill the
// first, else every entry is the single key's value.
std::vector<float> FloatList(const IniSection_t& section, const char* listKey, const char* singleKey, float def,
                             int32_t count)
{
    const std::vector<std::string> pieces = Pieces(section, listKey);
    // Unlike IntList, the list grows to hold every piece: count 2 with "1,2,3" gives three
    // entries, and count 3 with "0.5" gives 0.5 then the default twice.
    std::vector<float> out(std::max(size_t(std::max(count, 0)), pieces.size()), def);
    if (!pieces.empty())
    {
        for (size_t i = 0; i < pieces.size(); ++i)
            std::sscanf(pieces[i].c_str(), "%f", &out[i]);
    }
    else
    {
        const float value = section.GetFloat(singleKey, def);
        for (float& v : out)
            v = value;
    }
    return out;
}

} // namespace

AnimObject2::AnimObject2()
{
    // Until Reset the object reports finished, so IsPlaying is false.
    mFinished = true;
}

AnimObject2::~AnimObject2() = default;

void AnimObject2::SetScale(float s)
{
    mScale = s;
}

void AnimObject2::Reset()
{
    mFrameIndex = 0;
    mCurrentFrame = mStartFrame;
    mHolding = false;
    mFinished = false;
    mTime = 0;
}

void AnimObject2::SetAngle(float radians)
{
    mSpriteAngle = radians;
}

float AnimObject2::GetAngle() const
{
    return mSpriteAngle;
}

bool AnimObject2::HasEnded() const
{
    return IsFinished();
}

bool AnimObject2::IsStayOnLast() const
{
    return mHolding;
}

bool AnimObject2::IsPlaying() const
{
    // Holding the last frame counts as not playing even when the object is not finished.
    return !IsFinished() && !mHolding;
}

void AnimObject2::SetOffsetInt(int32_t x, int32_t y)
{
    SetOffset(float(x), float(y));
}

void AnimObject2::SetOffset(float x, float y)
{
    mSpriteOffsetX = x;
    mSpriteOffsetY = y;
    OnOffsetChanged();
}

void AnimObject2::OnOffsetChanged() {}

void AnimObject2::SetParam(int32_t) {}

bool AnimObject2::CheckFinished() const
{
    return IsFinished();
}

void AnimObject2::Finish()
{
    mFinished = true;
}

void AnimObject2::CopyFrom(const AnimObject2& other)
{
    // A self-copy returns early. The offset goes through SetOffset so OnOffsetChanged runs;
    // mFrameIndex, mScale, mSpriteAngle, mDeltaAngleSign and mImage are not copied.
    if (&other == this)
        return;
    mFinished = other.mFinished;
    mHolding = other.mHolding;
    SetOffset(other.mSpriteOffsetX, other.mSpriteOffsetY);
    mTime = other.mTime;
    mCurrentFrame = other.mCurrentFrame;
    mFrames = other.mFrames;
    mFrameDelays = other.mFrameDelays;
    mScales = other.mScales;
    mAngles = other.mAngles;
    mColors = other.mColors;
    mAdditive = other.mAdditive;
    mFrameCount = other.mFrameCount;
    mStartColor = other.mStartColor;
    mEndColor = other.mEndColor;
    mColorDelay = other.mColorDelay;
    mStartFrame = other.mStartFrame;
    mStayOnLast = other.mStayOnLast;
    mNeverEnding = other.mNeverEnding;
}

void AnimObject2::LoadFile(const std::string& path)
{
    IniFile_t ini;
    ini.Load(path, true);
    LoadIni(ini, path);
}

void AnimObject2::LoadIni(const IniFile_t& ini, const std::string& path)
{
    // A file with no sections leaves the object unchanged; a missing Main or Sprite section reads
    // as the empty static section, so every key takes its default.
    if (ini.SectionCount() == 0)
        return;
    static const IniSection_t kEmpty;
    const auto main = ini.mSections.find("Main");
    const IniSection_t& first = main != ini.mSections.end() ? main->second : kEmpty;
    const auto sprite = ini.mSections.find(first.GetString("Sprite", ""));
    LoadSprite(first, sprite != ini.mSections.end() ? sprite->second : kEmpty, path);
}

void AnimObject2::LoadSprite(const IniSection_t& s, const IniSection_t&, const std::string&)
{
    mFrames.clear();
    mFrameDelays.clear();
    // The section's X and Y become the offset; OnOffsetChanged runs only once, after every key is
    // read.
    mSpriteOffsetX = s.GetFloat("X", 0.0f);
    mSpriteOffsetY = s.GetFloat("Y", 0.0f);
    mNeverEnding = s.GetInt("NeverEnding", 1) == 1;
    mStayOnLast = s.GetInt("StayOnLast", 0) == 1;
    for (const std::string& piece : Pieces(s, "Frames"))
    {
        int32_t frame = 0;
        std::sscanf(piece.c_str(), "%d", &frame);
        mFrames.push_back(frame);
    }
    // Frames fixes the count that sizes each per-frame list below; a piece sscanf cannot read adds
    // frame 0.
    mFrameCount = int32_t(mFrames.size());
    mFrameDelays = IntList(s, "FrameDelays", "FrameDelay", 0, mFrameCount);
    mScales = FloatList(s, "Scales", "Scale", 1.0f, mFrameCount);
    if (s.HasKey("RandomAngle"))
        mSpriteAngle = float(orv::Rand() % 0x7FFF) / 32767.0f * 6.28f;
    if (s.HasKey("UseDeltaAngle"))
    {
        mDeltaAngleSign = s.GetInt("UseDeltaAngle", 1);
        // A step value of 0 has no direction: every frame keeps the first angle.
        const int32_t sign = mDeltaAngleSign > 0 ? 1 : (mDeltaAngleSign < 0 ? -1 : 0);
        mAngles.assign(size_t(mFrameCount), 0.0f);
        for (int32_t i = 0; i < mFrameCount; ++i)
        {
            // Each step adds 360 divided by the frame count: with 4 frames, Angle 30 and a
            // positive sign the angles are 30, 120, 210, 300. Only values above 360 wrap, so a
            // negative sign can go below 0.
            float angle = i == 0 ? s.GetFloat("Angle", 0.0f)
                                 : mAngles[size_t(i) - 1] + float(sign) * 360.0f / float(mFrameCount);
            if (angle > 360.0f)
                angle -= 360.0f;
            mAngles[size_t(i)] = angle;
        }
    }
    else
        mAngles = FloatList(s, "Angles", "Angle", 0.0f, mFrameCount);
    // Angles are read in degrees and kept in radians.
    for (float& angle : mAngles)
        angle = angle * 3.1415927f / 180.0f;
    mAdditive = s.GetInt("DrawAdditive", 0) == 1;
    mColors.clear();
    // StartColor gives a three-entry list of start, end, start; otherwise a Colors key gives one
    // zero entry per frame, a nonzero Color fills every frame, and with none of these the list
    // stays empty.
    if (s.HasKey("StartColor"))
    {
        mStartColor = s.GetHex("StartColor", 0);
        mEndColor = s.GetHex("EndColor", 0);
        mColors = {mStartColor, mEndColor, mStartColor};
        mColorDelay = s.GetInt("ColorDelay", 0);
    }
    else if (!Pieces(s, "Colors").empty())
        mColors.assign(size_t(mFrameCount), 0);
    else if (const int32_t colour = s.GetHex("Color", 0); colour != 0)
        mColors.assign(size_t(mFrameCount), colour);
    mStartFrame = s.GetInt("StartFrame", 0);
    OnOffsetChanged();
}
