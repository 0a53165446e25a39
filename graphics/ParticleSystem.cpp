/*
 * Runs a pooled particle emitter. LoadInfo copies an INI section into mInfo, and Fire starts
 * emission. Each frame, Update retires expired particles by moving the last live one into the gap
 * and then adds births at the emission rate; MoveTo applies accelerations and per-second changes,
 * and Render draws the live prefix of the pool. Random draws for births come from one prefilled
 * table whose cursor every emitter advances, so each emitter changes the sequence the others see;
 * only the mask area draws directly from orv::Rand.
 */
#include "graphics/ParticleSystem.h"

#include "app/IniFile.h"
#include "app/Log.h"
#include "graphics/DrawParams.h"
#include "graphics/TextureCache.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Holds the prefilled random values and the shared read position; the cursor's 16 bits match the
// 65536 entries, so incrementing it wraps in range.
struct RandomTable
{
    RandomTable() { Fill(); }
    void Fill()
    {
        for (int32_t& v : values)
            v = orv::Rand();
    }
    std::array<int32_t, ParticleRandom::kSize> values{};
    uint16_t cursor = 0;
};

RandomTable& Table()
{
    // The table is built and filled on the first call, not at program start.
    static RandomTable table;
    return table;
}

// Subtracted from every emission angle, so with the default direction of pi the centre angle is
// pi/2, giving vx 0 and vy equal to the speed.
constexpr float kHalfPi = 1.5707964f;

// "x,y,w,h": at least 3 characters, exactly 3 commas each after a digit,
// four integers.
bool ParseRect(const std::string& text, TParticleRect& out)
{
    if (text.size() < 3)
        return false;
    int commas = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != ',')
            continue;
        // A comma must follow a digit: "1,2,3,4" passes, ",1,2,3" and "1,,2,3" fail.
        if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9')
            return false;
        ++commas;
    }
    if (commas != 3)
        return false;
    return std::sscanf(text.c_str(), "%d,%d,%d,%d", &out.x, &out.y, &out.w, &out.h) == 4;
}

} // namespace

void ParticleRandom::Fill()
{
    Table().Fill();
}

int32_t ParticleRandom::At(size_t index)
{
    // Any index is accepted; it is reduced modulo the table size.
    return Table().values[index % kSize];
}

int32_t ParticleRandom::Next()
{
    RandomTable& t = Table();
    return t.values[t.cursor++];
}

float ParticleRandom::Range(float a, float b)
{
    // Table value 0 gives a and 32767 gives b; Range(1, 3) with 16383 gives about 2.
    return a + (b - a) / 32767.0f * float(Next());
}

uint16_t ParticleRandom::Cursor()
{
    return Table().cursor;
}

void ParticleRandom::SetCursor(uint16_t cursor)
{
    Table().cursor = cursor;
}

int32_t ParticleSystem::sRectCounter = 0;

ParticleSystem::ParticleSystem()
{
    // Forces the table to be filled before the first emission.
    Table();
    for (TParticle& p : mParticles)
        p = TParticle();
}

ParticleSystem::ParticleSystem(const std::string& iniPath, const TCountedRef<TTexture>& mask) : ParticleSystem()
{
    IniFile_t ini;
    ini.Load(iniPath, true);
    // The mask comes from the caller, not from the INI file; LoadInfo leaves it unchanged.
    mInfo.mMaskRef = mask;
    LoadInfo(ini, "Default");
}

