/*
 * Reads and writes the binary path file, builds natural cubic splines through a path's knots and
 * measures path lengths along them. LoadBytes checks every size before TrajectoryFieldReader walks
 * the bytes, and SaveBytes writes the same layout with PutInt32. ComputeSegmentLengths feeds each
 * axis to CalcNaturalCubic and sums CubicChord steps into each knot's segmentLength, which
 * UpdateLength then totals into mLength. CreateArc and CreateLoop place extra knots beside the
 * line between two points.
 */
#include "graphics/Trajectory.h"

#include "app/Log.h"
#include "app/MyFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The solver's work arrays: every access is checked; a bad one is logged
// and goes to element 0 instead.
class CheckedFloats
{
public:
    explicit CheckedFloats(int32_t size)
    {
        if (size <= 0)
            Report("Array size error!");
        else
            mValues.assign(size_t(size), 0.0f);
    }
    // An empty array gets one element so that a reference can still be returned; every bad access
    // shares element 0.
    float& operator[](int32_t index)
    {
        if (index < 0 || size_t(index) >= mValues.size())
        {
            Report("Bounds error!");
            if (mValues.empty())
                mValues.push_back(0.0f);
            return mValues[0];
        }
        return mValues[size_t(index)];
    }

private:
    static void Report(const char* message)
    {
        LOG("------------------------------------------ ARRAY ERROR -------------------------------------------------- ");
        LOG("%s", message);
    }
    std::vector<float> mValues;
};

// Low byte first: 0x01020304 goes out as 04 03 02 01, the order Word reads back.
void PutInt32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t FloatBits(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return bits;
}

// Little-endian fields read in turn from bytes the caller has checked.
class TrajectoryFieldReader
{
public:
    // Nothing is checked here: each Word moves four bytes on, so the caller must have made sure
    // those bytes exist.
    explicit TrajectoryFieldReader(const uint8_t* at) : mAt(at) {}
    uint32_t Word()
    {
        const uint8_t* p = mAt;
        mAt += 4;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    int32_t Int() { return int32_t(Word()); }
    float Float()
    {
        const uint32_t bits = Word();
        float v = 0.0f;
        std::memcpy(&v, &bits, 4);
        return v;
    }

private:
    const uint8_t* mAt = nullptr;
};

} // namespace

float CubicChord(const TCubic& cx, const TCubic& cy, float u0, float u1)
{
    const float dx = cx.At(u1) - cx.At(u0);
    const float dy = cy.At(u1) - cy.At(u0);
    return std::sqrt(dx * dx + dy * dy);
}

// Solves the tridiagonal system for each knot's slope by forward elimination (gamma, delta) and
// back substitution, then builds each segment from its two knots and slopes. Example with n 1 and
// knots 0, 3: gamma is 0.5 and 2/3, delta 4.5 and 3, both slopes 3, so c and d are 0 and the
// segment is 3u.
std::vector<TCubic> CalcNaturalCubic(int32_t n, const std::vector<int32_t>& knots)
{
    std::vector<TCubic> cubics;
    if (n < 1 || knots.size() < size_t(n) + 1)
        return cubics;
    CheckedFloats gamma(n + 1);
    CheckedFloats delta(n + 1);
    CheckedFloats slope(n + 1);
    const auto x = [&](int32_t i) { return float(knots[size_t(i)]); };
    gamma[0] = 0.5f;
    for (int32_t i = 1; i < n; ++i)
        gamma[i] = 1.0f / (4.0f - gamma[i - 1]);
    gamma[n] = 1.0f / (2.0f - gamma[n - 1]);
    delta[0] = 3.0f * (x(1) - x(0)) * gamma[0];
    for (int32_t i = 1; i < n; ++i)
        delta[i] = (3.0f * (x(i + 1) - x(i - 1)) - delta[i - 1]) * gamma[i];
    delta[n] = (3.0f * (x(n) - x(n - 1)) - delta[n - 1]) * gamma[n];
    slope[n] = delta[n];
    for (int32_t i = n - 1; i >= 0; --i)
        slope[i] = delta[i] - gamma[i] * slope[i + 1];
    cubics.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i)
    {
        TCubic& c = cubics[size_t(i)];
        c.a = x(i);
        c.b = slope[i];
        // c and d make the cubic reach x(i + 1) with slope slope[i + 1] at u = 1.
        c.c = 3.0f * (x(i + 1) - x(i)) - 2.0f * slope[i] - slope[i + 1];
        c.d = 2.0f * (x(i) - x(i + 1)) + slope[i] + slope[i + 1];
    }
    return cubics;
}

