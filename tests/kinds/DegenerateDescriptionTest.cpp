// Every degenerate description the kinds' test files add to the one table:
// each loads, shows, runs, takes presses, drags and releases over every
// object, saves and loads back, writes its one log line (or none) and falls
// back as its row says. The sanitizer build is where this table earns its keep.
#include "support/kinds/KindsHarness.h"

namespace {

TEST_F(DegenerateKindsTest, EveryRowFallsBackSafely)
{
    ASSERT_FALSE(DegenerateRows().empty());
    for (const TDegenerateRow& row : DegenerateRows())
        PokeRow(row);
}

TEST_F(DegenerateKindsTest, EveryRowAlsoWithPicturesLoaded)
{
    UseTextures(128, 128);
    for (const TDegenerateRow& row : DegenerateRows())
        PokeRow(row);
}

} // namespace
