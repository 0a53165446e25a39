#pragma once
// The one-line text entry: a caret, a selection, horizontal scrolling that
// keeps the caret in view, a blinking caret, one level of undo and a length
// limit. Its listener may refuse keys and characters and veto every change.
#include "app/StringUtils.h"
#include "ui/MyWindow.h"
#include "ui/UIStyle.h"
#include "ui/WindowListeners.h"

#include <cstdint>
#include <string>

class TSimpleTextImage;
class TUIEdit;

// Key codes the entry acts on (the values SDL delivers).
enum : int32_t
{
    kEditKeyBackspace = 8,
    kEditKeyReturn = 13,
    kEditKeyDelete = 127,
    kEditKeyRight = 0x4000004F,
    kEditKeyLeft = 0x40000050,
    kEditKeyHome = 0x4000004A,
    kEditKeyEnd = 0x4000004D,
    kEditKeyZ = 'z',
};

// The control character that asks for undo.
inline constexpr int32_t kEditUndoCharacter = 26;

enum : int32_t
{
    kEditBack = 0,
    kEditOutline = 1,
    kEditText = 2,
    kEditHilite = 3,
    kEditHiliteText = 4,
};

class TMyEditWindow : public TMyWindow
{
public:
    explicit TMyEditWindow(TMyWindowContainer* parent);
    TMyEditWindow(const TMyEditWindow&) = delete;
    TMyEditWindow& operator=(const TMyEditWindow&) = delete;
    ~TMyEditWindow() override;

    static TMyEditWindow* CreateFromInfo(const TUIEdit* info, TMyWindowContainer* parent);
    void ApplyInfo(const TUIEdit* info);

    bool Update(float dt) override;
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // Takes every key. Ctrl+Z is the undo; Shift with an arrow, Home or End
    // extends the selection, Ctrl with an arrow steps over words.
    bool OnKeyDown(const TKeyEvent& event) override;
    // One typed character as a Unicode code point.
    void OnTextInput(int32_t character) override;

    // One key press (character 0) or one typed character (key 0).
    virtual void HandleKey(int32_t key, int32_t character);
    virtual void ExtendSelectionToWordStart();
    // Widened as it stands (no key lookup); the whole text ends selected.
    virtual void SetTextKey(const std::string& text, bool showStart);
    virtual void SetText(const WString& text, bool showStart);
    virtual bool IsWordChar(char16_t c) const;
    virtual int32_t CharIndexAt(int32_t x, int32_t y);
    virtual void ScrollToCaret(bool bigSteps);

    void SetEditListener(TMyEditListener* listener) { mEditListener = listener; }
    bool HasSelection() const { return mAnchor != -1 && mAnchor != mCaret; }

    TUIColor mColors[5];
    WString mText;
    TMyEditListener* mEditListener = nullptr;
    bool mCaretShown = true;
    int32_t mCaret = 0;
    int32_t mAnchor = -1;
    float mBlinkTimer = 0.0f;
    float mBlinkPeriod = 1.0f;
    int32_t mFirstVisible = 0;
    int32_t mMaxLength = 10;
    WString mUndoText;
    int32_t mUndoCaret = 0;
    int32_t mUndoAnchor = 0;
    int32_t mLastEditPos = 0;
    bool mDrawOutline = true;
    TSimpleTextImage* mTextImage = nullptr;

private:
    TMyEditListener& Listener();
    int32_t Width(size_t begin, size_t end);
    void DrawText();
    // Modifiers of the key being handled (0 for typed characters).
    int32_t mKeyModifiers = 0;
};
