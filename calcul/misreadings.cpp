/*
 * Finds where an expression is evaluated as something other than what it says, and words each case
 * as a hint. Misreadings encodes the text and walks it left to right, collecting each such piece
 * with the value it gets. HintText turns one finding into an English sentence, while NumberMisread
 * applies the same conversion test to a lone number.
 */
#include "calcul/misreadings.h"

#include "calcul/functions.h"
#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"

namespace calcul {

const char* HintFormat(TMisreading::TKind kind) {
  switch (kind) {
    case TMisreading::TKind::Empty:
      return "An empty expression is read as 1e-20";
    case TMisreading::TKind::NamesNothing:
      return "%1 names nothing here and is read as 1e-20";
    case TMisreading::TKind::NumberCut:
      return "%1 is read as %2";
  }
  return "";
}

std::string ShortNumber(double value) {
  return rtl::ShortestText(value);
}

std::string HintText(const TMisreading& m) {
  std::string quoted(1, '"');
  quoted.append(m.piece).push_back('"');
  return rtl::FillMarks(HintFormat(m.kind), {quoted, ShortNumber(m.value)});
}

std::vector<TMisreading> Misreadings(const std::string& text) {
  std::vector<TMisreading> out;
  if (text.empty()) {
    out.push_back({TMisreading::TKind::Empty, "", EmptySlot});
    return out;
  }
  // The scanner's walk over the coded text, without its values.
  const std::string t = EncodeFunctions(text);
  for (size_t k = 0; k < t.size(); ++k) {
    const char c = t[k];
    if (IsOperandChar(c) && !((c >= '0' && c <= '9') || c == '.')) {
      if (c == 'P') ++k;  // PI's second character, unseen
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      out.push_back({TMisreading::TKind::NamesNothing, std::string(1, c), EmptySlot});
      continue;
    }
    if (!((c >= '0' && c <= '9') || c == '.')) continue;
    // Letters the scanner takes as operands join the run, so "2t" is one piece with value 2 and
    // its T is not met as a variable.
    size_t end = k;
    while (end < t.size() && IsOperandChar(t[end])) ++end;
    const std::string run = t.substr(k, end - k);
    int errorPos = 0;
    double value = 0;
    try {
      value = rtl::TextToReal(run, errorPos);
    } catch (const rtl::EMathError&) {
      errorPos = 0;  // too big a number is a fault, not a misreading
    }
    if (errorPos != 0) out.push_back({TMisreading::TKind::NumberCut, run, value});
    // The loop's own step then lands on end: for "2T+1", k becomes 1, then 2, the plus.
    k = end - 1;
  }
  return out;
}

// A conversion without error also writes value and returns false; only a throw leaves it as it
// was.
bool NumberMisread(const std::string& text, double& value) {
  int errorPos = 0;
  try {
    value = rtl::TextToReal(text, errorPos);
  } catch (const rtl::EMathError&) {
    return false;
  }
  return errorPos != 0;
}

}  // namespace calcul
