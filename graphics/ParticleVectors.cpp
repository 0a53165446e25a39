/*
 * Loads particle emitters from XML "object" elements, each with an INI path, a layer and an
 * offset, and steps, draws and positions them as one group. Each item owns its ParticleSystem and
 * draws it at its XML offset plus the position last set.
 */
#include "graphics/ParticleVectors.h"

#include "graphics/ParticleSystem.h"

TParticleItem::TParticleItem() = default;

TParticleItem::~TParticleItem() = default;

void TParticleItem::Load(const TXmlElement* element)
{
    // The old system is dropped first, so a null element leaves the item empty.
    mSystem.reset();
    if (!element)
        return;
    const std::string path = XmlGetString(element, "particle", "");
    mItemX = XmlGetInt(element, "x", 0);
    mItemY = XmlGetInt(element, "y", 0);
    mLayer = XmlGetInt(element, "z", 0);
    mSystem = std::make_unique<ParticleSystem>(path, TCountedRef<TTexture>());
    // An "active" item starts emitting at once; the others wait for Reset.
    if (XmlGetBool(element, "active", false))
        Reset();
}

void TParticleItem::Reset()
{
    if (mSystem)
        mSystem->Fire();
}

bool TParticleItem::Update(float dt)
{
    if (!mSystem)
        return false;
    // A zero dt leaves the particles frozen but still reports the stopped state.
    if (dt != 0.0f)
    {
        mSystem->Update(dt);
        mSystem->MoveTo(dt);
    }
    // An endless emitter never reports stopped.
    return mSystem->mStopped;
}

void TParticleItem::Draw(float parentAlpha)
{
    if (IsVisible() && mSystem)
        mSystem->Render(parentAlpha, float(mItemX) + mPosX, float(mItemY) + mPosY);
}

void TParticleItem::SetPosition(float x, float y, int32_t)
{
    mPosX = x;
    mPosY = y;
}

TParticleVectors::~TParticleVectors() = default;

void TParticleVectors::Load(const TXmlElement* element)
{
    mItems.clear();
    std::vector<TXmlElement*> objects;
    XmlGetChildren(element, "object", objects);
    for (const TXmlElement* object : objects)
    {
        auto item = std::make_unique<TParticleItem>();
        item->Load(object);
        mItems.push_back(std::move(item));
    }
}

void TParticleVectors::Draw(float parentAlpha)
{
    for (auto& item : mItems)
        item->Draw(parentAlpha);
}

void TParticleVectors::DrawLayer(int32_t layer, float alpha)
{
    for (auto& item : mItems)
        if (item->mLayer == layer)
            item->Draw(alpha);
}

bool TParticleVectors::Update(float dt)
{
    bool all = true;
    for (auto& item : mItems)
        all = item->Update(dt) && all;
    return all;
}

void TParticleVectors::Reset()
{
    for (auto& item : mItems)
        item->Reset();
}

void TParticleVectors::SetPosition(float x, float y, int32_t)
{
    // Every item receives the same position; its own XML offset is added when drawing.
    for (auto& item : mItems)
        item->SetPosition(x, y, 1);
}
