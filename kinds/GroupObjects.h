#pragma once
// Kinds that shape how pointer events and settings reach a set of children:
// groups that share their hints, cursor, activation, locks and visibility,
// a group that completes once every child is done, a container that brings
// the pressed child to the top, a group that hands every event to every
// child, and a hover area that shows its first child.
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

class TGroupObject : public TTransparentObject
{
public:
    TObjectKind GetKind() const override;
    void SetVisible(bool visible) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LinkChildren() override;
    void Activate(int stage, int x, int y) override;
    void Unlock() override;
    void Lock() override;
    // The first child stands for the whole group.
    void CollectHintable(std::vector<TObject*>& out) override;
};

class TFoudedGroupObject : public TGroupObject
{
public:
    // Every press once all children are at their last stage completes the
    // group again: it keeps no completed state.
    bool OnMouseDown(const TObjectEvent& event) override;

    bool AllChildrenAtLastStage() const;
};

class TBringToTopObject : public TTransparentObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
};

class TMouseEventsGroup : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
};

class TMouseEnterObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void Draw(float parentAlpha) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;
    void PlayMouseEnterSound(int x, int y) override;
    void PlayMouseLeaveSound(int x, int y) override;
    void ClickAction(const TObjectEvent& event) override;

    bool mSelect = false;
    bool mCanSelect = false;
    bool mOver = false;

private:
    // Null without children: the object then only hovers.
    TObject* FirstChild() const;
    void PlayHoverSound(const std::string& name);
};
