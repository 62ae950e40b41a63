#include <gtest/gtest.h>

#include "platform/picture/tikz.h"

namespace {

TEST(TikzTest, Placeholder) {
  EXPECT_EQ(picture::LatexText("a_b"), "a\\_b");
}

}  // namespace
