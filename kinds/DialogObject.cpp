#include "kinds/DialogObject.h"

#include "app/BaseBuffer.h"
#include "scene/ReactionLists.h"

TObjectKind TDialogObject::GetKind() const
{
    return 56;
}

void TDialogObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    mActivated = true;
}

void TDialogObject::OnShow()
{
    TObject::OnShow();
    if (mActivated && HasClicksLeft())
        ClickSelf();
}

bool TDialogObject::HasClicksLeft() const
{
    if (mTools.empty())
        return !StageIndexAtLimit(mClickStage, mMaxClicks);
    return !StageIndexAtLimit(mToolStage, mMaxToolClicks);
}

void TDialogObject::ClickSelf()
{
    // The press lands on the anchor, which may be a transparent texel: with
    // no alpha test the object cannot miss its own click.
    mAlphaThreshold = 0;
    SetVisible(true);
    TObjectEvent event;
    event.x = int32_t(mStartX);
    event.y = int32_t(mStartY);
    event.button = 1;
    OnMouseDown(event);
    SetVisible(false);
}

void TDialogObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mActivated = buffer.ReadByte() != 0;
}

void TDialogObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteByte(mActivated ? 1 : 0);
}
