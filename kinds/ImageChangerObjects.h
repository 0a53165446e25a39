#pragma once
// Objects that step through a list of pictures, one on each accepted press
// or each activation, and the parents that complete when every changer shows
// its expected picture. A changer without pictures changes and draws
// nothing of its own.
#include "graphics/AlphaStaticImage.h"
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using TChangerImages = std::vector<std::unique_ptr<AlphaStaticImage>>;

class TChangeOnClickObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool ContainsPoint(int x, int y) override;

    virtual void DrawChanger();
    // The index of the picture shown; what the parent compares.
    int32_t CurrentIndex() const { return mCurrent; }
    bool ShowsCorrectImage() const { return mCurrent == mCorrectIndex; }

    int32_t mCorrectIndex = 0;
    float mMorphingTime = 0.2f;
    TChangerImages mImages;
    int32_t mCurrent = 0;
    int32_t mPrevious = 0;
};

// Completes, at every press it takes, while every click changer among its
// children shows its right picture.
class TChangeOnClickParentObject : public TTransparentObject
{
public:
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;

    bool AllChangersRight() const;
};

class TChangeOnActivateObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    void Activate(int stage, int x, int y) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    virtual void DrawChanger();
    int32_t CurrentIndex() const { return mCurrent; }
    bool IsFading() const;

    float mAlphaTime = 0.1f;
    TChangerImages mImages;
    int32_t mCurrent = 0;
};

class TChangeOnActivateParentObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;

    // Every linked changer shows its expected index; false without changers
    // and for a changer that has no entry in "idxs".
    bool AllInPlace() const;

    std::vector<int32_t> mExpected;
    std::vector<TChangeOnActivateObject*> mChangers;
};

// The pictures of "img" children, in document order, with the path prefix.
void LoadChangerImages(TChangerImages& images, const TXmlElement* element, const std::string& folder);
// A whole-picture index kept inside the list (0 for an empty one), with one
// log line when it had to be moved.
int32_t ClampChangerIndex(int32_t index, size_t count, const std::string& name, const char* key);