void TTrajectory::MoveTo(int32_t x, int32_t y)
{
    int32_t minX = 1000000;
    int32_t minY = 1000000;
    for (const TTrajectoryPoint& p : mPoints)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    // Knots read from a file may lie anywhere in the int range: shift in 64
    // bits and keep the result in range rather than overflow.
    const auto shift = [](int32_t v, int32_t from, int32_t to) {
        // Example: knots at x 10 and 30 moved to 0 become 0 and 20; a result past the int range
        // sticks at its limit.
        const int64_t moved = int64_t(v) - from + to;
        return int32_t(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
    };
    for (TTrajectoryPoint& p : mPoints)
    {
        p.x = shift(p.x, minX, x);
        p.y = shift(p.y, minY, y);
    }
}

void TTrajectory::UpdateLength()
{
    mLength = 0.0f;
    // The last knot starts no segment, so its stored length never counts.
    for (size_t i = 0; i + 1 < mPoints.size(); ++i)
        mLength += mPoints[i].segmentLength;
}

void TTrajectory::ComputeSegmentLengths()
{
    const int32_t m = int32_t(mPoints.size());
    if (m < 2)
        return;
    std::vector<int32_t> xs, ys;
    for (const TTrajectoryPoint& p : mPoints)
    {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const std::vector<TCubic> cx = CalcNaturalCubic(m - 1, xs);
    const std::vector<TCubic> cy = CalcNaturalCubic(m - 1, ys);
    for (int32_t j = 0; j + 1 < m; ++j)
    {
        float length = 0.0f;
        float u = 0.0f;
        // 500 steps of 0.002 cover u from 0 to about 1, and the chord sum comes close to the arc
        // length. For a straight segment from (0, 0) to (3, 4) each chord is 0.01 and the total
        // about 5.
        for (int k = 1; k <= 500; ++k)
        {
            length += CubicChord(cx[size_t(j)], cy[size_t(j)], u, u + 0.002f);
            u += 0.002f;
        }
        mPoints[size_t(j)].segmentLength = length;
    }
}

TTrajectoryLibrary& TTrajectoryLibrary::Global()
{
    static TTrajectoryLibrary library;
    return library;
}

void TTrajectoryLibrary::Clear()
{
    mTrajectories.clear();
}

bool TTrajectoryLibrary::Load(const std::string& name)
{
    TMyFile file;
    if (!file.Open(name, false))
        return false;
    // The file layer measures in 64 bits and refuses what is too big with a
    // log line: a huge file must not pass for a small one.
    std::vector<uint8_t> bytes;
    // Once the file is open, LoadBytes runs whether or not the read succeeded, so the old paths
    // are always dropped; only the return value reports a failed read.
    const bool read = file.ReadWhole(bytes, "trajectories " + name);
    file.Close();
    LoadBytes(bytes.data(), bytes.size());
    return read;
}

void TTrajectoryLibrary::LoadBytes(const uint8_t* data, size_t size)
{
    Clear();
    size_t at = 0;
    if (size < 4)
    {
        if (size != 0)
            LOG("trajectories: a file of %zu bytes holds no path count", size);
        return;
    }
    // The count is never compared with the size; a count beyond the paths present ends at the
    // damage check below.
    const int32_t count = TrajectoryFieldReader(data).Int();
    at = 4;
    if (count < 0)
    {
        LOG("trajectories: path count %d is not valid", count);
        return;
    }
    for (int32_t t = 0; t < count; ++t)
    {
        const size_t remaining = size - at;
        int32_t points = remaining >= 4 ? TrajectoryFieldReader(data + at).Int() : -1;
        // The remaining < 4 + kNameSize test comes first so that the subtraction after it cannot
        // wrap, and the 64-bit product cannot overflow. Example: a path of two points needs 4 + 20
        // + 56 = 80 bytes.
        if (remaining < 4 + kNameSize || points < 0 || uint64_t(points) * kPointSize > remaining - 4 - kNameSize)
        {
            LOG("trajectories: damaged after %d of %d paths; the rest is skipped", t, count);
            return;
        }
        auto path = std::make_unique<TTrajectory>();
        const char* name = reinterpret_cast<const char*>(data + at + 4);
        // A name without its terminating zero stops at the field's end.
        path->mName.assign(name, strnlen(name, kNameSize));
        at += 4 + kNameSize;
        path->mPoints.resize(size_t(points));
        TrajectoryFieldReader fields(data + at);
        for (TTrajectoryPoint& p : path->mPoints)
        {
            p.x = fields.Int();
            p.y = fields.Int();
            p.scale = fields.Float();
            p.angle = fields.Float();
            p.angleFactor = fields.Float();
            p.scaleFactor = fields.Float();
            p.segmentLength = fields.Float();
        }
        at += size_t(points) * kPointSize;
        path->mPointCount = points;
        // Stored lengths are totalled as they are, not measured again.
        path->UpdateLength();
        mTrajectories.push_back(std::move(path));
    }
}

std::vector<uint8_t> TTrajectoryLibrary::SaveBytes() const
{
    std::vector<uint8_t> out;
    PutInt32(out, uint32_t(mTrajectories.size()));
    for (const auto& path : mTrajectories)
    {
        PutInt32(out, uint32_t(path->mPoints.size()));
        char name[kNameSize] = {};
        // At most 19 name bytes are kept so that a zero always ends the field; a longer name loses
        // its tail.
        std::memcpy(name, path->mName.data(), std::min(path->mName.size(), kNameSize - 1));
        out.insert(out.end(), name, name + kNameSize);
        for (const TTrajectoryPoint& p : path->mPoints)
        {
            PutInt32(out, uint32_t(p.x));
            PutInt32(out, uint32_t(p.y));
            PutInt32(out, FloatBits(p.scale));
            PutInt32(out, FloatBits(p.angle));
            PutInt32(out, FloatBits(p.angleFactor));
            PutInt32(out, FloatBits(p.scaleFactor));
            PutInt32(out, FloatBits(p.segmentLength));
        }
    }
    return out;
}

TTrajectory* TTrajectoryLibrary::FindByName(const std::string& name) const
{
    // With duplicate names the first path in load order wins.
    for (const auto& path : mTrajectories)
        if (path->mName == name)
            return path.get();
    return nullptr;
}

namespace {

// The middle point M and the offset P across the line from (x1, y1) to (x2, y2).
void MiddleAndOffset(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float bulge, float& mx, float& my, float& px,
                     float& py)
{
    const float dx = float(x2 - x1);
    const float dy = float(y2 - y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    // For equal end points dx, dy and the length are all 0, so the offset is zero and the middle
    // knots fall on the middle point.
    const float ux = length != 0.0f ? dx / length : dx;
    const float uy = length != 0.0f ? dy / length : dy;
    mx = float(x1 + x2) * 0.5f;
    my = float(y1 + y2) * 0.5f;
    // P is the unit direction turned a quarter turn, times bulge: from (0, 0) to (10, 0) with
    // bulge 5, M is (5, 0) and P is (0, 5).
    px = -uy * bulge;
    py = ux * bulge;
}

TTrajectoryPoint Knot(int32_t x, int32_t y)
{
    TTrajectoryPoint p;
    p.x = x;
    p.y = y;
    return p;
}

} // namespace

std::unique_ptr<TTrajectory> TTrajectoryLibrary::CreateArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float bulge)
{
    float mx, my, px, py;
    MiddleAndOffset(x1, y1, x2, y2, bulge, mx, my, px, py);
    auto path = std::make_unique<TTrajectory>();
    // The int32 casts cut toward zero; the example above gives knots (0, 0), (5, 5), (10, 0).
    path->mPoints = {Knot(x1, y1), Knot(int32_t(mx + px), int32_t(my + py)), Knot(x2, y2)};
    path->mPointCount = 3;
    // Lengths must be measured before UpdateLength totals them.
    path->ComputeSegmentLengths();
    path->UpdateLength();
    return path;
}

TTrajectory* TTrajectoryLibrary::CreateLoop(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float bulge)
{
    float mx, my, px, py;
    MiddleAndOffset(x1, y1, x2, y2, bulge, mx, my, px, py);
    auto path = std::make_unique<TTrajectory>();
    // The fourth knot mirrors the second across the line and the fifth closes the loop: (0, 0),
    // (5, 5), (10, 0), (5, -5), (0, 0).
    path->mPoints = {Knot(x1, y1), Knot(int32_t(mx + px), int32_t(my + py)), Knot(x2, y2),
                     Knot(int32_t(mx - px), int32_t(my - py)), Knot(x1, y1)};
    path->mPointCount = 5;
    path->ComputeSegmentLengths();
    path->UpdateLength();
    mTrajectories.push_back(std::move(path));
    // The library keeps ownership; the pointer holds until Clear empties the library, and later
    // push_backs do not move the path itself.
    return mTrajectories.back().get();
}
