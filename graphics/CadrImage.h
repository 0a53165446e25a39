#pragma once
// Frame-strip animations: equal frames laid out row by row on one picture,
// shown one after another by moving the source rectangle of an inner image.
// TCadrImage has one time per frame; TTimeCadrImage one duration per step.
#include "app/Timer.h"
#include "app/Xml.h"
#include "graphics/DrawObject.h"
#include "graphics/StaticImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBaseBuffer;
class TCadrImage;

class TCadrImageListener
{
public:
    virtual ~TCadrImageListener() = default;
    // One cycle through every frame has ended.
    virtual void OnCadrImageCycle(TCadrImage& image) { (void)image; }
};

struct TCadrFrame
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

class TCadrImage : public DrawObject
{
public:
    // Frames beyond this many are not laid out (they show nothing new).
    static constexpr int32_t kMaxLaidOutFrames = 65536;

    ~TCadrImage() override;

    void Draw(float parentAlpha) override;
    // At most one frame per update; the update that ends the animation still
    // answers false, the next one true.
    bool Update(float dt) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    float GetX() const override;
    float GetY() const override;
    void SetScale(float s) override;
    void SetScaleXY(float sx, float sy) override;
    // Also pivots the picture on the centre of the frame shown now.
    void SetAngle(float radians) override;
    float GetAngle() const override;

    virtual void LoadState(TBaseBuffer& buffer);
    // loops: cycles to play, -1 endless. Resumes a paused animation.
    virtual void Play(int32_t loops);
    virtual void Stop();
    virtual void SaveState(TBaseBuffer& buffer) const;

    void Setup(float frameTime, int32_t frameCount, int32_t frameWidth, int32_t frameHeight);
    // Reads a strip element; the picture is loaded only with loadTexture.
    void Load(const TXmlElement* element, bool loadTexture, const std::string& prefix);
    void SetFrame(int32_t index);
    // The largest frame a saved state may restore.
    int32_t LastSavedFrame() const;

    bool mPlaying = false;
    int32_t mFrameWidth = 0;
    int32_t mFrameHeight = 0;
    int32_t mFrameCount = 1;
    float mFrameTime = 0.0f;
    float mFrameElapsed = 0.0f;
    int32_t mFrame = 0;
    int32_t mStartFrame = 0;
    StaticImage mImage;
    std::string mFileName;
    int32_t mLoops = 1;
    int32_t mLoopCount = 0;
    int32_t mSheetWidth = 0;
    int32_t mSheetHeight = 0;
    bool mPaused = false;
    bool mStayOnLast = false;
    TCadrImageListener* mListener = nullptr;
    std::vector<TCadrFrame> mFrames;

protected:
    // Shows the frame's rectangle when that frame exists.
    void ShowFrame(int32_t index);

private:
    void LayOutFrames();
};

// A frame strip with a duration of its own for every step ("ctime").
class TTimeCadrImage : public TCadrImage
{
public:
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    // An empty duration list has nothing to play: the strip stays stopped.
    void Play(int32_t loops) override;
    void Stop() override;
    void SaveState(TBaseBuffer& buffer) const override;
    using TCadrImage::Load;
    // Reads "ctime", seconds separated by ','.
    virtual void Load(const TXmlElement* element);

    std::vector<float> mFrameTimes;
    size_t mTimeCursor = 0;
    TTimer mTimer;
    bool mTimePlaying = false;
    int32_t mTimeFrame = 0;
    int32_t mTimeLoops = 0;

private:
    void StartStepTimer();
};
