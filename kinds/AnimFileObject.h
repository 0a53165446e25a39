#pragma once
// Holds the objects of one animation file of its room (the reader pairs the
// n-th file with the n-th object of this kind) and hands every pointer event
// to them in order; the first that takes it ends the walk. It never reacts
// itself.
#include "scene/Object.h"

class TAnimFileObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
};
