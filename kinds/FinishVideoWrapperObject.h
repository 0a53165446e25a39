#pragma once
// A parent that waits for its first child, a video: once armed by its own
// activation, the next end of the video's data runs its after-event lists.
#include "scene/Object.h"
#include "kinds/VideoObject.h"

class TFinishVideoWrapperObject : public TObject, public TVideoObjectListener
{
public:
    ~TFinishVideoWrapperObject() override;

    bool Update(float dt) override;
    TObjectKind GetKind() const override;
    void LoadState(TBaseBuffer& buffer) override;
    void LinkChildren() override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;

    void OnVideoFinished(int loopCount) override;

    bool mArmed = false;
    // Not mFinished: the drawable keeps its own flag of that name.
    bool mVideoFinished = false;

private:
    TVideoObject* BoundVideo() const;
};
