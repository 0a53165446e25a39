#pragma once
// A pair of scales: a beam turning about its pivot with a plate hanging from
// each end. The player puts weights (objects named by the tools' ids) on the
// plates; the beam swings toward the heavier side, and the puzzle completes
// when the plates together carry a set total.
#include "app/MyMessageManager.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <cstdint>
#include <string>

class TWeightPartObject;

class TWeightSystemObject : public TObject, public TMyMessageListener
{
public:
    TWeightSystemObject();
    ~TWeightSystemObject() override;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool AcceptsAnyTool() const override;
    bool AcceptsTool(TTool* tool) override;
    TObjectBounds GetBounds() const override;
    void OnMessage(SharedPtr<TMyMessage> message) override;

    // Starts the beam toward the angle the weights call for.
    void Balance();
    void BindParts();
    // Moves the object named by the tool's id onto the plate; false when
    // the plate is full or there is no such weight to move.
    bool MoveWeight(TTool* tool, TWeightPartObject* plate);

    IncValue mBeam;
    // Radians.
    float mMaxAngle = 45.0f * 0.017453292f;
    float mMaxWeightDif = 45.0f;
    float mArm = 45.0f;
    float mCompleteValue = 0.0f;
    bool mHasOwner = false;
    bool mKeepOrder = false;
    bool mCheckCoords = true;
    bool mGroup = false;
    TObject* mArrow = nullptr;
    TWeightPartObject* mLeft = nullptr;
    TWeightPartObject* mRight = nullptr;
    TObject* mCover = nullptr;
};

class TWeightPartObject : public TObject
{
public:
    void SetPosition(float x, float y, int32_t moveChildren = 0) override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;
    bool ContainsPoint(int x, int y) override;
    bool HitTest(int x, int y, bool respectLocks) override;
    bool AcceptsTool(TTool* tool) override;
    void AddChild(TObject* child) override;
    bool RemoveChild(TObject* child) override;
    TObjectBounds GetBounds() const override;

    float ComputeTotal();
    // Whether no visible weight stands on the plate.
    bool IsEmpty() const;
    void LayoutWeights();
    void PlaceWeights();

    int32_t mPlateX = 0;
    int32_t mPlateY = 0;
    int32_t mPlateW = 0;
    float mTotal = 0.0f;
    int32_t mCapacity = 2;
    TObject* mCover = nullptr;
};
