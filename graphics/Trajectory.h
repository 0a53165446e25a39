#pragma once
// Named motion paths: polylines of integer knots with per-knot scale and
// angle values, followed smoothly through per-axis natural cubic splines.
// "trajectories.dat" holds the game's paths; the global library keeps them
// for the whole run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 28 bytes on file, in this order.
struct TTrajectoryPoint
{
    int32_t x = 0;
    int32_t y = 0;
    float scale = 1.0f;
    float angle = 0.0f;
    float angleFactor = 1.0f;
    float scaleFactor = 1.0f;
    // Length of the spline segment from this knot to the next.
    float segmentLength = 0.0f;
};

// One spline segment: ((d u + c) u + b) u + a for u from 0 to 1.
struct TCubic
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float At(float u) const { return ((d * u + c) * u + b) * u + a; }
};

// The natural cubic spline through n + 1 knots (knots.size() must be n + 1)
// with unit parameter spacing; n cubics. Fewer than one segment gives none.
std::vector<TCubic> CalcNaturalCubic(int32_t n, const std::vector<int32_t>& knots);

// The straight distance between the points at u0 and u1 of a segment's two
// cubics; path lengths are sums of these chords.
float CubicChord(const TCubic& cx, const TCubic& cy, float u0, float u1);

class TTrajectory
{
public:
    // Shifts every knot so that the smallest x and y become (x, y).
    void MoveTo(int32_t x, int32_t y);
    // The sum of the segment lengths of every knot but the last.
    void UpdateLength();
    // Measures every segment by 500 chords along the splines.
    void ComputeSegmentLengths();

    std::vector<TTrajectoryPoint> mPoints;
    int32_t mPointCount = 0;
    std::string mName;
    float mLength = 0.0f;
};

class TTrajectoryLibrary
{
public:
    static constexpr size_t kNameSize = 20;
    static constexpr size_t kPointSize = 28;

    // The one library of the game, loaded at start-up.
    static TTrajectoryLibrary& Global();

    // False when the file cannot be opened. A damaged file keeps the paths
    // read whole before the damage and logs one line.
    bool Load(const std::string& name);
    // The same reader over bytes in memory.
    void LoadBytes(const uint8_t* data, size_t size);
    // The file's bytes for the paths held (the stored lengths as they are).
    std::vector<uint8_t> SaveBytes() const;
    void Clear();
    // Exact name match; null when there is none.
    TTrajectory* FindByName(const std::string& name) const;
    // A three-knot arc, owned by the caller.
    static std::unique_ptr<TTrajectory> CreateArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float bulge);
    // A five-knot closed loop, appended to this library.
    TTrajectory* CreateLoop(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float bulge);

    size_t Count() const { return mTrajectories.size(); }
    TTrajectory* At(size_t index) const { return mTrajectories[index].get(); }

    std::vector<std::unique_ptr<TTrajectory>> mTrajectories;
};
