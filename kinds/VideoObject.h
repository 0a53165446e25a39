#pragma once
// A Theora movie played into a streaming texture as a scene object, with a
// small script on movie time: sound and monologue cues posted as scene
// messages, the interface hidden and the location locked while it plays, a
// replay after a randomised pause, and a click of its own when it ends.
#include "graphics/CountedRef.h"
#include "graphics/IncValue.h"
#include "graphics/Texture.h"
#include "media/VideoWindow.h"
#include "scene/Object.h"

#include <memory>
#include <string>
#include <vector>

struct TVideoCue
{
    std::string name;
    // Seconds of movie time.
    float time = 0.0f;
};

// Told by a video object when its play stops and at each end of its data.
class TVideoObjectListener
{
public:
    virtual ~TVideoObjectListener() = default;
    virtual void OnVideoStopped() {}
    virtual void OnVideoFinished(int loopCount) { (void)loopCount; }
};

class TVideoObject : public TObject, public TVideoWindowDataListener
{
public:
    TVideoObject();
    ~TVideoObject() override;

    bool Update(float dt) override;
    // The object (its children) and then the current frame.
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void OnResetObjects() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    bool ContainsPoint(int x, int y) override;
    virtual void DrawFrame();

    void OnVideoLoopFinished(int loopCount) override;

    // "a,0.1;b,0.5": one cue per ';' piece; a piece without exactly two ','
    // parts leaves its cue empty (name "", time 0).
    static void ParseCues(const std::string& text, std::vector<TVideoCue>& cues);
    void OpenMovie(const std::string& path, bool stretch, int loops, bool withAlpha);
    void ShowFirstFrame();
    // The end of a play: the closing messages, then (stages left) a click of
    // its own. The ghost catcher also calls it to stop its movie.
    void OnMovieEnded();
    // The frame size the decoder gives (0 without a decoder).
    int FrameWidth() const;
    int FrameHeight() const;

    std::unique_ptr<TVideoWindow> mDecoder;
    bool mReservedFlag = false;
    float mElapsed = 0.0f;
    float mFrameClock = 0.0f;
    int32_t mActivations = 0;
    int32_t mMaxActivations = -1;
    bool mStretch = false;
    bool mClosed = true;
    TCountedRef<TTexture> mFrameTexture;
    float mFps = 0.0f;
    float mFramePeriod = 0.0f;
    int32_t mLoops = 1;
    bool mWithAlpha = false;
    float mRepeatTime = 0.0f;
    float mRepeatRand = 0.0f;
    IncValue mRepeatTimer;
    bool mPlayed = false;
    bool mFirstFrameOnLoad = true;
    bool mHideInterface = false;
    bool mRestoreInterface = true;
    bool mLockLocation = false;
    bool mUnlockLocation = true;
    TVideoObjectListener* mVideoListener = nullptr;
    bool mCheckCoords = false;
    bool mLoadIfPlayed = true;
    int32_t mMonologIndex = 0;
    std::vector<TVideoCue> mMonologCues;
    int32_t mSoundIndex = 0;
    // Not mSounds: the object's own sound names keep that name.
    std::vector<TVideoCue> mSoundCues;
    bool mShowFrame = false;
    bool mHideFrame = true;

protected:
    // A movie that cannot be played leaves no decoder behind.
    void FailMovie(const std::string& path);
    bool mFailureLogged = false;
    // The current frame into the frame texture, with alpha when the movie
    // carries it, and the alpha map when hits test it.
    void CopyFrame();
};
