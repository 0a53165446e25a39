#pragma once
// Sliders: a thumb that travels along a straight bar and sets a value from 0
// to 1. "slider" is taken by one press on the thumb and put down by the
// next; "dragslider" follows the pointer while the button is held;
// "springedobj" is a drag slider that springs back to its default value when
// let go. The value is saved; the position always is (they are moveable).
#include "graphics/IncValue.h"
#include "graphics/StaticImage.h"
#include "scene/Object.h"

#include <string>

class TSliderObject : public TObject
{
public:
    ~TSliderObject() override;
    void Draw(float parentAlpha) override;
    // Back to the default value, unless the thumb is held.
    void Start() override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool HitTest(int x, int y, bool respectLocks) override;
    bool IsMoveable() const override;

    // Values outside 0..1 (and NaN) are ignored; otherwise the value is
    // stored and the thumb placed at its point of the bar.
    void SetValue(float value);
    // False for a slider without a positive length: it stays where it is.
    bool CanSlide() const { return mLength > 0; }

    std::string mSlideSound;
    int32_t mGrabOffset = 0;
    int32_t mLength = 0;
    float mValue = 0.0f;
    float mDefaultValue = 0.0f;
    bool mDragging = false;
    bool mHorizontal = true;
    StaticImage mBar;
    StaticImage mThumb;

protected:
    // Takes the thumb on a pixel hit, drops a held one; answers the object's
    // own press handling.
    bool TakeOrDrop(const TObjectEvent& event);
    // Moves a held thumb to the pointer; answers the object's own move handling.
    bool MoveThumb(const TObjectEvent& event, bool& hoverTaken);
};

class TDragSliderObject : public TSliderObject
{
public:
    TObjectKind GetKind() const override;
    // Bare moves are the plain object's only: the thumb follows drags.
    bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
};

class TSpringedObject : public TDragSliderObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    bool OnMouseUp(const TObjectEvent& event) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;

    // From the present value back to the default over |spring time|; nothing
    // runs when the value is already the default.
    void StartSpring();

    IncValue mSpring;
    float mSpringTime = 0.0f;
};
