/*
 * The wrapper makes itself the listener of its first child when that child is a TVideoObject.
 * Activate arms it. The first end of the video while armed disarms it and sets mVideoFinished. The
 * after-event lists then run on the next Update, not inside the video's callback. Both flags are
 * saved, so a pending run survives a reload.
 */
#include "kinds/FinishVideoWrapperObject.h"

#include "app/BaseBuffer.h"

TFinishVideoWrapperObject::~TFinishVideoWrapperObject()
{
    // The children go after this part: the video must not call back into it.
    if (TVideoObject* video = BoundVideo())
        video->mVideoListener = nullptr;
}

TObjectKind TFinishVideoWrapperObject::GetKind() const
{
    return 78;
}

TVideoObject* TFinishVideoWrapperObject::BoundVideo() const
{
    auto* video = mChildren.empty() ? nullptr : dynamic_cast<TVideoObject*>(mChildren.front());
    // The video counts only while its listener is still this object, so the destructor never
    // clears a listener that something else has set.
    return video && video->mVideoListener == this ? video : nullptr;
}

void TFinishVideoWrapperObject::LinkChildren()
{
    if (mChildren.empty())
        return;
    if (auto* video = dynamic_cast<TVideoObject*>(mChildren.front()))
        video->mVideoListener = this;
}

void TFinishVideoWrapperObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mArmed = true;
}

void TFinishVideoWrapperObject::OnVideoFinished(int)
{
    if (!mArmed)
        return;
    mArmed = false;
    mVideoFinished = true;
}

bool TFinishVideoWrapperObject::Update(float dt)
{
    TObject::Update(dt);
    if (mVideoFinished)
    {
        mVideoFinished = false;
        RunAfterEventLists(0);
    }
    return false;
}

void TFinishVideoWrapperObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteByte(mArmed ? 1 : 0);
    buffer.WriteByte(mVideoFinished ? 1 : 0);
}

void TFinishVideoWrapperObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mArmed = buffer.ReadByte() != 0;
    mVideoFinished = buffer.ReadByte() != 0;
}
