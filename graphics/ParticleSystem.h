#pragma once
// The particle emitter: a fixed pool of 500 particles, a description read
// from the section "Default" of an INI file, and three steps its owner calls
// every frame: Update (emit and retire), MoveTo (move), Render (draw). Random
// numbers come from one table shared by every emitter.
#include "graphics/CountedRef.h"
#include "graphics/Texture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IniFile_t;

// 65536 values of the 15-bit generator (0..32767), drawn once, and one
// cursor that wraps at 65536, shared by every emitter.
class ParticleRandom
{
public:
    static constexpr size_t kSize = 65536;
    // Fills the table from orv::Rand (done once, on the first use).
    static void Fill();
    static int32_t At(size_t index);
    // a + (b - a) / 32767 x table[cursor]; the cursor moves on.
    static float Range(float a, float b);
    // table[cursor]; the cursor moves on.
    static int32_t Next();
    static uint16_t Cursor();
    static void SetCursor(uint16_t cursor);
};

struct TParticleRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

struct TParticlePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

struct ParticleSystemInfo
{
    TCountedRef<TTexture> mImageRef;
    TCountedRef<TTexture> mMaskRef;
    std::string mImageFile = "textures/fx/particles";
    int32_t mEmission = 50;
    float mLifetime = -1.0f;
    float mLifeMin = 1.0f;
    float mLifeMax = 3.0f;
    float mDirection = 3.1415927f;
    float mSpread = 3.1415927f;
    bool mRelative = false;
    float mSpeedMin = 1.0f;
    float mSpeedMax = 1.0f;
    float mGravityMin = 0.0f;
    float mGravityMax = 0.0f;
    float mRadialMin = 0.0f;
    float mRadialMax = 0.0f;
    float mTangentialMin = 0.0f;
    float mTangentialMax = 0.0f;
    float mSizeStart = 1.0f;
    float mSizeEnd = 1.0f;
    float mSizeVar = 0.5f;
    float mSpinStart = 0.0f;
    float mSpinEnd = 0.0f;
    float mSpinVar = 0.0f;
    float mColourStart[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float mColourEnd[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float mColourVar = 0.5f;
    float mAlphaVar = 0.5f;
    int32_t mDrawMode = 1;
    std::vector<TParticleRect> mRects;
    std::vector<TParticlePoint> mPivots;
    bool mRandomRect = true;
    bool mUseColours = true;
};

// One particle: 27 words.
struct TParticle
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float gravity = 0.0f;
    float radial = 0.0f;
    float tangential = 0.0f;
    float spin = 0.0f;
    float spinDelta = 0.0f;
    float size = 0.0f;
    float sizeDelta = 0.0f;
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float colourDelta[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float age = 0.0f;
    float life = 0.0f;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcW = 0;
    int32_t srcH = 0;
    int32_t pivotX = -1;
    int32_t pivotY = -1;
};

class ParticleSystem
{
public:
    static constexpr int32_t kPoolSize = 500;

    enum : int32_t
    {
        kAreaPoint = 0,
        kAreaRectangle = 1,
        kAreaEllipse = 2,
        kAreaMask = 3,
        kAreaPolygon = 4,
    };

    // Stopped, empty, the defaults, no image.
    ParticleSystem();
    // Reads the section "Default" of the INI file; mask: the opaque pixels of
    // area type 3.
    ParticleSystem(const std::string& iniPath, const TCountedRef<TTexture>& mask);
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // False (nothing changed) when the section is absent.
    bool LoadInfo(const IniFile_t& ini, const std::string& section);
    // Starts emitting: the age counts from 0 (not at all for an endless emitter).
    void Fire();
    void Update(float dt);
    void MoveTo(float dt);
    void Render(float alpha, float offsetX, float offsetY);
    // Area type 4: the polygon, kept relative to its bounding box.
    void SetEmitPoints(const std::vector<TParticlePoint>& points);
    // Even-odd test against the open outline of area type 4 (an outline that
    // must be closed repeats its first point).
    bool InsidePolygon(int32_t x, int32_t y) const;
    // Places the emitter without a trail of births.
    void PlaceAt(float x, float y);

    bool mStopped = true;
    ParticleSystemInfo mInfo;
    int32_t mAreaType = kAreaPoint;
    float mAreaSizeX = 0.0f;
    float mAreaSizeY = 0.0f;
    std::vector<TParticlePoint> mAreaPoints;
    float mAge = 0.0f;
    float mEmitRemainder = 0.0f;
    float mEmitterPrevX = 0.0f;
    float mEmitterPrevY = 0.0f;
    float mEmitterX = 0.0f;
    float mEmitterY = 0.0f;
    int32_t mLiveCount = 0;
    std::array<TParticle, kPoolSize> mParticles{};

    // The rectangle counter of sequential choice, shared by every emitter.
    static int32_t sRectCounter;

private:
    void Emit(TParticle& p);
    void AreaOffset(float& ox, float& oy) const;
};
