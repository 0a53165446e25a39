/*
 * Default bodies for a hosted game: most hooks do nothing, Start counts its calls and runs the
 * first-start hook once, and a restart request goes to the host listener.
 */
#include "rooms/GameBase.h"

TGameBaseListener::~TGameBaseListener() = default;

void TGameBaseListener::OnGameRestart(TGameBase*) {}

TGameBase::~TGameBase() = default;

bool TGameBase::IsGame() const { return false; }

void TGameBase::Start()
{
    // Checked before the increment, so only the first call runs OnFirstStart; calls 2 and 3 just
    // count.
    if (mStartCount == 0)
        OnFirstStart();
    ++mStartCount;
}

void TGameBase::Show() {}
void TGameBase::Stop() {}
void TGameBase::Draw() {}
void TGameBase::DrawAfterChildren() {}
void TGameBase::Update(float) {}
void TGameBase::OnMouseMove(const TInputEvent*) {}
void TGameBase::OnMouseUp(const TInputEvent*) {}
void TGameBase::OnMouseDown(const TInputEvent*) {}
void TGameBase::OnMouseDrag(const TInputEvent*) {}
void TGameBase::OnKeyUp(const TInputEvent*) {}
void TGameBase::SetPaused(bool) {}
void TGameBase::OnFirstStart() {}
void TGameBase::SetFlag18() { mFlag18 = 1; }

void TGameBase::RequestRestart()
{
    if (mListener)
        mListener->OnGameRestart(this);
}