bool ParticleSystem::LoadInfo(const IniFile_t& ini, const std::string& section)
{
    const auto found = ini.mSections.find(section);
    if (found == ini.mSections.end())
        return false;
    const IniSection_t& s = found->second;
    ParticleSystemInfo& i = mInfo;
    // Every key falls back to the current value, so missing keys keep the defaults or an earlier
    // load's values.
    i.mEmission = s.GetInt("nEmission", i.mEmission);
    i.mLifetime = s.GetFloat("fLifetime", i.mLifetime);
    i.mLifeMin = s.GetFloat("fParticleLifeMin", i.mLifeMin);
    i.mLifeMax = s.GetFloat("fParticleLifeMax", i.mLifeMax);
    i.mDirection = s.GetFloat("fDirection", i.mDirection);
    i.mSpread = s.GetFloat("fSpread", i.mSpread);
    // Only the value 1 counts as true; 2 reads as false.
    i.mRelative = s.GetInt("bRelative", i.mRelative ? 1 : 0) == 1;
    i.mSpeedMin = s.GetFloat("fSpeedMin", i.mSpeedMin);
    i.mSpeedMax = s.GetFloat("fSpeedMax", i.mSpeedMax);
    i.mGravityMin = s.GetFloat("fGravityMin", i.mGravityMin);
    i.mGravityMax = s.GetFloat("fGravityMax", i.mGravityMax);
    i.mRadialMin = s.GetFloat("fRadialAccelMin", i.mRadialMin);
    i.mRadialMax = s.GetFloat("fRadialAccelMax", i.mRadialMax);
    i.mTangentialMin = s.GetFloat("fTangentialAccelMin", i.mTangentialMin);
    i.mTangentialMax = s.GetFloat("fTangentialAccelMax", i.mTangentialMax);
    i.mSizeStart = s.GetFloat("fSizeStart", i.mSizeStart);
    i.mSizeEnd = s.GetFloat("fSizeEnd", i.mSizeEnd);
    i.mSizeVar = s.GetFloat("fSizeVar", i.mSizeVar);
    i.mSpinStart = s.GetFloat("fSpinStart", i.mSpinStart);
    i.mSpinEnd = s.GetFloat("fSpinEnd", i.mSpinEnd);
    i.mSpinVar = s.GetFloat("fSpinVar", i.mSpinVar);
    static const char* const kStart[4] = {"colColorStartR", "colColorStartG", "colColorStartB", "colColorStartA"};
    static const char* const kEnd[4] = {"colColorEndR", "colColorEndG", "colColorEndB", "colColorEndA"};
    for (int c = 0; c < 4; ++c)
        i.mColourStart[c] = s.GetFloat(kStart[c], i.mColourStart[c]);
    for (int c = 0; c < 4; ++c)
        i.mColourEnd[c] = s.GetFloat(kEnd[c], i.mColourEnd[c]);
    i.mColourVar = s.GetFloat("fColorVar", i.mColourVar);
    i.mAlphaVar = s.GetFloat("fAlphaVar", i.mAlphaVar);
    // Draw mode 0 selects alpha blending and any other value additive; the current mode is
    // converted back to 0 or 1 to act as the fallback.
    i.mDrawMode = s.GetInt("iDrawMode", i.mDrawMode == kBlendAdd ? 1 : 0) == 0 ? kBlendAlpha : kBlendAdd;
    i.mImageFile = s.GetString("ImageFile", i.mImageFile);
    i.mImageRef = TTextureCache::Get(i.mImageFile);
    i.mRandomRect = s.GetInt("bUseRandomRect", i.mRandomRect ? 1 : 0) == 1;
    const TTexture* image = i.mImageRef.Get();
    // Reads TextureRect0, TextureRect1 and so on up to the first missing or empty key, so a gap in
    // the numbering ends the list; rectangles are appended to any already held.
    for (int index = 0;; ++index)
    {
        const std::string value = s.GetString("TextureRect" + std::to_string(index), "");
        if (value.empty())
            break;
        TParticleRect r;
        // Without an image, no rectangle can be checked, so all of them are dropped.
        if (!image || !ParseRect(value, r))
            continue;
        // Rectangles must lie inside the image: on a 256x128 image, "200,0,64,32" ends at x 264
        // and is dropped. The 64-bit sums keep large values from overflowing.
        if (r.x >= 0 && r.y >= 0 && int64_t(r.x) + r.w <= image->GetWidth() && int64_t(r.y) + r.h <= image->GetHeight())
            i.mRects.push_back(r);
    }
    mAreaSizeX = s.GetFloat("SrcAreaSizeX", mAreaSizeX);
    mAreaSizeY = s.GetFloat("SrcAreaSizeY", mAreaSizeY);
    mAreaType = s.GetInt("SrcAreaType", mAreaType);
    return true;
}

void ParticleSystem::Fire()
{
    mStopped = false;
    // A lifetime of -1 keeps the age at -1, which Update never advances, so the emitter never
    // stops on its own.
    mAge = mInfo.mLifetime == -1.0f ? -1.0f : 0.0f;
}

void ParticleSystem::PlaceAt(float x, float y)
{
    // Equal previous and current positions give births no spread along a path on the next Update.
    mEmitterPrevX = mEmitterX = x;
    mEmitterPrevY = mEmitterY = y;
}

