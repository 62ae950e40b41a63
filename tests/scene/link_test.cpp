/*
 * Checks that a sketch written as a link fragment reads back equal, and that a faulty fragment is
 * refused with one message per fault, the curve left untouched.
 */
#include "scene/link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LinkTest, CarriesOnlyWhatDiffersAndReadsBackTheSameSketch) {
  scene::TCurve curve;
  EXPECT_EQ(scene::LinkFragment(curve.sketch), "");
  curve.sketch.x = "3*cos(t)";
  curve.sketch.alpha = "45";
  curve.sketch.z = "t & 1 = #2 %";  // every letter a reader could take for a separator
  const std::string fragment = scene::LinkFragment(curve.sketch);
  // The first raw separator after "z=" must be the & that opens alpha, so the space, &, = and #
  // inside z's value were escaped; % is left to the round trip below.
  EXPECT_EQ(fragment.find_first_of(" &=#", fragment.find("z=") + 2), fragment.find("&alpha"))
      << fragment;
  scene::TCurve read;
  std::vector<std::string> errors;
  ASSERT_TRUE(scene::ReadLinkFragment("#" + fragment, read, errors)) << errors.front();
  EXPECT_EQ(read.sketch, curve.sketch);
  EXPECT_EQ(scene::LinkFragment(read.sketch), fragment);
}

TEST(LinkTest, ABadFragmentIsToldPairByPairAndNothingIsApplied) {
  struct TCase {
    const char* fragment;
    std::vector<std::string> told;  // a word of each message, in order
  };
  const TCase cases[] = {
      {"x=t&bogus=1", {"bogus"}},
      {"x=t&t1=%zz&y", {"t1=%zz", "y"}},
      {"x=t&x=2*t", {"x: given twice"}},
      {"z=a%0Ab", {"z: a value is one line"}},
      {"alpha=abc&beta=4.5", {"alpha: not a whole number", "beta: not a whole number"}},
  };
  for (const TCase& c : cases) {
    scene::TCurve curve;
    // Three cases open with a good x=t, which would overwrite this if pairs were applied as they
    // are read.
    curve.sketch.x = "kept";
    std::vector<std::string> errors;
    EXPECT_FALSE(scene::ReadLinkFragment(c.fragment, curve, errors)) << c.fragment;
    EXPECT_EQ(curve.sketch.x, "kept") << c.fragment;
    // Stops on unequal counts, since the loop indexes told by the size of errors.
    ASSERT_EQ(errors.size(), c.told.size()) << c.fragment;
    for (size_t i = 0; i < errors.size(); ++i)
      EXPECT_NE(errors[i].find(c.told[i]), std::string::npos) << errors[i];
  }
}

}  // namespace
