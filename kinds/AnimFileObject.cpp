/*
 * Kind 39. All four pointer handlers walk mChildren in list order, returning true at the first
 * child that takes the event and false when none does; the move handler passes hoverTaken on by
 * reference, so each child sees what earlier ones set.
 */
#include "kinds/AnimFileObject.h"

TObjectKind TAnimFileObject::GetKind() const
{
    return 39;
}

bool TAnimFileObject::OnMouseDown(const TObjectEvent& event)
{
    for (TObject* child : mChildren)
        if (child->OnMouseDown(event))
            return true;
    return false;
}

bool TAnimFileObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    for (TObject* child : mChildren)
        if (child->OnMouseMove(event, hoverTaken))
            return true;
    return false;
}

bool TAnimFileObject::OnMouseUp(const TObjectEvent& event)
{
    for (TObject* child : mChildren)
        if (child->OnMouseUp(event))
            return true;
    return false;
}

bool TAnimFileObject::OnMouseDrag(const TObjectEvent& event)
{
    for (TObject* child : mChildren)
        if (child->OnMouseDrag(event))
            return true;
    return false;
}
