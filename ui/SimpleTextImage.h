#pragma once
// One piece of text in a bitmap font: a label, a caption, a counter. The text
// comes from a localisation key (or is set directly), is aligned inside the
// widget and may wrap at spaces inside its width.
#include "app/StringUtils.h"
#include "ui/MyWindow.h"
#include "ui/UIStyle.h"

#include <cstdint>
#include <functional>
#include <string>

class ImageFont;
class TMyFont;
class TUIText;
class TUITextSelected;

// One laid-out line of a wrapped text: [begin, end) of the text, its pen x
// and its baseline.
struct TWrappedLine
{
    size_t begin = 0;
    size_t end = 0;
    int32_t x = 0;
    int32_t baseline = 0;
};

// Lays the text out in lines inside width w from the top y (alignment 0
// centred, 1 right, otherwise left), calling onLine for each line when it is
// given; answers the height of the whole block.
int32_t LayoutWrappedText(TMyFont& font, const WString& text, int32_t x, int32_t y, int32_t w, int32_t alignment,
                          const std::function<void(const TWrappedLine&)>& onLine);

// The colour word 0xAARRGGBB of a colour's red, green and blue with an alpha
// byte; each component keeps the low 8 bits of its 0..255 value.
uint32_t TextColorWord(const TUIColor& colour, float alpha);

class TSimpleTextImage : public TMyWindow
{
public:
    TSimpleTextImage();
    TSimpleTextImage(const TSimpleTextImage&) = default;
    TSimpleTextImage& operator=(const TSimpleTextImage&) = default;
    ~TSimpleTextImage() override = default;

    // Makes a text image, appends it to the parent (when given and not already
    // there) and applies the descriptor.
    static TSimpleTextImage* CreateFromInfo(const TUIText* info, TMyWindowContainer* parent);

    int32_t GetType() const override { return kWidgetTextImage; }
    void DrawSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void SetPosition(int32_t x, int32_t y) override { TMyWindow::SetPosition(x, y); }
    // The text becomes the key's localised text (the key itself when the
    // table lacks it).
    void Refresh() override;

    // Takes an image-text descriptor whole. A plain text descriptor has no
    // wrap or extra colours: the text then stays on one line in one colour.
    void ApplyInfo(const TUIText* info);
    // The UTF-8 text as it stands; the key stays, so a later Refresh brings
    // the key's text back.
    void SetText(const std::string& text);
    void SetTextKey(const std::string& key);
    void ClearTextKey();
    // An unknown id leaves the widget without a font, and silent.
    void SetFont(const std::string& id);
    int32_t MeasureWrappedHeight(int32_t width, const WString& text);

    ImageFont* mFont = nullptr;
    bool mSpareFlag = false;
    std::string mTextKey;
    WString mText;
    TUIColor mNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    TUIColor mHoverColor{1.0f, 1.0f, 1.0f, 1.0f};
    TUIColor mSelectedColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool mSelected = false;
    // 0 centred, 1 right-aligned, any other value from the left edge.
    int32_t mTextAlignment = 0;
    bool mWrapped = false;

protected:
    // The colour word the text draws with now.
    uint32_t CurrentColorWord() const;
};

// The direct child of that name when it is a text image; null for none and
// for a child of another kind (only a text image can take a key).
TSimpleTextImage* FindTextChild(const TMyWindowContainer& window, const std::string& name);

// A row of the select-user list: a text image that, when its owner marks it
// selected, draws a fill and a frame behind its text.
class TSimpleTextSelected : public TSimpleTextImage
{
public:
    TSimpleTextSelected() = default;
    ~TSimpleTextSelected() override = default;

    static TSimpleTextSelected* CreateFromInfo(const TUITextSelected* info, TMyWindowContainer* parent);
    void ApplyInfo(const TUITextSelected* info);

    void DrawSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    TUIColor mBackColor;
    TUIColor mFrameColor;
    TUIColor mRowSelectedColor;
    TUIColor mRowNormalColor;
    bool mRowSelected = false;
    int32_t mRowSpare = 0;
};
