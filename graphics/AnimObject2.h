#pragma once
// A sprite animation described by an INI file: frame numbers with
// per-frame delays, scales and angles, colours, an offset, additive drawing
// and its end behaviour. It keeps the description and a playback state that
// Reset starts; it neither advances nor draws the lists itself.
#include "graphics/DrawObject.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <string>
#include <vector>

class IniFile_t;
class IniSection_t;

class AnimObject2 : public DrawObject
{
public:
    AnimObject2();
    ~AnimObject2() override;

    void SetScale(float s) override;
    void Reset() override;
    void SetAngle(float radians) override;
    float GetAngle() const override;

    // Answers the finished flag (the base's IsEnded answers nothing).
    virtual bool HasEnded() const;
    virtual void LoadFile(const std::string& path);
    // Reads the keys from the first section; the second is the sprite's own.
    virtual void LoadSprite(const IniSection_t& section, const IniSection_t& sprite, const std::string& path);
    // True while the last frame is held (and before Reset).
    virtual bool IsStayOnLast() const;
    virtual bool IsPlaying() const;
    virtual void SetOffsetInt(int32_t x, int32_t y);
    virtual void SetOffset(float x, float y);
    virtual void OnOffsetChanged();
    virtual void SetParam(int32_t value);
    virtual bool CheckFinished() const;
    virtual void Finish();
    virtual void CopyFrom(const AnimObject2& other);

    // The same reader over a parsed file ("Main" and the section it names).
    void LoadIni(const IniFile_t& ini, const std::string& path);

    bool mAdditive = false;
    int32_t mDeltaAngleSign = 0;
    int32_t mStartColor = 0;
    int32_t mEndColor = 0;
    int32_t mColorDelay = 0;
    int32_t mStartFrame = 0;
    bool mStayOnLast = false;
    bool mHolding = true;
    float mSpriteOffsetX = 0.0f;
    float mSpriteOffsetY = 0.0f;
    int32_t mTime = 0;
    int32_t mFrameIndex = 0;
    float mSpriteAngle = 0.0f;
    float mScale = 1.0f;
    int32_t mCurrentFrame = 0;
    std::vector<int32_t> mColors;
    std::vector<int32_t> mFrames;
    std::vector<int32_t> mFrameDelays;
    std::vector<float> mScales;
    std::vector<float> mAngles;
    int32_t mFrameCount = 0;
    bool mNeverEnding = true;
    StaticImage mImage;
};
