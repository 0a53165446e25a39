#pragma once
// The picture widget: a main picture, a picture shown while checked and a
// second picture, each at its own offset, an optional fit into the widget's
// size, and a cursor of its own under the pointer.
#include "graphics/StaticImage.h"
#include "ui/MyWindow.h"
#include "ui/UIStyle.h"

#include <cstdint>
#include <string>

class TUIMyImage;

class TMyImage : public TMyWindow
{
public:
    explicit TMyImage(TMyWindowContainer* parent);
    TMyImage(const TMyImage&) = delete;
    TMyImage& operator=(const TMyImage&) = delete;
    ~TMyImage() override = default;

    // Null for a null descriptor.
    static TMyImage* CreateFromInfo(const TUIMyImage* info, TMyWindowContainer* parent);
    void ApplyInfo(const TUIMyImage* info);
    // Replaces the main picture only, with alpha maps when the descriptor
    // asked to keep them.
    void SetImage(const std::string& fileName);

    int32_t GetType() const override { return kWidgetImage; }
    void DrawSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void SetBounds(int32_t x, int32_t y, int32_t w, int32_t h) override { TMyWindow::SetBounds(x, y, w, h); }

    StaticImage mMainImage;
    StaticImage mCheckedImage;
    StaticImage mSecondImage;
    // 1 fits the main picture into the widget keeping its proportions.
    int32_t mDrawMode = 0;
    int32_t mFitOffsetX = 0;
    int32_t mFitOffsetY = 0;
    TUIColor mTint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string mHoverCursor;
    bool mKeepAlphaMap = false;
    bool mChecked = false;
    bool mSecondDrawn = false;
    int32_t mCheckedX = 0;
    int32_t mCheckedY = 0;
    int32_t mFirstX = 0;
    int32_t mFirstY = 0;
    int32_t mSecondX = 0;
    int32_t mSecondY = 0;
    TIntRect mVisibleRect;
};
