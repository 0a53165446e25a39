#pragma once
// The mechanism kinds' words: hands and clock, movers, arc mover, trajectory
// picture, gun ball, picture changers, push buttons and the multi-tool.
void RegisterMechanismKinds();
