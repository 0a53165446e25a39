#pragma once
// A fader covers the screen while the window manager swaps windows and tells
// its listener when the screen is covered and when the fade is over.
class TFader;

class TFaderListener
{
public:
    virtual ~TFaderListener() = default;
    virtual void OnFadeStart(TFader* fader) { (void)fader; }
    virtual void OnFadeCovered(TFader* fader) { (void)fader; }
    virtual void OnFadeEnd(TFader* fader) { (void)fader; }
};

class TFader
{
public:
    virtual ~TFader() = default;
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    virtual void Start() {}
    // Takes its textures again after a renderer reset.
    virtual void Reload() {}

    TFaderListener* mListener = nullptr;
};
