#pragma once
// The ghost catcher (tool kind 3): while held, its shape is the window that
// ghosts and infrared objects show through. It draws a layered cursor
// (target, finger, glow, a row of fill "eyes"), plays its own movie where it
// is applied and may leave green sparkles there.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "graphics/ValueSwinger.h"
#include "scene/Tool.h"
#include "kinds/EffectCatchGhost.h"
#include "kinds/VideoObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TCatcherEyeImage
{
    StaticImage image;
    int32_t x = 0;
    int32_t y = 0;
};

class TGhostCatcherTool : public TTool
{
public:
    TGhostCatcherTool();
    ~TGhostCatcherTool() override;

    int32_t GetKind() const override;
    void Release() override;
    void Take() override;
    void Apply(int x, int y, int stage) override;
    void Update(float dt) override;
    void DrawEffectsFront(float x, float y, float scale, float alpha) override;
    void DrawEffectsBack(float x, float y, float scale, float alpha) override;
    void LoadDescription(const TXmlElement* element) override;
    void LoadImages() override;
    void ReleaseImages() override;
    StaticImage* GetShapeImage() override;

    // The target fades as the level rises; the eyes fill up with it.
    void SetFillLevel(float level);
    void StartCatchEffect(int x, int y);
    void ReadEyeImage(const TXmlElement* element, const std::string& folder);

    StaticImage mShapeImage;
    StaticImage mTargetImage;
    StaticImage mFingerImage;
    StaticImage mGlowImage;
    std::string mShapeName;
    std::string mTargetName;
    std::string mFingerName;
    std::string mGlowName;
    float mTargetAlpha = 0.0f;
    int32_t mFingerX = 0;
    int32_t mFingerY = 0;
    IncValue mFingerTimer;
    TValueSwinger mGlowPulse;
    int32_t mFingerHidden = 0;
    std::vector<std::unique_ptr<TCatcherEyeImage>> mEyeImages;
    // 1-based; 0 draws no eye.
    int32_t mEyeIndex = 0;
    int32_t mEyeX = 0;
    int32_t mEyeY = 0;
    int32_t mGlowX = 0;
    int32_t mGlowY = 0;
    std::unique_ptr<TEffectCatchGhostFull> mCatchEffect;
    TVideoObject mVideo;
    int32_t mVideoX = 0;
    int32_t mVideoY = 0;
    bool mRunEffect = false;

private:
    void ResetGlow();
};

// Makes the catcher for the tool list's "ghostcatcher" type word.
std::unique_ptr<TTool> MakeGhostCatcherTool();
