#pragma once
// An animated picture (a frame strip, or an image sequence when the element
// has "item" children) carried with its particle group along a named
// trajectory or a list of straight moves, starting again after a pause.
#include "app/Xml.h"
#include "graphics/CadrImage.h"
#include "graphics/CadrImage2.h"
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "graphics/MoveObj.h"
#include "graphics/ParticleVectors.h"

#include <cstdint>

class TrajectoryMoverCadrImage2 : public DrawObject,
                                  public IncValueListener,
                                  public TMoveObjListener,
                                  public TLineMoverListener
{
public:
    enum : int32_t
    {
        kPathNamed = 0,
        kPathStraight = 1,
    };

    ~TrajectoryMoverCadrImage2() override;

    // Particles behind (layer -1), the picture, particles in front (layer 0).
    void Draw(float parentAlpha) override;
    // Answers the path follower's finished result (true without a path type).
    bool Update(float dt) override;
    void SetPosition(float x, float y, int32_t centred = 0) override;
    // Starts the picture and the path from the beginning.
    void Reset() override;
    virtual void LoadTextures();
    virtual void ReleaseTextures();

    void Load(const TXmlElement* element);

    void OnIncValueFinished(IncValue& value) override;
    void OnMoveObjFinished(MoveObj_t& mover) override;
    void OnLineMoverFinished(TLineMover& mover) override;

    TCadrImage2 mKeyImage;
    TCadrImage mStripImage;
    MoveObj_t mMover;
    TLineMover mLineMover;
    int32_t mPathType = kPathNamed;
    // Added to the path position ("offx", "offy").
    int32_t mPathOffsetX = 0;
    int32_t mPathOffsetY = 0;
    float mAddAngle = 0.0f;
    float mRestartDelay = 0.0f;
    IncValue mRestart;
    bool mUseStripImage = false;
    float mScale = 1.0f;
    TParticleVectors mParticles;

private:
    DrawObject& Picture();
    void StartRestartPause();
};
