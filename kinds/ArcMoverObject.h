#pragma once
// An object carried along an arc of the ellipse inscribed in a rectangle,
// from a start angle to an end angle over a set time, clockwise or not, for
// one pass, several or for ever; its after-event lists run when it arrives.
// Angle 0 lies left of the centre and growing angles run over the top.
#include "scene/Object.h"

#include <cstdint>
#include <string>

struct TEllipseArc
{
    // The radius of the ellipse towards an angle in degrees; 0 for a flat
    // ellipse (no width or no height), whose points all fall on its centre.
    float Radius(float degrees) const;
    // One time step of the running pass.
    void Step(float dt);

    int32_t rectX = 0;
    int32_t rectY = 0;
    int32_t rectW = 0;
    int32_t rectH = 0;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float angle = 0.0f;
    float elapsed = 0.0f;
    float time = 0.0f;
    bool running = false;
    bool finished = false;
    bool clockwise = true;
    int32_t x = 0;
    int32_t y = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t loops = 1;
    int32_t passes = 0;
};

class TArcMoverObject : public TObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void Deactivate(int stage, int x, int y) override;
    bool IsMoveable() const override;

    TEllipseArc mArc;
    std::string mPlaySound;
};
