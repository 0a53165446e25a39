#pragma once
// A picture that spins a set number of turns when its object is activated;
// when it stops, the object runs its stage-0 after-event lists. The turning
// is a small timed effect kept in the object's list of running effects.
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <memory>
#include <string>
#include <vector>

// The base of small timed things that finish on their own.
class TSimpleObject
{
public:
    TSimpleObject() = default;
    TSimpleObject(const TSimpleObject&) = delete;
    TSimpleObject& operator=(const TSimpleObject&) = delete;
    virtual ~TSimpleObject();
    virtual void Update(float dt);

    std::string mName;
    // Posted on the message bus when the effect finishes (when not empty).
    std::string mMessageName;
    bool mFinished = false;
};

class TRotationEffectListener
{
public:
    virtual ~TRotationEffectListener() = default;
    virtual void OnRotationDone(const std::string& name) { (void)name; }
};

class TRotationEffect : public TSimpleObject
{
public:
    // Turns the picture from its current angle to the target (radians).
    TRotationEffect(float targetAngle, float time, StaticImage* picture, const std::string& name,
                    TRotationEffectListener* listener);
    void Update(float dt) override;

    StaticImage* mPicture = nullptr;
    IncValue mAngle;
    TRotationEffectListener* mRotationListener = nullptr;
};

class TRotatorObject : public TObject, public TRotationEffectListener
{
public:
    ~TRotatorObject() override;

    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void OnRotationDone(const std::string& name) override;

    TRotationEffect* FindEffect(const std::string& name) const;
    void UpdateEffects(float dt);
    void ClearEffects();

    float mTurns = 0.0f;
    float mTime = -1.0f;
    bool mCompletionPending = false;
    StaticImage mPicture;
    std::vector<std::unique_ptr<TRotationEffect>> mEffects;
};
