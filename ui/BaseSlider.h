#pragma once
// The horizontal slider of the options screens: a background picture with a
// thumb moving along a track inset from both ends. Its value runs 0..1; the
// listener may hear it mapped into the owner's own range.
#include "common/ClampToInt.h"
#include "graphics/StaticImage.h"
#include "ui/MyWindow.h"
#include "ui/WindowListeners.h"

#include <cstdint>

class TUIBaseSlider;

class TBaseSlider : public TMyWindow
{
public:
    explicit TBaseSlider(TMyWindowContainer* parent);
    TBaseSlider(const TBaseSlider&) = delete;
    TBaseSlider& operator=(const TBaseSlider&) = delete;
    ~TBaseSlider() override = default;

    static TBaseSlider* CreateFromInfo(const TUIBaseSlider* info, TMyWindowContainer* parent);
    // The size is the background picture's; the descriptor's value is kept
    // as it stands, unclamped.
    void ApplyInfo(const TUIBaseSlider* info);

    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override;
    void OnMouseLeave() override;
    // Clamped to 0..1; nobody is told.
    virtual void SetValue(float value);

    // Described insets and values are not trusted: worked out wide, kept in int.
    int32_t TrackWidth() const { return ClampToInt32(double(GetWidth()) - 2.0 * double(mTrackInset)); }
    int32_t ThumbPosition() const { return ClampToInt32(double(float(TrackWidth()) * mValue)); }
    // The thumb's left edge, relative to the slider.
    int32_t ThumbLeft() const;
    float ReportedValue() const;
    // Whether a local x lies on the thumb as it is drawn.
    bool IsOnThumb(int32_t localX) const;

    TBaseSliderListener* mSliderListener = nullptr;
    float mValue = 0.0f;
    int32_t mBackYOffset = 0;
    int32_t mTrackInset = 0;
    int32_t mThumbYOffset = 0;
    StaticImage mBackground;
    StaticImage mThumb;
    bool mDragging = false;
    float mMinimum = 0.0f;
    float mMaximum = 0.0f;
    int32_t mThumbW = 0;
    int32_t mThumbH = 0;

private:
    // The value under a local x, clamped; a track without width maps every
    // point to 0.
    float ValueAt(int32_t localX) const;
};
