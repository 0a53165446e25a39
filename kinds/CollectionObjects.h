#pragma once
// The collection kinds: an item the player picks up in a scene, and note
// objects that show a collection or one of its items, dimmed until found.
// Records come from the collection registry by name; with none the objects
// are inert.
#include "app/MyMessageManager.h"
#include "graphics/IncValue.h"
#include "scene/Object.h"

#include <memory>
#include <string>

struct TCollectionItem;
class TSimpleTextImage;

// The message an item waits for once its flight to the collection has ended.
std::string CollectionEffectMessage(const std::string& iid);

class TCollectionItemObject : public TObject, public TMyMessageListener
{
public:
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    bool OnMouseDown(const TObjectEvent& event) override;
    void OnMessage(SharedPtr<TMyMessage> message) override;

    std::string mIid;
};

class TNoteCollectionObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LoadTextures() override;
    void SetAlpha(float alpha) override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;

    // Taken when the description is read: a later find does not brighten it.
    float mAlphaFactor = 0.0f;
    // The alpha before the factor: as read, then as last set.
    float mUndimmedAlpha = 1.0f;
    // Whether the alpha already holds the factor: set by the first dimming,
    // and by the record of a space that was shown, which holds it dimmed.
    bool mAlphaDimmed = false;
};

class TNoteCollectionItemObject : public TObject
{
public:
    TNoteCollectionItemObject();
    ~TNoteCollectionItemObject() override;

    TObjectKind GetKind() const override;
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void LoadTextures() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void PlayMouseEnterSound(int x, int y) override;
    void PlayMouseLeaveSound(int x, int y) override;
    void SetAlpha(float alpha) override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;

    float mAlphaFactor = 0.0f;
    float mUndimmedAlpha = 1.0f;
    bool mAlphaDimmed = false;
    std::unique_ptr<TSimpleTextImage> mPointsText;
    IncValue mTextFade;
    float mTextAlphaTime = 0.2f;
    // Not owned: the registry's record; null when the id names none.
    TCollectionItem* mItem = nullptr;
};
