/*
 * Builds polygon hit areas from a point list in the description. ParseShapePoints reads the
 * points, and LoadDescription sets the object's rectangle to their bounding box and closes the
 * polygon. ContainsPoint tests the rectangle first, then uses an even-odd crossing count when
 * there are three or more points.
 */
#include "kinds/ShapeObject.h"

#include "scene/ObjectSpace.h"

#include <algorithm>
#include <cstdlib>

namespace {
const int64_t kMaxShapeSpan = int64_t(1) << 30;
}

std::vector<TShapePoint> ParseShapePoints(const std::string& text)
{
    std::vector<TShapePoint> points;
    size_t start = 0;
    // Items are split on ';'. Empty text, or a trailing ';', yields an empty item, which is
    // skipped.
    while (start <= text.size())
    {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t dot = item.find('.');
        // An item must hold exactly one '.', as in "10.20". For example, "10.20;30.40" gives
        // (10,20) and (30,40); an item such as "5" or "1.2.3" is dropped.
        if (dot != std::string::npos && item.find('.', dot + 1) == std::string::npos)
        {
            const std::string xs = item.substr(0, dot);
            const std::string ys = item.substr(dot + 1);
            points.push_back(TShapePoint{int32_t(std::atoi(xs.c_str())), int32_t(std::atoi(ys.c_str()))});
        }
        start = end + 1;
    }
    return points;
}

TObjectKind TShapeObject::GetKind() const
{
    return 45;
}

void TShapeObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mDummy = true;
    mPoints = ParseShapePoints(XmlGetString(element, "points", ""));
    // The rectangle is the inclusive bounding box: points (10,20) and (30,50) give start (10,20)
    // and size 21 by 31. With fewer than two points the rectangle stays as the base loaded it.
    if (mPoints.size() >= 2)
    {
        int32_t minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
        for (const TShapePoint& p : mPoints)
        {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        mStartX = float(minX);
        mStartY = float(minY);
        // In 64 bits: atoi gives any int, and the difference may not fit;
        // the size is held where a whole-number width can still be taken.
        mW = float(std::min<int64_t>(int64_t(maxX) - minX + 1, kMaxShapeSpan));
        mH = float(std::min<int64_t>(int64_t(maxY) - minY + 1, kMaxShapeSpan));
        mDesignX = minX;
        mDesignY = minY;
    }
    // Three or more points are closed by repeating the first point, so the edge loop below also
    // covers the last side.
    if (mPoints.size() >= 3)
    {
        const TShapePoint& first = mPoints.front();
        const TShapePoint& last = mPoints.back();
        if (first.x != last.x || first.y != last.y)
            mPoints.push_back(first);
    }
}

bool TShapeObject::ContainsPoint(int px, int py)
{
    int64_t offX = 0;
    int64_t offY = 0;
    if (mOwnerSpace && !mSkipOwnerOffset)
    {
        offX = int64_t(mOwnerSpace->GetDrawOffsetX());
        offY = int64_t(mOwnerSpace->GetDrawOffsetY());
    }
    const int64_t left = offX + int64_t(mStartX);
    const int64_t top = offY + int64_t(mStartY);
    const bool inside = !mLocked && mVisible && left <= px && px < left + int64_t(mW) && top <= py &&
                        py < top + int64_t(mH);
    // Locked, invisible or outside-the-box points fail here. With fewer than three points the
    // rectangle alone decides.
    if (mPoints.size() < 3 || !inside)
        return inside;
    const int64_t sx = int64_t(GetOwnerOffsetX());
    const int64_t sy = int64_t(GetOwnerOffsetY());
    bool odd = false;
    for (size_t i = 0; i + 1 < mPoints.size(); ++i)
    {
        const int64_t x1 = mPoints[i].x + sx, y1 = mPoints[i].y + sy;
        const int64_t x2 = mPoints[i + 1].x + sx, y2 = mPoints[i + 1].y + sy;
        // An edge counts only if it straddles py under a half-open test. This also rules out
        // horizontal edges, so the division below never has y2 equal to y1.
        if ((y1 < py) == (y2 < py))
            continue;
        // Integer arithmetic, the quotient truncated, as the points are whole.
        if (px - x1 < ((x2 - x1) * (py - y1)) / (y2 - y1))
            odd = !odd;
    }
    // For example, square (0,0),(10,0),(10,10),(0,10) with point (5,5): only the right edge
    // crosses to the right of px, so one crossing gives inside.
    return odd;
}
