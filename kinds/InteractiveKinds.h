#pragma once
// The interactive kinds' words of the object factory. The start-up calls this
// once, before any room is read: a static library's own initialisers would
// be dropped by the linker, so the registration is an explicit call.
void RegisterInteractiveKinds();
