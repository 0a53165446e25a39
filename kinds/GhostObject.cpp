/*
 * A ghost of kind 22 plays as a video object but reacts to the pointer only while the event's tool
 * passes HoldsHuntTool. A hover starts a flee flight around its home, which is taken once from the
 * described position. A press accepted by the base marks it caught; that stops its textures from
 * loading and is saved as one byte after the video object's state. The catcher hands in its shape
 * through SetCatcherMask and ClearCatcherMask, and a frame is drawn only while the ghost is under
 * the catcher and the decoder reports a hit in that mask.
 */
#include "kinds/GhostObject.h"

#include "common/ClampToInt.h"
#include "app/BaseBuffer.h"
#include "graphics/StaticImage.h"
#include "scene/RoomServices.h"
#include "kinds/GhostHunt.h"

#include <cmath>

namespace {

// Nothing in this game sets the registry's flee speed: a ghost then flees at 1.
float GhostFleeSpeed()
{
    const float speed = TGameSpaceRegistry::GetGhostFleeSpeed();
    // A zero, negative or non-finite value would reach the 1 / speed in StartHuntFlight; each of
    // these falls back to 1.
    return speed > 0.0f && std::isfinite(speed) ? speed : 1.0f;
}

} // namespace

TGhostObject::~TGhostObject() = default;

TObjectKind TGhostObject::GetKind() const
{
    return 22;
}

void TGhostObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TVideoObject::LoadDescription(element, folder);
    AddHuntStage(*this, element, "findghost");
    mHomeX = ClampToInt32(GetX());
    mHomeY = ClampToInt32(GetY());
}

bool TGhostObject::OnMouseDown(const TObjectEvent& event)
{
    if (!HoldsHuntTool(*this, event))
        return false;
    if (!TObject::OnMouseDown(event))
        return false;
    mCaught = true;
    return true;
}

bool TGhostObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (!HoldsHuntTool(*this, event))
        return false;
    if (!TObject::OnMouseMove(event, hoverTaken))
        return false;
    // A flight already under way is not restarted by further moves. When no target has room, the
    // ghost stays put but the move still counts as taken.
    if (!mFleeMover.mRunning)
        StartHuntFlight(*this, mFleeMover, mHomeX, mHomeY, GhostFleeSpeed());
    return true;
}

bool TGhostObject::PickFleeTarget(int32_t& x, int32_t& y) const
{
    return PickHuntFleeTarget(*this, mHomeX, mHomeY, x, y);
}

bool TGhostObject::Update(float dt)
{
    FollowHuntFlight(*this, mFleeMover, dt);
    return TVideoObject::Update(dt);
}

void TGhostObject::DrawFrame()
{
    // Drawn only where some pixel survived the catcher's shape.
    if (!mUnderCatcher || !mDecoder || !mDecoder->mMaskHit)
        return;
    TVideoObject::DrawFrame();
}

void TGhostObject::LoadTextures()
{
    if (mCaught)
        return;
    TVideoObject::LoadTextures();
}

void TGhostObject::SetCatcherMask(int x, int y, StaticImage* shape)
{
    if (!mDecoder)
        return;
    mDecoder->mMaskOffsetX = x;
    mDecoder->mMaskOffsetY = y;
    mDecoder->mMask = shape ? shape->GetTextureHandle() : TCountedRef<TTexture>();
}

void TGhostObject::ClearCatcherMask()
{
    if (!mDecoder)
        return;
    mDecoder->mMaskOffsetX = 0;
    mDecoder->mMaskOffsetY = 0;
    mDecoder->mMask.Reset();
    mDecoder->mMaskHit = false;
}

void TGhostObject::SaveState(TBaseBuffer& buffer)
{
    TVideoObject::SaveState(buffer);
    buffer.WriteByte(mCaught ? 1 : 0);
}

void TGhostObject::LoadState(TBaseBuffer& buffer)
{
    TVideoObject::LoadState(buffer);
    mCaught = buffer.ReadByte() != 0;
}
