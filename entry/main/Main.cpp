// The executable: everything else lives in the entry library, so tests can
// run the same start-up, frames and shut-down.
#include "entry/Game.h"

int main(int, char**)
{
    return RunGame();
}
