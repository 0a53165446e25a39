#pragma once
// The widget record: an ordered list of child widgets with position, size,
// visibility, alpha, start delay and flags, and the update, hit-search and
// tree operations every widget class relies on.
#include <cstdint>
#include <string>
#include <vector>

class TMyWindow;
class TUIInfoHolder;

// Widget kinds answered by GetType; callers use them instead of run-time
// type tests.
enum : int32_t
{
    kWidgetPlain = 0,
    kWidgetButton = 1,
    kWidgetClassicWindow = 2,
    kWidgetTextImage = 4,
    kWidgetFlyWindow = 6,
    kWidgetImage = 7,
};

// Children marked for a fixed step are always updated with this dt.
inline constexpr float kFixedStepDt = 0.016f;

class TMyWindowContainer
{
public:
    TMyWindowContainer() = default;
    // Member-by-member copy: the parent pointer and the child list are kept
    // as they are, so only widgets without children are copied. The copy is
    // not entered in the parent's list.
    TMyWindowContainer(const TMyWindowContainer&) = default;
    TMyWindowContainer& operator=(const TMyWindowContainer&) = default;

    virtual int32_t GetType() const { return kWidgetPlain; }
    // The description this container was read from, when it was read from one.
    virtual const TUIInfoHolder* DescriptionHolder() const { return nullptr; }
    // A widget deleted while it still has a parent leaves that parent's list,
    // so the parent never holds a dangling child.
    virtual ~TMyWindowContainer();
    // Every child in list order with dt (0.016 s for fixed-step children);
    // answers the close request.
    virtual bool Update(float dt);
    // Visibility of the child of that name; hiding clears its hover.
    virtual void ShowChild(const std::string& name, bool show);
    virtual void SetAlpha(float alpha) { mAlpha = alpha; }
    // The product of the ancestors' alphas, the own one not included.
    virtual float GetEffectiveAlpha() const;
    virtual bool IsDelayOver() const { return mStartDelay == 0.0f; }
    virtual bool UpdateDelay(float dt);
    virtual void ReloadResources();
    virtual void FreeResources();
    // The widget as a TMyWindow, or null for a bare container.
    virtual TMyWindow* AsWindow() { return nullptr; }
    virtual const TMyWindow* AsWindow() const { return nullptr; }

    TMyWindow* FindChildById(int32_t id) const;
    TMyWindow* FindChildByName(const std::string& name) const;
    void RemoveAllChildren(bool deleteChildren, bool recurse);
    void GetAbsolutePosition(int32_t& x, int32_t& y) const;
    void SetChildrenDisabled(bool disabled);
    bool ContainsDescendant(const TMyWindowContainer* widget) const;
    // The hit search: (x, y) in the parent's coordinates; the local point
    // outputs may be null.
    TMyWindow* FindChildAt(int32_t x, int32_t y, bool* found, int32_t* localX, int32_t* localY);
    // Step of the hit search: the children of this widget, (cx, cy) in its
    // own coordinates.
    TMyWindow* SearchChildren(int32_t cx, int32_t cy, int32_t& localX, int32_t& localY);
    // Appends a child and makes this its parent (taking it from an earlier one).
    void AddChild(TMyWindow* child);
    // Takes a child out of the list and clears its parent; false when absent.
    bool DetachChild(TMyWindow* child);

    std::string mName;
    int32_t mId = -1;
    int32_t mSpare = 0;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mDrawOffsetX = 0;
    int32_t mDrawOffsetY = 0;
    bool mAbsolute = false;
    TMyWindowContainer* mParent = nullptr;
    std::vector<TMyWindow*> mChildren;
    bool mVisible = true;
    bool mDisabled = false;
    bool mAutoDelete = false;
    bool mCloseRequest = false;
    float mStartDelay = 0.0f;
    float mAlpha = 1.0f;
    bool mDrawable = true;
    bool mHover = false;
    bool mFixedStep = false;
    // Bit 0: the window manager updates an overlay only with it set.
    int32_t mFlags = 7;
};
