#include "calcul/misreadings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calcul::TMisreading;
using K = TMisreading::TKind;

// Each text and what it raises, written as kind:piece=value.
std::string Describe(const std::string& text) {
  std::string out;
  for (const TMisreading& m : calcul::Misreadings(text)) {
    if (!out.empty()) out += " ";
    out += m.kind == K::Empty ? "empty" : m.kind == K::NamesNothing ? "nothing" : "cut";
    out += ":" + m.piece + "=" + std::to_string(m.value);
  }
  return out;
}

TEST(Misreadings, TextsAndTheHintsTheyRaise) {
  const struct {
    const char* text;
    const char* hints;
  } cases[] = {
      // Read as written: nothing to say.
      {"2.8*cos(t)", ""},
      {"SIN(T)^2+PI*x", ""},
      {"ARCTAN(1)+FA(5)-SQRT(t)", ""},
      {"(-2)^3", ""},
      {"LN(0)", ""},  // fails, but says what it means
      {"2*(3", ""},   // cannot be read at all: the error says so
      // Letters that name nothing.
      {"e^t", "nothing:E=0.000000"},
      {"2*w+q", "nothing:W=0.000000 nothing:Q=0.000000"},
      {"LOG(t)", "nothing:G=0.000000"},
      // Numbers glued to letters, and numbers with two points.
      {"2t", "cut:2T=2.000000"},
      {"2.5.3", "cut:2.5.3=25.000000"},
      {"10.25z+1", "cut:10.25Z=1025.000000"},
      {"3*2pi", "cut:2P=2.000000 nothing:I=0.000000"},
      {"", "empty:=0.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.text), c.hints) << c.text;
}

TEST(Misreadings, HintWords) {
  const auto hints = calcul::Misreadings("2.5.3*e");
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(calcul::HintText(hints[0]), "\"2.5.3\" is read as 25");
  EXPECT_EQ(calcul::HintText(hints[1]), "\"E\" names nothing here and is read as 1e-20");
  EXPECT_EQ(calcul::ShortNumber(0.1), "0.1");
  EXPECT_EQ(calcul::ShortNumber(12.560000000000024), "12.560000000000024");
}

TEST(Misreadings, NumberBoxes) {
  const struct {
    const char* text;
    bool misread;
    double value;
  } cases[] = {{"6.3", false, 6.3}, {"-7", false, -7},  {" 2", false, 2}, {"1e3", false, 1000},
               {"6,3", true, 6},    {"2*pi", true, 2},  {"pi", true, 0},  {"6 ", true, 6},
               {"", true, 0},       {"1e400", false, 0}};
  for (const auto& c : cases) {
    double value = -1;
    EXPECT_EQ(calcul::NumberMisread(c.text, value), c.misread) << c.text;
    if (c.misread) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
