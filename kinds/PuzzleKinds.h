#pragma once
// The factory words of the mini-puzzle kinds: spinners, the combination
// lock, the rotator, the places puzzles, the sliding tiles and the scales.
void RegisterPuzzleKinds();
