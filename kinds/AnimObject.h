#pragma once
// A frame strip that plays in place ("anim") or walks a list of straight
// moves with random pauses between them ("animlinemover"). Both cycle pause,
// move, next pause for as long as they are active; only the walker really
// travels, the plain kind stays where it stands.
#include "graphics/CadrImage.h"
#include "graphics/IncValue.h"
#include "graphics/LineMover.h"
#include "scene/Object.h"

#include <memory>
#include <string>
#include <vector>

struct TAnimSegment
{
    float mPause = 0.0f;
    float mDiff = 0.0f;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mEndX = 0;
    int32_t mEndY = 0;
    float mTime = 0.0f;
    bool mDontMove = true;
};

class TAnimObject : public TObject
{
public:
    ~TAnimObject() override;
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void SetVisible(bool visible) override;
    // Plays the strip again, endlessly.
    void Reset() override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    bool IsActive() const override;

    virtual void DrawFrame();
    virtual void SetFileName(const std::string& name, int32_t frames, float frameTime, int32_t frameWidth,
                             int32_t frameHeight);
    virtual void StopAnimation();
    virtual void SetImagePosition(int32_t x, int32_t y);
    virtual void ReadMoveList(const TXmlElement* element);
    // The walker starts its move here; the plain kind stays put.
    virtual void StartSegment(int32_t sx, int32_t sy, int32_t ex, int32_t ey, float time);
    virtual void StartMoves();
    // The following segment (the list repeats) and its pause.
    virtual void NextSegment();
    virtual void ClearMoveFlags();
    virtual void StopMoves();
    // True while the move goes on; the plain kind's move ends at once and
    // goes on to the next pause.
    virtual bool UpdateMove(float dt);

    TCadrImage mFrames;
    bool mPlay = false;
    std::vector<std::unique_ptr<TAnimSegment>> mSegments;
    int32_t mSegmentIndex = 0;
    bool mMoving = false;
    bool mPausing = false;
    IncValue mPauseTimer;

protected:
    void StartPause();
};

class TLineMovingAnimObject : public TAnimObject
{
public:
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool IsMoveable() const override;
    void StartSegment(int32_t sx, int32_t sy, int32_t ex, int32_t ey, float time) override;
    bool UpdateMove(float dt) override;

    TLineMover mLineMover;
};
