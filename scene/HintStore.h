#pragma once
// The optional store of hint options that the XO hint and the glint of scene
// objects consult. This game installs none, so those features stay off; the
// effects themselves are made through hooks that the hint effects install.
#include <string>

struct SDL_Rect;
class DrawObject;
class TObject;

class TObjectHintStore
{
public:
    virtual ~TObjectHintStore() = default;
    virtual bool IsXoEffectOn() const = 0;
    // Above 0: the glint every that many seconds.
    virtual int GetHintOption() const = 0;
    virtual bool HasPair(const std::string& name, const std::string& value) const = 0;
    virtual void SetValue(const std::string& name, const std::string& value) = 0;
};

// Null unless a store is installed.
TObjectHintStore* GetObjectHintStore();
void SetObjectHintStore(TObjectHintStore* store);
// The hidden-object user information: the installed store, null in this game.
TObjectHintStore* GetHopaUserInfo();

// Makers of the two hint effects (the rising sparks and the glint by
// default); an unset maker makes nothing.
using TXoHintMaker = DrawObject* (*)(int left, int top, int right, int bottom, TObject* object);
using TGlintMaker = DrawObject* (*)(float x, float y, TObject* object);
extern TXoHintMaker gMakeXoHint;
extern TGlintMaker gMakeGlint;
