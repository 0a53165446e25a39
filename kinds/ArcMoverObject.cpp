/*
 * TEllipseArc finds points on the ellipse inscribed in a rectangle and steps an angle from start
 * to end over a pass time, repeating passes as told. TArcMoverObject (kind 13) reads the arc from
 * its element, steps it on each update, and moves itself to the point. It runs after-event list 0
 * when the last pass ends. Activate also plays its sound, and Deactivate stops it. Only the angle,
 * the elapsed time and the two flags are saved.
 */
#include "kinds/ArcMoverObject.h"

#include "app/BaseBuffer.h"
#include "rooms/GameSoundPlayer.h"
#include "scene/ObjectSpace.h"
#include "kinds/MechanismMath.h"

#include <algorithm>
#include <cmath>

using mechanism::kRadPerDeg;

float TEllipseArc::Radius(float degrees) const
{
    // a is the longer half-side and b the shorter, whichever way the rectangle lies.
    const float a = std::max(std::fabs(float(rectW)), std::fabs(float(rectH))) / 2.0f;
    const float b = std::min(std::fabs(float(rectW)), std::fabs(float(rectH))) / 2.0f;
    // A flat ellipse would give 0/0 at its own axis.
    if (a <= 0.0f || b <= 0.0f)
        return 0.0f;
    // The polar radius from the centre is b / sqrt(1 - e2 cos^2). A 200 x 100 rectangle gives a
    // 100, b 50 and e2 0.75, so 100 at 0 degrees and 50 at 90.
    const float e2 = 1.0f - b * b / (a * a);
    const float c = std::cos(degrees * kRadPerDeg);
    return b / std::sqrt(1.0f - e2 * c * c);
}

void TEllipseArc::Step(float dt)
{
    if (elapsed < time)
    {
        // The sweep runs the chosen way and is wrapped to be non-negative: clockwise from 350 to
        // 10 gives -340 + 360 = 20 degrees.
        float d = clockwise ? endAngle - startAngle : startAngle - endAngle;
        if (d < 0.0f)
            d += 360.0f;
        // The last step of a pass goes no further than its end point.
        const float part = std::min(dt, time - elapsed) / time;
        // With time 2, elapsed 1.9 and dt 0.5, the part is 0.05 of the sweep.
        angle += clockwise ? d * part : -d * part;
        angle = mechanism::FoldDegrees(angle);
        const float r = Radius(angle);
        const float rad = angle * kRadPerDeg;
        x = ClampToInt32(float(centreX) - std::cos(rad) * r);
        y = ClampToInt32(float(centreY) - std::sin(rad) * r);
        elapsed += dt;
        if (elapsed < time)
            return;
        // Counted across the passes: "loop" N gives N passes, -1 for ever.
        ++passes;
        if (loops == -1 || passes < loops)
        {
            // A new pass resets only the time; the angle goes on from where this pass ended, not
            // from startAngle.
            running = true;
            finished = false;
            elapsed = 0.0f;
            return;
        }
    }
    // Also reached at once when elapsed is already at or past time, as with time 0.
    running = false;
    finished = true;
}

TObjectKind TArcMoverObject::GetKind() const
{
    return 13;
}

bool TArcMoverObject::IsMoveable() const
{
    return true;
}

void TArcMoverObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    TEllipseArc& arc = mArc;
    arc.rectX = XmlGetInt(element, "rectX", 0);
    arc.rectY = XmlGetInt(element, "rectY", 0);
    arc.rectW = XmlGetInt(element, "rectW", 0);
    arc.rectH = XmlGetInt(element, "rectH", 0);
    arc.startAngle = XmlGetFloat(element, "startAngle", 0.0f);
    arc.endAngle = XmlGetFloat(element, "sweepAngle", 0.0f);
    arc.time = XmlGetFloat(element, "time", 0.0f);
    arc.clockwise = XmlGetBool(element, "clockwise", true);
    const bool play = XmlGetBool(element, "play", false);
    mPlaySound = XmlGetString(element, "play_sound", "");
    arc.loops = XmlGetInt(element, "loop", 1);
    arc.angle = arc.startAngle;
    arc.elapsed = 0.0f;
    // Summed in 64 bits so that a large rectangle cannot overflow before narrowing.
    arc.centreX = int32_t((int64_t(arc.rectX) + int64_t(arc.rectW) / 2));
    arc.centreY = int32_t((int64_t(arc.rectY) + int64_t(arc.rectH) / 2));
    arc.running = false;
    arc.finished = false;
    if (play)
    {
        arc.running = true;
        arc.passes = 0;
        Activate(0, 0, 0);
    }
}

bool TArcMoverObject::Update(float dt)
{
    TObject::Update(dt);
    if (mArc.running)
    {
        mArc.Step(dt);
        SetPosition(float(mArc.x), float(mArc.y), 1);
        // Step clears running on the last pass, so list 0 runs once per Activate.
        if (mArc.finished)
            RunAfterEventLists(0);
    }
    return false;
}

void TArcMoverObject::Activate(int, int, int)
{
    // A new pass from wherever the object stands. The arrival of the last
    // pass is forgotten, or every update of this one would report arriving.
    mArc.running = true;
    mArc.finished = false;
    mArc.passes = 0;
    mArc.elapsed = 0.0f;
    if (TObjectSpace* root = GetRootSpace())
        root->PlaySpaceSound(mPlaySound);
}

void TArcMoverObject::Deactivate(int stage, int x, int y)
{
    TObject::Deactivate(stage, x, y);
    SpaceSounds()->StopSound(mPlaySound);
}

void TArcMoverObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteFloat(mArc.angle);
    buffer.WriteFloat(mArc.elapsed);
    buffer.WriteBool(mArc.running);
    buffer.WriteBool(mArc.finished);
}

void TArcMoverObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mArc.angle = mechanism::FoldDegrees(buffer.ReadFloat());
    mArc.elapsed = buffer.ReadFloat();
    mArc.running = buffer.ReadBool();
    mArc.finished = buffer.ReadBool();
}
