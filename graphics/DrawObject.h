#pragma once
// The base of everything the engine draws and advances in time: position,
// size, visibility, alpha, scale, rotation, a name and a few words for
// derived classes, behind 24 virtual operations. The base draws
// nothing and never finishes.
#include <cstdint>
#include <string>

class DrawObject
{
public:
    DrawObject() = default;
    DrawObject(const DrawObject&) = default;
    DrawObject& operator=(const DrawObject&) = default;

    virtual ~DrawObject();
    virtual void SetTag(int32_t tag);
    // Draws with the parent's alpha factor.
    virtual void Draw(float parentAlpha);
    virtual void IsEnded();
    // Advances by dt seconds; answers whether the object has finished.
    virtual bool Update(float dt);
    virtual bool IsFinished() const;
    // Images take the third argument as their centred flag.
    virtual void SetPosition(float x, float y, int32_t centred = 0);
    virtual void Start();
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const;
    virtual void Touch();
    virtual float GetX() const;
    virtual float GetY() const;
    // Calls the virtual SetScaleXY (s, s).
    virtual void SetScale(float s);
    virtual void SetScaleXY(float sx, float sy);
    virtual float GetScaleX() const;
    virtual float GetScaleY() const;
    virtual void Reset();
    // Radians, clockwise on the screen.
    virtual void SetAngle(float radians);
    virtual float GetAngle() const;
    virtual void SetWidth(int32_t width);
    virtual int32_t GetWidth() const;
    virtual void SetHeight(int32_t height);
    virtual int32_t GetHeight() const;

    float mStartX = 0.0f;
    float mStartY = 0.0f;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mFinished = false;
    int32_t mExtra = 0;
    std::string mName;
    uint32_t mTagValue = 0;
    int32_t mExtra2 = 0;
    bool mVisible = true;
    float mX = 0.0f;
    float mY = 0.0f;
    // Written by containers right before drawing a child; images add it.
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mAlpha = 1.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mAngle = 0.0f;
    int32_t mTag = 0;
    int32_t mTcx = 0;
    int32_t mTcy = 0;
};
