#pragma once
// Kinds that draw a window (U1, V1)-(U2, V2) of their picture in texture
// units (one unit is the picture's full width or height), repeating the
// picture where the window crosses whole numbers; the spinning kind scrolls
// the window down or up without end.
#include "app/Timer.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <vector>

// One copy of a part of the picture: its source rectangle in texels and its
// offset from the picture's position before rotation.
struct TUVCell
{
    float srcX = 0.0f;
    float srcY = 0.0f;
    float srcW = 0.0f;
    float srcH = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
};

// The widest window drawn, in texture units per axis; a wider one (or one
// that is no number) draws nothing.
inline constexpr float kMaxUVSpan = 256.0f;

// The cuts of one axis: from, every whole number strictly between (a value
// within 0.000001 of to ends them), to. Nothing unless from < to and the
// span is at most kMaxUVSpan. The list is refilled, its storage kept.
void BuildUVCuts(float from, float to, std::vector<float>& cuts);
// The cells of a window over a picture of w x h texels, u outer, v inner.
void BuildUVCells(float u1, float v1, float u2, float v2, float w, float h, std::vector<float>& cutsU,
                  std::vector<float>& cutsV, std::vector<TUVCell>& cells);

class TUVObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    // Only the cells: the object's own picture and children are not drawn.
    void Draw(float parentAlpha) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    float mU1 = 0.0f;
    float mV1 = 0.0f;
    float mU2 = 1.0f;
    float mV2 = 1.0f;

private:
    // Kept between frames so that drawing allocates nothing.
    std::vector<float> mCutsU;
    std::vector<float> mCutsV;
    std::vector<TUVCell> mCells;
};

class TUVSpinObject : public TUVObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    float mStartTime = 0.0f;
    float mTime = 15.0f;
    float mBaseV1 = 0.0f;
    float mBaseV2 = 1.0f;
    IncValue mScroll;
    TTimer mStartTimer;
    bool mAscending = true;

private:
    void StartCycle();
};
