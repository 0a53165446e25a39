#pragma once
// One frame of the main loop: drain the platform events, translate them,
// advance time and draw.
#include "app/InputEvent.h"

void FrameStep();
// False only for the quit code.
bool HandleInputEvent(const TInputEvent& event);
void FrameUpdate(float dt);
void FrameDraw();
void KeepAwake();
