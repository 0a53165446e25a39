#pragma once
// A parent that needs several tools: each child takes one, and the parent
// completes when every tool-taking child has had its tool, in child order
// when asked. As a group it applies tools to itself and passes pointer
// events on to its children instead. Without a tool it is a plain clickable
// object with click stages, sounds and tool records.
#include "scene/Object.h"

class TMultyToolObject : public TObject
{
public:
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void ResetKindState() override;
    bool AcceptsAnyTool() const override;
    bool AcceptsTool(TTool* tool) override;
    TObjectBounds GetBounds() const override;
    bool IsSolved() const override;

    bool mAllToolsGiven = false;
    bool mKeepOrder = false;
    bool mCheckCoords = false;
    bool mGroup = false;

private:
    // The child the tool goes to, or null.
    TObject* FindToolChild(const TObjectEvent& event);
    void ClickWithoutTool(const TObjectEvent& event);
};
