#pragma once
// An invisible polygonal hit area: its points, read from the description,
// set its rectangle, and a point inside the rectangle hits only when it lies
// inside the polygon (even-odd rule).
#include "scene/Object.h"

#include <string>
#include <vector>

struct TShapePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// "x.y;x.y;...": an item that does not split into exactly two parts at full
// stops is skipped; each part is read as atoi reads it.
std::vector<TShapePoint> ParseShapePoints(const std::string& text);

class TShapeObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool ContainsPoint(int x, int y) override;

    // In object space; closed (the first point again at the end) when there
    // are three or more.
    std::vector<TShapePoint> mPoints;
};