void ParticleSystem::SetEmitPoints(const std::vector<TParticlePoint>& points)
{
    mAreaType = kAreaPolygon;
    // Bounding box: points (10,20), (30,20) and (30,50) give size 21x31 and are stored as (0,0),
    // (20,0) and (20,30).
    int32_t minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (const TParticlePoint& p : points)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    mAreaSizeX = float(maxX - minX + 1);
    mAreaSizeY = float(maxY - minY + 1);
    mAreaPoints.clear();
    for (const TParticlePoint& p : points)
        mAreaPoints.push_back({p.x - minX, p.y - minY});
}

bool ParticleSystem::InsidePolygon(int32_t x, int32_t y) const
{
    bool inside = false;
    for (size_t i = 0; i + 1 < mAreaPoints.size(); ++i)
    {
        const TParticlePoint& a = mAreaPoints[i];
        const TParticlePoint& b = mAreaPoints[i + 1];
        // Counts crossings of a horizontal ray over consecutive point pairs only; the last point
        // is not joined back to the first. Integer division rounds the crossing x toward zero.
        if ((b.y < y) != (a.y < y) && int64_t(x - a.x) < int64_t(b.x - a.x) * (y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void ParticleSystem::AreaOffset(float& ox, float& oy) const
{
    ox = oy = 0.0f;
    const float sx = mAreaSizeX;
    const float sy = mAreaSizeY;
    switch (mAreaType)
    {
    case kAreaPoint:
        // A point area still jitters births by up to 2 units each way.
        ox = ParticleRandom::Range(-2.0f, 2.0f);
        oy = ParticleRandom::Range(-2.0f, 2.0f);
        break;
    case kAreaRectangle:
        // Rectangle offsets are centred on the emitter.
        ox = ParticleRandom::Range(-sx / 2, sx / 2);
        oy = ParticleRandom::Range(-sy / 2, sy / 2);
        break;
    case kAreaEllipse:
    {
        // A zero-size ellipse has no inside point: the draws would never end.
        if (sx == 0.0f || sy == 0.0f)
            break;
        const float rx = (sx / 2) * (sx / 2);
        const float ry = (sy / 2) * (sy / 2);
        // Rejection sampling inside the bounding box: after 64 misses the offset stays at zero.
        for (int tries = 0; tries < 64; ++tries)
        {
            const float gx = ParticleRandom::Range(-sx / 2, sx / 2);
            const float gy = ParticleRandom::Range(-sy / 2, sy / 2);
            if (gx * gx / rx + gy * gy / ry <= 1.0f)
            {
                ox = gx;
                oy = gy;
                break;
            }
        }
        break;
    }
    case kAreaMask:
    {
        const TTexture* mask = mInfo.mMaskRef.Get();
        // A mask one pixel wide or high leaves nothing to pick from.
        if (!mask || mask->GetWidth() < 2 || mask->GetHeight() < 2)
            break;
        int32_t x = 0, y = 0;
        for (int tries = 0; tries < 31; ++tries)
        {
            // Uses orv::Rand, not the shared table, so the table cursor does not move; coordinates
            // run from 0 to size - 2 and are used uncentred, as pixel positions.
            x = orv::Rand() % (mask->GetWidth() - 1);
            y = orv::Rand() % (mask->GetHeight() - 1);
            // After 31 transparent picks the last pick is used anyway.
            if (mask->GetAlpha(x, y) != 0)
                break;
        }
        ox = float(x);
        oy = float(y);
        break;
    }
    case kAreaPolygon:
    {
        // Fewer than two points make no edge to test against.
        if (mAreaPoints.size() < 2)
            break;
        for (int tries = 0; tries < 20; ++tries)
        {
            // Polygon offsets run from 0 to the box size, uncentred, matching the points moved to
            // the box's corner.
            const int32_t x = int32_t(ParticleRandom::Range(0.0f, sx));
            const int32_t y = int32_t(ParticleRandom::Range(0.0f, sy));
            ox = float(x);
            oy = float(y);
            // The twentieth pick is taken without the inside test, so a point is always produced.
            if (tries < 19 && InsidePolygon(x, y))
                break;
        }
        break;
    }
    default:
        break;
    }
}

void ParticleSystem::Emit(TParticle& p)
{
    ParticleSystemInfo& in = mInfo;
    p.age = 0.0f;
    // The 0.01 floor keeps the per-second rates below finite.
    p.life = std::max(0.01f, ParticleRandom::Range(in.mLifeMin, in.mLifeMax));
    const float t = float(ParticleRandom::Next()) / 32767.0f;
    // A random point between the previous and the current emitter position spreads births along
    // the path moved since the last Update.
    p.x = mEmitterPrevX + (mEmitterX - mEmitterPrevX) * t;
    p.y = mEmitterPrevY + (mEmitterY - mEmitterPrevY) * t;
    float ox = 0.0f, oy = 0.0f;
    AreaOffset(ox, oy);
    p.x += ox;
    p.y += oy;
    // The spread is centred on the direction: the default spread pi gives angles from 0 to pi.
    const float a = in.mDirection - kHalfPi + ParticleRandom::Range(0.0f, in.mSpread) - in.mSpread / 2;
    const float speed = ParticleRandom::Range(in.mSpeedMin, in.mSpeedMax);
    p.vx = std::cos(a) * speed;
    p.vy = std::sin(a) * speed;
    p.gravity = ParticleRandom::Range(in.mGravityMin, in.mGravityMax);
    p.radial = ParticleRandom::Range(in.mRadialMin, in.mRadialMax);
    p.tangential = ParticleRandom::Range(in.mTangentialMin, in.mTangentialMax);
    // The variance spans part of the way from start to end: start 1, end 3 and variance 0.5 give
    // an initial size between 1 and 2, and sizeDelta brings it to 3 by the end of life.
    p.size = ParticleRandom::Range(in.mSizeStart, in.mSizeStart + (in.mSizeEnd - in.mSizeStart) * in.mSizeVar);
    p.sizeDelta = (in.mSizeEnd - p.size) / p.life;
    p.spin = ParticleRandom::Range(in.mSpinStart, in.mSpinStart + (in.mSpinEnd - in.mSpinStart) * in.mSpinVar);
    p.spinDelta = (in.mSpinEnd - p.spin) / p.life;
    for (int c = 0; c < 3; ++c)
        p.colour[c] = ParticleRandom::Range(in.mColourStart[c],
                                            in.mColourStart[c] + (in.mColourEnd[c] - in.mColourStart[c]) * in.mColourVar);
    // The floors are written back into mInfo, so they last for every later emission.
    if (in.mColourStart[3] < 0.005f)
        in.mColourStart[3] = 0.005f;
    if (in.mColourEnd[3] < 0.005f)
        in.mColourEnd[3] = 0.005f;
    p.colour[3] = ParticleRandom::Range(in.mColourStart[3],
                                        in.mColourStart[3] + (in.mColourEnd[3] - in.mColourStart[3]) * in.mAlphaVar);
    for (int c = 0; c < 4; ++c)
        p.colourDelta[c] = (in.mColourEnd[c] - p.colour[c]) / p.life;

    p.pivotX = p.pivotY = -1;
    const int32_t count = int32_t(in.mRects.size());
    // Without rectangles the whole image is the source, and the first pivot, if any, applies.
    if (count == 0)
    {
        const TTexture* image = in.mImageRef.Get();
        p.srcX = p.srcY = 0;
        p.srcW = image ? image->GetWidth() : 0;
        p.srcH = image ? image->GetHeight() : 0;
        if (!in.mPivots.empty())
        {
            p.pivotX = in.mPivots[0].x;
            p.pivotY = in.mPivots[0].y;
        }
        return;
    }
    int32_t index = 0;
    if (in.mRandomRect)
        index = ParticleRandom::Next() % count;
    else
    {
        // The counter is incremented before use, so with three rectangles and a fresh counter the
        // picks run 1, 2, 0, 1; all emitters share it.
        if (++sRectCounter >= count || sRectCounter < 0)
            sRectCounter = 0;
        index = sRectCounter;
    }
    const TParticleRect& r = in.mRects[size_t(index)];
    p.srcX = r.x;
    p.srcY = r.y;
    p.srcW = r.w;
    p.srcH = r.h;
    // Pivots pair with rectangles by index; a rectangle with no pivot keeps the default of -1.
    if (size_t(index) < in.mPivots.size())
    {
        p.pivotX = in.mPivots[size_t(index)].x;
        p.pivotY = in.mPivots[size_t(index)].y;
    }
}

void ParticleSystem::Update(float dt)
{
    // A negative age marks an endless emitter.
    if (mAge >= 0.0f)
    {
        mAge += dt;
        if (mAge >= mInfo.mLifetime)
            mStopped = true;
    }
    // Swap-with-last removal keeps the live particles in the first mLiveCount slots but does not
    // keep their order.
    for (int32_t i = 0; i < mLiveCount;)
    {
        TParticle& p = mParticles[size_t(i)];
        p.age += dt;
        if (p.age >= p.life)
        {
            // The last live particle takes the hole and is aged in this pass.
            p = mParticles[size_t(mLiveCount - 1)];
            // Clearing the vacated slot also covers the case where the expiring particle is itself
            // the last.
            mParticles[size_t(mLiveCount - 1)] = TParticle();
            --mLiveCount;
            continue;
        }
        ++i;
    }
    if (!mStopped)
    {
        // Fractions carry over: 50 per second at dt 0.016 wants 0.8, so there are no births and
        // 0.8 is kept; the next call wants 1.6, giving one birth and keeping 0.6.
        const float wanted = float(mInfo.mEmission) * dt + mEmitRemainder;
        // More births than the pool holds would be dropped anyway; the cap
        // also keeps a huge rate from overflowing the count.
        int32_t n = 0;
        if (wanted >= float(kPoolSize))
            n = kPoolSize;
        else if (wanted > 0.0f)
            n = int32_t(wanted);
        // A non-finite rate leaves no remainder, so it cannot poison later frames.
        mEmitRemainder = std::isfinite(wanted) ? wanted - std::trunc(wanted) : 0.0f;
        // Births stop once the pool is full; the rest are lost.
        for (int32_t made = 0; made < n && mLiveCount < kPoolSize; ++made)
            Emit(mParticles[size_t(mLiveCount++)]);
    }
    // The current position becomes the start of the next frame's birth path.
    mEmitterPrevX = mEmitterX;
    mEmitterPrevY = mEmitterY;
}

void ParticleSystem::MoveTo(float dt)
{
    for (int32_t i = 0; i < mLiveCount; ++i)
    {
        TParticle& p = mParticles[size_t(i)];
        // Radial acceleration points away from the emitter, tangential at right angles to it; a
        // particle exactly on the emitter gets neither.
        float ux = p.x - mEmitterX;
        float uy = p.y - mEmitterY;
        const float length = std::sqrt(ux * ux + uy * uy);
        if (length > 0.0f)
        {
            ux /= length;
            uy /= length;
        }
        else
            ux = uy = 0.0f;
        p.vx += (ux * p.radial - uy * p.tangential) * dt;
        p.vy += (uy * p.radial + ux * p.tangential) * dt;
        p.vy += p.gravity * dt;
        // The velocity is added to the position once per call, unscaled, while spin, size and
        // colour change by their rates times dt.
        p.x += p.vx;
        p.y += p.vy;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        for (int c = 0; c < 4; ++c)
            p.colour[c] += p.colourDelta[c] * dt;
        // Only alpha is floored at zero; the other channels and the size are not clamped.
        if (p.colour[3] < 0.0f)
            p.colour[3] = 0.0f;
    }
}

void ParticleSystem::Render(float alpha, float offsetX, float offsetY)
{
    TTexture* image = mInfo.mImageRef.Get();
    if (!image)
        return;
    const int32_t width = image->GetWidth();
    const int32_t height = image->GetHeight();
    for (int32_t i = 0; i < mLiveCount; ++i)
    {
        const TParticle& p = mParticles[size_t(i)];
        // Particles whose source rectangle runs past the current image are skipped instead of
        // drawn.
        if (int64_t(p.srcX) + p.srcW > width || int64_t(p.srcY) + p.srcH > height)
            continue;
        DrawParams params(p.x + offsetX, p.y + offsetY, p.colour[3] * alpha, p.size, 0);
        params.SetSourceRect(float(p.srcX), float(p.srcY), float(p.srcW), float(p.srcH));
        // The pivot is used only when both coordinates are set.
        if (p.pivotX != -1 && p.pivotY != -1)
            params.SetCentre(float(p.pivotX), float(p.pivotY));
        if (mInfo.mUseColours)
            params.SetColour(p.colour[0], p.colour[1], p.colour[2]);
        params.mBlend = mInfo.mDrawMode;
        image->Draw(params);
    }
}
