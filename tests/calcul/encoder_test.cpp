/*
 * Checks the coding that turns function names into single bytes and other plain letters into
 * capitals. Expected texts spell each code as {n}, which Coded turns into that byte before the
 * comparison.
 */
#include <gtest/gtest.h>

#include "calcul/stages.h"

namespace {

using calcul::EncodeFunctions;

// Texts with each function code written as {n}.
std::string Coded(const std::string& plain) {
  std::string out;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == '{') {
      const size_t close = plain.find('}', i);
      out += static_cast<char>(std::stoi(plain.substr(i + 1, close - i - 1)));
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else {
      out += plain[i];
    }
  }
  return out;
}

// Near misses are pinned down too: "s1n" codes like "sin", "log" becomes the code of ln followed
// by G, and "(A)" loses its closing parenthesis.
TEST(EncodeFunctions, CodedTexts) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"(2.8*cos(t))", "(2.8*{201}(T))"},
      {"(sqrt(x))", "({207}(X))"},
      {"(sqr(x))", "({206}(X))"},
      {"(sin(x))", "({200}(X))"},
      {"(s1n(x))", "({200}(X))"},
      {"(arctan(x))", "({204}(X))"},
      {"(abs(x))", "({208}(X))"},
      {"(ln(x))", "({203}(X))"},
      {"(tan(x))", "({205}(X))"},
      {"(exp(x))", "({202}(X))"},
      {"(Arccos(x)+arcsin(x))", "({210}(X)+{209}(X))"},
      {"(-t)", "({199}T)"},
      {"(2*-3)", "(2*-3)"},
      {"(log(x))", "({203}G(X))"},
      {"(fa(5))", "({211}(5))"},
      {"(f(5))", "({211}5))"},
      {"(pi)", "(PI)"},
      {"(e)", "(E)"},
      {"(S*N)", "({200})"},
      {"(A)", "({208}"},
      {"SLXN", "S{203}N"},
      {"SLXNA", "{200}{208}"},
      {"-x", "{199}X"},
      {"(\xE8)", "(\xE8)"},  // small letters with diacritics stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeFunctions(c.in), Coded(c.out)) << c.in;
}

// "ARC" gets the code of abs, not of arctan.
TEST(EncodeFunctions, NamesCutShortAtTheEnd) {
  EXPECT_EQ(EncodeFunctions("ARC"), Coded("{208}"));
  EXPECT_EQ(EncodeFunctions("L"), Coded("{203}"));
  EXPECT_EQ(EncodeFunctions("SQ"), "SQ");
}

}  // namespace
