#pragma once
// A container that lets pointer events through to its children: its own
// handler runs first, then each child from the last (drawn on top) to the
// first as if it stood alone in the space; the first child that takes the
// event ends the walk. A drag goes to the children only.
#include "scene/Object.h"

class TTransparentObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
};
