#pragma once
// An image sequence: every frame its own picture at its own offset from the
// sequence's position, one fixed time per frame, looping or resting on the
// last frame. Reset starts it; nothing is drawn before.
#include "app/Xml.h"
#include "graphics/DrawObject.h"
#include "graphics/StaticImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TCadrImage2Frame
{
    std::string mName;
    StaticImage mImage;
    int32_t mFrameOffsetX = 0;
    int32_t mFrameOffsetY = 0;
    int32_t mBaseX = 0;
    int32_t mBaseY = 0;
    bool mCentred = false;
    float mFrameAngle = 0.0f;
};

class TCadrImage2 : public DrawObject
{
public:
    ~TCadrImage2() override;

    void Draw(float parentAlpha) override;
    // A playing sequence never reports an end; a stopped one (or one
    // without frames) answers true.
    bool Update(float dt) override;
    // Moves every frame; the start position stays.
    void SetPosition(float x, float y, int32_t centred = 0) override;
    void SetScaleXY(float sx, float sy) override;
    // Starts from frame 0. A sequence without frames has nothing to play.
    void Reset() override;
    void SetAngle(float radians) override;
    float GetAngle() const override;

    // Appends the element's "item" children as frames.
    void Load(const TXmlElement* element, bool loadTextures);
    // An element read from a file; a file that does not load changes nothing.
    void LoadFile(bool loadTextures, const std::string& path);
    void LoadTextures();
    // The names stay, so the textures can be loaded again.
    void ReleaseTextures();

    float mSeqAngle = 0.0f;
    float mSeqAlpha = 1.0f;
    bool mSeqPlaying = false;
    float mSeqFrameTime = 0.0f;
    float mSeqElapsed = 0.0f;
    int32_t mSeqFrame = 0;
    int32_t mSeqFrameCount = 0;
    std::vector<std::unique_ptr<TCadrImage2Frame>> mSeqFrames;
    bool mSeqStayOnLast = false;

private:
    TCadrImage2Frame* Current() const;
};
