// The point's lap, worked out by hand.
#include <gtest/gtest.h>

#include "document/player.h"

namespace {

TEST(Player, TheLapGoesByTheClockAndWrapsAtT2) {
  const struct {
    double t0, t1, t2, seconds, lap, expected;
  } cases[] = {
      {0, 0, 10, 1, 5, 2},          // a fifth of the range a second
      {2, 0, 10, 0.5, 5, 3},        // from where it is
      {9, 0, 10, 1, 5, 1},          // past t2: around from t1
      {0, 0, 10, 5, 5, 0},          // a whole lap: back where it was
      {0, 0, 10, 12, 5, 4},         // two laps and more
      {-3, -1, 1, 1, 4, -0.5},      // outside the range: starts at t1
      {50, -1, 1, 0, 4, -1},        // and stays there while no time goes by
      {1, 1, 1.5, 0.25, 1, 1.125},  // a short range
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(document::PlayedT0(c.t0, c.t1, c.t2, c.seconds, c.lap), c.expected)
        << c.t0 << " in [" << c.t1 << ", " << c.t2 << "] after " << c.seconds << " s";
}

}  // namespace
