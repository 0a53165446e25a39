#pragma once
// Buttons a player presses in a scene: the light check button toggles
// between its normal and pushed pictures and may pop out by itself after a
// time (the reset-on-unlock variant also pops out when unlocked); the click
// button shows its pressed picture while held; the sequence control checks
// the order in which its child buttons were pressed.
#include "app/Timer.h"
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class TLightCheckButtonObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    // Pops the button out.
    void Start() override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool ContainsPoint(int x, int y) override;

    virtual void DrawButton();
    StaticImage& ShownImage() { return mPushed ? mPushedImage : mNormalImage; }

    StaticImage mNormalImage;
    StaticImage mPushedImage;
    float mUnpushTime = 0.0f;
    IncValue mUnpushTimer;
    bool mPushed = false;
};

class TLCBResetOnUnlockObject : public TLightCheckButtonObject
{
public:
    TObjectKind GetKind() const override;
    void Unlock() override;
};

class TClickButtonObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void Draw(float parentAlpha) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool ContainsPoint(int x, int y) override;

    virtual void DrawButton();
    StaticImage& ShownImage() { return mPressed ? mPressedImage : mNormalImage; }

    StaticImage mNormalImage;
    StaticImage mPressedImage;
    bool mPressed = false;
};

class TButtonSequenceControlObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void Unlock() override;
    bool ContainsPoint(int x, int y) override;

    virtual void DrawControl();
    // Every child unlocked, the presses so far forgotten.
    void ResetSequence();
    bool IsSequenceRight() const;

    std::vector<std::string> mRightSequence;
    std::vector<std::string> mPressedNames;
    std::string mGameStateKey;
    TTimer mWrongTimer;
    float mUnlockTime = 0.5f;
    std::string mHintKey;
    std::string mWrongSound;
};
