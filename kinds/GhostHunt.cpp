/*
 * Shared rules for ghosts and infrared objects: the tool test, the after-tool flag stage and a
 * flee flight. PickHuntFleeTarget draws a random point near the object's home on each axis that
 * has room. StartHuntFlight sends a line mover there from the object's current place.
 * FollowHuntFlight, called once per update, copies the mover's position to the object while the
 * flight runs.
 */
#include "kinds/GhostHunt.h"

#include "common/ClampToInt.h"
#include "app/DisplayMode.h"
#include "platform/Random.h"
#include "scene/ReactionLists.h"
#include "scene/Tool.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kFleeReach = 200;
constexpr double kFleeSecondsPerPoint = 0.002;

// One axis of the flight range: [low, high); false when it holds no point.
bool HuntFleeAxis(int64_t home, int64_t screenEnd, int64_t& low, int64_t& high)
{
    // Example on x with a screen 800 wide and an object 100 wide: home 100 gives low max(0, -100)
    // = 0 and high min(700, 300) = 300, so targets lie in [0, 300); home 750 gives low 550 and
    // high 700.
    low = std::max<int64_t>(0, home - kFleeReach);
    high = std::min<int64_t>(screenEnd, home + kFleeReach);
    return high > low;
}

} // namespace

bool HoldsHuntTool(const TObject& object, const TObjectEvent& event)
{
    return event.tool && !object.mTools.empty() && event.tool->GetCurrentPartName() == object.mTools.front();
}

void AddHuntStage(TObject& object, const TXmlElement* element, const char* flag)
{
    // Counted from the element itself, so a description read twice does not
    // push the flag one stage further.
    TFlagStages given;
    ReadStageFlagLists(XmlGetString(element, "tflags", ""), given);
    TFlagRecord record;
    record.mName = flag;
    given.push_back({record});
    object.mFlags[TObject::kAfterTool] = std::move(given);
    object.mHoldToolAfterUse = 1;
    object.mSounds[TObject::kSoundTool].clear();
}

bool PickHuntFleeTarget(const TObject& object, int32_t homeX, int32_t homeY, int32_t& x, int32_t& y)
{
    const int64_t width = object.GetWidth();
    const int64_t height = object.GetHeight();
    int64_t lowX = 0, highX = 0, lowY = 0, highY = 0;
    const bool roomX = HuntFleeAxis(homeX, int64_t(GetCurrentModeWidth()) - width, lowX, highX);
    const bool roomY = HuntFleeAxis(homeY, int64_t(GetCurrentModeHeight()) - 2 * height, lowY, highY);
    if (!roomX && !roomY)
        return false;
    // Rand() % span keeps the draw inside [low, high); the span is at least 1 because that axis
    // reported room.
    y = roomY ? int32_t(lowY + orv::Rand() % (highY - lowY)) : ClampToInt32(object.GetY());
    x = roomX ? int32_t(lowX + orv::Rand() % (highX - lowX)) : ClampToInt32(object.GetX());
    return true;
}

bool StartHuntFlight(TObject& object, TLineMover& mover, int32_t homeX, int32_t homeY, float speed)
{
    int32_t toX = 0, toY = 0;
    if (!PickHuntFleeTarget(object, homeX, homeY, toX, toY))
        return false;
    const int32_t fromX = ClampToInt32(object.GetX());
    const int32_t fromY = ClampToInt32(object.GetY());
    const double dx = double(toX) - double(fromX);
    const double dy = double(toY) - double(fromY);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The duration grows with distance and falls with speed: 300 points at speed 1 take 300 ×
    // 0.002 = 0.6 seconds, and at speed 2 they take 0.3.
    mover.Move(float(fromX), float(fromY), float(toX), float(toY), float(distance * (1.0 / speed) * kFleeSecondsPerPoint),
               0.0f, 0, false);
    return true;
}

void FollowHuntFlight(TObject& object, TLineMover& mover, float dt)
{
    if (!mover.mRunning)
        return;
    mover.Update(dt);
    object.SetPosition(mover.mX, mover.mY, 1);
}
