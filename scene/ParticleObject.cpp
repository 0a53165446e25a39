/*
 * Runs one particle system as a scene object. The description supplies the particle file and an
 * emission area, either a rectangle or a path of points. Activation discards any running system,
 * and Update then builds a new one, steps it and drops it once it reports stopped. The active flag
 * is saved after the base record, so an object loaded as active gets a new system on its next
 * Update when none is running.
 */
#include "scene/ParticleObject.h"

#include "app/BaseBuffer.h"
#include "app/StringUtils.h"
#include "graphics/StaticImage.h"

#include <algorithm>
#include <cstdlib>

TParticleObject::TParticleObject()
{
    mActive = false;
}

TParticleObject::~TParticleObject() = default;

TObjectKind TParticleObject::GetKind() const
{
    return 47;
}

void TParticleObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    mParticleFile = XmlGetString(e, "particle", "");
    // Kept only when neither points nor a positive size are given below; either of those overrides
    // it.
    mEmissionType = XmlGetInt(e, "particletype", 3);
    mPoints.clear();
    std::vector<std::string> items;
    // Points come as "x.y;x.y;..." and an item that does not split into exactly two pieces is
    // skipped. For example, "10.20;30.40" gives two points.
    SplitString(XmlGetString(e, "points", "").c_str(), ';', items);
    for (const std::string& item : items)
    {
        std::vector<std::string> pieces;
        SplitString(item.c_str(), '.', pieces);
        if (pieces.size() == 2)
            mPoints.push_back({std::atoi(pieces[0].c_str()), std::atoi(pieces[1].c_str())});
    }
    // A path of two or more points also sets the object's box. For the example, x runs from 10 to
    // 30, so mStartX is 10 and mW is 30 - 10 + 1 = 21. The width is computed in 64 bits so extreme
    // coordinates cannot overflow.
    if (mPoints.size() >= 2)
    {
        int32_t minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
        for (const TParticlePoint& p : mPoints)
        {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        mStartX = float(minX);
        mStartY = float(minY);
        mW = float(int64_t(maxX) - minX + 1);
        mH = float(int64_t(maxY) - minY + 1);
        const TParticlePoint first = mPoints.front();
        const TParticlePoint last = mPoints.back();
        // Closes the path by repeating the first point, but only when the first and last points
        // differ in both x and y.
        if (first.x != last.x && first.y != last.y)
            mPoints.push_back(first);
    }
    // Any point, even a single one, selects point emission. Otherwise a positive box selects
    // rectangle emission.
    if (!mPoints.empty())
        mEmissionType = 4;
    else if (mW > 0.0f && mH > 0.0f)
        mEmissionType = 1;
}

bool TParticleObject::Update(float dt)
{
    // The system is built lazily on the first Update while active, using the object's picture
    // texture when there is one.
    if (mActive && !mSystem)
    {
        TCountedRef<TTexture> texture;
        if (mImage)
            texture = mImage->GetTextureHandle();
        mSystem = std::make_unique<ParticleSystem>(mParticleFile, texture);
        if (mEmissionType == 1)
        {
            mSystem->mAreaType = ParticleSystem::kAreaRectangle;
            mSystem->mAreaSizeX = mW;
            mSystem->mAreaSizeY = mH;
        }
        else if (mEmissionType == 4)
            mSystem->SetEmitPoints(mPoints);
        mSystem->PlaceAt(GetX(), GetY());
        mSystem->Fire();
    }
    if (mSystem)
    {
        // A zero step leaves the system unchanged, but a stopped system is still released below.
        if (dt != 0.0f)
        {
            mSystem->Update(dt);
            mSystem->MoveTo(dt);
        }
        if (mSystem->mStopped)
        {
            mSystem.reset();
            mActive = false;
        }
    }
    return false;
}

void TParticleObject::Draw(float parentAlpha)
{
    if (mVisible && mSystem)
        mSystem->Render(parentAlpha, 0.0f, 0.0f);
}

// Discards any running system so that the next Update starts a new one. The stage and coordinates
// are ignored.
void TParticleObject::Activate(int, int, int)
{
    mSystem.reset();
    mActive = true;
}

void TParticleObject::ResetKindState()
{
    mActive = false;
}

void TParticleObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // Written after the whole base record, including the children, and read back at the same place
    // by LoadState.
    buffer.WriteByte(mActive ? 1 : 0);
}

void TParticleObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mActive = buffer.ReadByte() != 0;
}
