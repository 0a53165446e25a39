/*
 * Each pointer handler returns false at once while the container is hidden, so its children get
 * nothing either; otherwise the answer is true when a child took the event, else whatever the
 * container's own handler returned.
 */
#include "kinds/TransparentObject.h"

TObjectKind TTransparentObject::GetKind() const
{
    return 40;
}

bool TTransparentObject::OnMouseDown(const TObjectEvent& event)
{
    if (!mVisible)
        return false;
    // The container's own result does not stop the walk: the children still get the event when the
    // container has taken it.
    const bool own = TObject::OnMouseDown(event);
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->OnMouseDown(event))
            return true;
    return own;
}

bool TTransparentObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (!mVisible)
        return false;
    const bool own = TObject::OnMouseMove(event, hoverTaken);
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->OnMouseMove(event, hoverTaken))
            return true;
    return own;
}

bool TTransparentObject::OnMouseUp(const TObjectEvent& event)
{
    if (!mVisible)
        return false;
    const bool own = TObject::OnMouseUp(event);
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->OnMouseUp(event))
            return true;
    return own;
}

bool TTransparentObject::OnMouseDrag(const TObjectEvent& event)
{
    if (!mVisible)
        return false;
    // No base handler is called, so the container's own drag behaviour never runs.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->OnMouseDrag(event))
            return true;
    return false;
}
