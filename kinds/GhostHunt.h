#pragma once
// What ghosts and infrared objects share: the right tool, the flag their
// catch sets, and the short flight from a hovering catcher.
#include "app/Xml.h"
#include "graphics/LineMover.h"
#include "scene/Object.h"

#include <cstdint>

// The event holds a tool whose current part is the first of the object's
// "tool" list; an empty list never matches.
bool HoldsHuntTool(const TObject& object, const TObjectEvent& event);

// After the description: one more after-tool flag stage holding the flag
// (its index the number of "tflags" stages the element gave), the tool kept
// in hand after use and no tool sound.
void AddHuntStage(TObject& object, const TXmlElement* element, const char* flag);

// A flight target within 200 points of home, inside the screen less the
// object's width (and twice its height); y is drawn first. An axis with no
// room keeps its current place; false when neither axis has room.
bool PickHuntFleeTarget(const TObject& object, int32_t homeX, int32_t homeY, int32_t& x, int32_t& y);

// Starts the flight to a picked target at speed S (distance x 0.002 / S
// seconds); false when there is nowhere to go.
bool StartHuntFlight(TObject& object, TLineMover& mover, int32_t homeX, int32_t homeY, float speed);

// A flight step: the object follows the mover while it runs.
void FollowHuntFlight(TObject& object, TLineMover& mover, float dt);
