#pragma once
// A wheel of pictures seen through a clip window: each click rolls it one
// step. A sequence container completes when its wheels all show their right
// pictures, and an echo shows its own picture for whatever a wheel shows.
#include "graphics/ClippingImage.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"
#include "kinds/TransparentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSpinnerObject : public TObject
{
public:
    ~TSpinnerObject() override;

    bool Update(float dt) override;
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool ContainsPoint(int x, int y) override;

    // The outgoing picture while a roll runs, else the current one; -1 when
    // the wheel has no pictures.
    int32_t GetShownIndex() const;
    // The previous picture slides in; nothing without pictures.
    void Roll();

    int32_t mStep = 0;
    float mRollTime = 0.2f;
    IncValue mRoll;
    std::vector<std::unique_ptr<TClippingImage>> mPictures;
    // Positions in mPictures; -1 for none.
    int32_t mCurrent = -1;
    int32_t mOutgoing = -1;

private:
    // An index inside the list (0 for an empty one is still -1).
    int32_t ClampPictureIndex(int32_t index) const;
};

class TSpinnerSequenceObject : public TTransparentObject
{
public:
    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;

    // Every wheel shows its entry of the correct list (true with no wheels).
    bool IsSequenceRight() const;

    std::vector<int32_t> mCorrect;
    std::vector<TSpinnerObject*> mSpinners;
};

class TSpinnerEchoObject : public TObject
{
public:
    ~TSpinnerEchoObject() override;

    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void OnShow() override;

    // "pocket.object" from the root room, or a plain object name of the
    // root room; null when any step does not resolve to a wheel.
    TSpinnerObject* FindSpinner() const;

    std::string mSpinnerName;
    std::vector<std::unique_ptr<StaticImage>> mPictures;
    TSpinnerObject* mSpinner = nullptr;
};
