/*
 * Feeds coded texts to ScanOperands and checks the text it returns together with the slots it
 * fills. Each operand shrinks to an h, and its value goes into the slot numbered by that h's place
 * in the returned text, counted from 1. In (2.8*\xC9(T)) the T is the eighth character, but its
 * mark is the sixth, so 0.5 is in slot 6.
 */
#include <gtest/gtest.h>

#include <map>

#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"

namespace {

using calcul::ScanOperands;

// The scanned text and the slots that differ from EmptySlot.
struct Scan {
  std::string text;
  std::map<int, double> slots;
};

Scan ScanOf(const std::string& coded, const calcul::TCalcul& vars) {
  calcul::TSlots slots;
  Scan out{ScanOperands(coded, slots, vars), {}};
  // Slots count from 1, so SlotCount itself is included.
  for (int k = 1; k <= calcul::SlotCount; ++k)
    if (slots[k] != calcul::EmptySlot) out.slots[k] = slots[k];
  return out;
}

TEST(ScanOperands, OperandsBecomeMarksWithTheirSlots) {
  calcul::TCalcul vars;
  vars.VarT = 0.5;
  vars.VarN = 3;
  const struct {
    std::string in;
    std::string out;
    std::map<int, double> slots;
  } cases[] = {
      {"(2.8*\xC9(T))", "(h*\xC9(h))", {{2, 2.8}, {6, 0.5}}},
      {"(PI)", "(h)", {{2, 3.141592653589793}}},
      {"(X+N)", "(h+h)", {{2, 0}, {4, 3}}},
      {"(.)", "(h)", {{2, 0}}},
      {"(.5)", "(h)", {{2, 0.5}}},
      {"(5.)", "(h)", {{2, 5}}},
      {"(2T)", "(h)", {{2, 2}}},
      {"(10.25Z)", "(h)", {{2, 1025}}},
      {"(12.5.3)", "(h)", {{2, 125}}},
      {"(1E5)", "(hEh)", {{2, 1}, {4, 5}}},
      {"(E)", "(E)", {}},
      {"(Q)", "(Q)", {}},
      {"(P)", "(h", {{2, 3.141592653589793}}},
      {"(2PI)", "(hI)", {{2, 2}}},
      {"(J*R*S*C*Y*Z)", "(h*h*h*h*h*h)", {{2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}}},
  };
  for (const auto& c : cases) {
    const Scan s = ScanOf(c.in, vars);
    EXPECT_EQ(s.text, c.out) << c.in;
    EXPECT_EQ(s.slots, c.slots) << c.in;
  }
}

TEST(ScanOperands, NumberTooLargeIsOverflow) {
  calcul::TSlots slots;
  // 320 nines make about 1e320, beyond the largest double, about 1.8e308.
  EXPECT_THROW(ScanOperands("(" + std::string(320, '9') + ")", slots, calcul::TCalcul{}),
               rtl::EOverflow);
}

}  // namespace
