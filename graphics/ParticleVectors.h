#pragma once
// Particle emitters as drawables: TParticleItem wraps one emitter with an
// offset and a layer; TParticleVectors is a group of items read from the
// "object" children of an element, drawn together or layer by layer.
#include "app/Xml.h"
#include "graphics/DrawObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class ParticleSystem;

class TParticleItem : public DrawObject
{
public:
    TParticleItem();
    ~TParticleItem() override;

    void Draw(float parentAlpha) override;
    // Answers the emitter's stopped flag (an endless emitter never ends).
    bool Update(float dt) override;
    // Moves the particles' drawing offset; the emitter stays at (0, 0).
    void SetPosition(float x, float y, int32_t centred = 0) override;
    // Fires the emitter.
    void Reset() override;

    void Load(const TXmlElement* element);

    int32_t mItemX = 0;
    int32_t mItemY = 0;
    int32_t mLayer = 0;
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    std::unique_ptr<ParticleSystem> mSystem;
};

class TParticleVectors : public DrawObject
{
public:
    ~TParticleVectors() override;

    void Draw(float parentAlpha) override;
    // True only when every item reports true.
    bool Update(float dt) override;
    void SetPosition(float x, float y, int32_t centred = 0) override;
    void Reset() override;
    virtual void DrawLayer(int32_t layer, float alpha);

    // Replaces the items with the element's "object" children.
    void Load(const TXmlElement* element);

    std::vector<std::unique_ptr<TParticleItem>> mItems;
};
