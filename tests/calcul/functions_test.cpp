// The function and variable tables against the stages that read them: each name encodes to its
// row's code, each domain test gives its row's message through Evaluate, each letter reads its
// field.
#include "calcul/functions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using calcul::TCalcul;

// Codes are checked in both directions: from name to code byte in capitals and in small letters,
// and from code back to its row.
TEST(FunctionTable, NamesEncodeToTheirCodes) {
  for (const calcul::TFunction& f : calcul::kFunctions) {
    const std::string coded = std::string(1, static_cast<char>(f.code)) + "(1)";
    EXPECT_EQ(calcul::EncodeFunctions(std::string(f.name) + "(1)"), coded) << f.name;
    std::string lower = f.name;
    // Shifts a capital to its small letter, 'S' (83) to 's' (115). This works only while table
    // names consist of the letters A to Z.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(calcul::EncodeFunctions(lower + "(1)"), coded) << lower;
    // Compares addresses, so the lookup must return the table's own row and not a copy; two rows
    // sharing one code would fail here.
    EXPECT_EQ(calcul::FunctionOf(f.code), &f);
  }
  EXPECT_EQ(calcul::FunctionOf(calcul::fcNeg), nullptr);
  EXPECT_EQ(calcul::FunctionOf('S'), nullptr);
}

TEST(FunctionTable, DomainsGiveTheirRowsMessages) {
  const struct {
    const char* name;
    const char* inside;
    const char* outside;
  } cases[] = {{"LN", "2", "0"},        {"SQRT", "2", "-1"},   {"ARCSIN", "0.5", "2"},
               {"ARCCOS", "0.5", "-2"}, {"FA", "5", "0.5"},    {"SIN", "1", nullptr},
               {"EXP", "1", nullptr},   {"ABS", "-1", nullptr}};
  const TCalcul calc{};
  for (const auto& c : cases) {
    const calcul::TFunction* f = nullptr;
    for (const calcul::TFunction& row : calcul::kFunctions)
      if (std::string(row.name) == c.name) f = &row;
    ASSERT_NE(f, nullptr) << c.name;
    double value = 0;
    std::string message;
    calc.Evaluate(std::string(c.name) + "(" + c.inside + ")", value, message);
    EXPECT_EQ(message, "") << c.name;
    // Exact equality holds only if Evaluate hands the row's function the same double that stod
    // reads.
    EXPECT_EQ(value, f->value(std::stod(c.inside))) << c.name;
    // A null outside marks a function defined everywhere. The loop must move on, as a null pointer
    // cannot be joined to a string.
    if (!c.outside) {
      EXPECT_EQ(f->inDomain, nullptr) << c.name;
      continue;
    }
    calc.Evaluate(std::string(c.name) + "(" + c.outside + ")", value, message);
    EXPECT_EQ(message, f->message) << c.name;
    EXPECT_NE(f->meaning, nullptr) << c.name;
  }
}

TEST(VariableTable, EachLetterReadsItsField) {
  TCalcul calc;
  double next = 1.5;
  for (const calcul::TVariable& v : calcul::kVariables) {
    if (v.field)
      calc.*v.field = next;
    else
      calc.VarN = 7;
    // Advances for the row without a field too, keeping both loops in step. The values 1.5, 2.5
    // and so on differ from each other and from 7, so swapped fields show.
    next += 1;
  }
  next = 1.5;
  for (const calcul::TVariable& v : calcul::kVariables) {
    const double expected = v.field ? next : 7;
    next += 1;
    EXPECT_TRUE(calcul::IsOperandChar(v.letter)) << v.letter;
    EXPECT_EQ(calc.Variable(v.letter), expected) << v.letter;
    double value = 0;
    std::string message;
    calc.Evaluate(std::string(1, v.letter) + "+0", value, message);
    EXPECT_EQ(value, expected) << v.letter;
  }
  for (char c : {'A', 'B', 'E', 'Q', 'h'}) EXPECT_FALSE(calcul::IsOperandChar(c)) << c;
  EXPECT_TRUE(calcul::IsOperandChar('P'));
}

}  // namespace
