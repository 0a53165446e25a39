#pragma once
// Two pictures of one object taking turns: the shown one fades out while a
// pause runs, then the other fades in and becomes the shown one.
#include "app/Timer.h"
#include "graphics/AlphaStaticImage.h"
#include "scene/Object.h"

#include <string>

class TMorphingObject2 : public TObject
{
public:
    TMorphingObject2();
    ~TMorphingObject2() override;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void Activate(int stage, int x, int y) override;
    bool ContainsPoint(int x, int y) override;

    // in: the current picture fades in; else it fades out and the pause starts.
    void Fade(bool in);

    AlphaStaticImage mFirst;
    AlphaStaticImage mSecond;
    std::string mFirstName;
    std::string mSecondName;
    AlphaStaticImage* mCurrent = &mFirst;
    TTimer mPauseTimer;
    float mFadeTime = 2.0f;
    float mPause = 1.0f;
};
