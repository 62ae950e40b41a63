// The evaluation's stages over one working text. Positions are 1-based, as the slots are:
// Slots[k] belongs to the character at position k of the working text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calcul/calcul.h"

namespace calcul {

// Function codes: one byte each, above printable ASCII. In Windows-1250, the code page the
// texts arrive in, bytes 199 to 211 are the letters Ç Č É Ę Ë Ě Í Î Ď Đ Ń Ň Ó: the encoder
// writes its codes into the same text the user typed, so a typed letter among these is taken
// for the code it shares a byte with ("Č(1)" is the sine of 1). That is how the evaluator has
// always read them; the scanner and the check know no other meaning for these bytes.
enum : unsigned char {
  fcNeg = 199,
  fcSin = 200,
  fcCos = 201,
  fcExp = 202,
  fcLn = 203,
  fcArcTan = 204,
  fcTan = 205,
  fcSqr = 206,
  fcSqrt = 207,
  fcAbs = 208,
  fcArcSin = 209,
  fcArcCos = 210,
  fcFact = 211,
};

inline constexpr int SlotCount = 256;
inline constexpr double EmptySlot = 1e-20;
using TSlots = std::array<double, SlotCount + 1>;  // [0] unused

// The evaluator's messages.
namespace msg {
inline constexpr const char* LogArg = "Záporný argument logaritmu";
inline constexpr const char* Tangent = "Nedefinovaný tangens";
inline constexpr const char* SqrtArg = "Záporný argument odmocniny";
inline constexpr const char* ArcSinArg = "Nepřípustný argument arcsin";
inline constexpr const char* ArcCosArg = "Nepřípustný argument arccos";
inline constexpr const char* FactArg = "Nepřípustný argument faktoriálu";
inline constexpr const char* ZeroDiv = "Děleni nulou";
inline constexpr const char* NegPower = "Neceločíselná mocnina záporného čísla";
// Malformed texts, which the reducer cannot take apart.
inline constexpr const char* TooLong = "Výraz je příliš dlouhý";
inline constexpr const char* Parens = "Nespárované závorky";
inline constexpr const char* EmptyGroup = "Prázdné závorky";
inline constexpr const char* NoOperand = "Chybí operand";
inline constexpr const char* NoOperator = "Chybí operátor";
inline constexpr const char* NoArgument = "Chybí argument funkce";
inline constexpr const char* BadChar = "Nepřípustný znak ve výrazu";
}  // namespace msg

std::string UpCaseText(std::string_view text);
std::string EncodeFunctions(std::string_view text);
// `variables`, when given, receives the position and letter of every variable read, so that a
// scanned text can be used again with other values.
std::string ScanOperands(std::string text, TSlots& slots, const TCalcul& vars,
                         std::vector<std::pair<int, char>>* variables = nullptr);

// A message when the scanned text is not one group the reducer can take apart whole.
std::optional<std::string> CheckForm(std::string_view scanned);

// Reduces the innermost group between positions left and right; sets `errorMessage` and
// returns at once when a test fails.
void ReduceGroup(std::string& text, TSlots& slots, int left, int right, std::string& errorMessage);

// The message when base^exponent has no real value (a fractional power of a number below 0, or
// of 0 with an exponent below 0); nullptr when it has one, or when Power faults first.
const char* PowerFailure(double base, double exponent);
double Power(double base, double exponent);
double Factorial(double x);

// A scanned text's reduction, recorded once: the operations the passes take, in their order,
// on registers. The first registers hold the slots the operations read (`inputs`: each one's
// position in the scanned text); each operation writes its result to the next register.
// Replayed with the slots' values of one evaluation, it gives the same results, rounded where
// the reduction stores them, and the same message at the same step.
struct TProgram {
  // The operation of a code: b is read by the binary ones only.
  // The operands by reference: an operation loads them straight into the x87.
  using TApply = bool (*)(const double& a, const double& b, double& result, const char*& failed);
  // The same on every lane of a column that has not stopped (TColumn), kColumnLanes apart.
  using TApplyColumn = void (*)(const double* a, const double* b, double* result, TColumn& c);
  struct TInstruction {
    TApply apply;
    TApplyColumn column;
    unsigned char code;  // the operator's character, fcNeg, or the function's code
    std::uint16_t a, b;  // the operands' registers
  };
  std::vector<TInstruction> ops;
  std::vector<int> inputs;
  int result = 0;  // the register of the value
  size_t Registers() const { return inputs.size() + ops.size(); }
};
TProgram Record(std::string scanned);
// `registers` holds the inputs' values and room for every operation's result. False, with the
// message, when a test fails; faults pass through. Inline: it is the whole of a warm evaluation.
inline bool Replay(const TProgram& program, std::span<double> registers, double& value,
                   std::string& errorMessage) {
  double* const r = registers.data();
  double* out = r + program.inputs.size();
  for (const TProgram::TInstruction& op : program.ops) {
    const char* failed = nullptr;
    if (!op.apply(r[op.a], r[op.b], *out, failed)) [[unlikely]] {
      errorMessage = failed;
      return false;
    }
    ++out;
  }
  value = r[program.result];
  return true;
}

// The replay on a column whose registers lie kColumnLanes apart, the inputs' filled in.
inline void ReplayColumn(const TProgram& program, double* registers, TColumn& c) {
  double* out = registers + program.inputs.size() * kColumnLanes;
  for (const TProgram::TInstruction& op : program.ops) {
    op.column(registers + op.a * kColumnLanes, registers + op.b * kColumnLanes, out, c);
    if (c.stops == c.n) return;  // nothing left to take on
    out += kColumnLanes;
  }
}

// The operations themselves, shared by the reduction and its replay.
bool BinaryOp(char op, double left, double right, double& result, const char*& failed);
bool FunctionOp(unsigned char code, double x, double& result, const char*& failed);
double NegateOp(double x);

}  // namespace calcul
