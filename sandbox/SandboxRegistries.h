#pragma once
// What the game never installs but some kinds need to show anything: the
// collections (read from "kindcollections.xml" when the content has one) and
// the registry of spaces, which here knows the one room shown.
class TRoom;

// Call with the room before it is read (the collection kinds look their
// records up while reading) and shown; null takes
// both registries down again.
void UseSandboxRegistries(TRoom* room);
