#include "calcul/calcul.h"
#include "calcul/stages.h"

#include <algorithm>

namespace calcul {

namespace {

// Names shrink to one code each, by at most six characters to one, so a longer text cannot
// come down to the slots' 256 positions and is refused before the encoder's passes.
constexpr size_t kMaxRawLength = 6 * SlotCount;

}  // namespace

double TCalcul::Variable(char letter) const {
  switch (letter) {
    case 'X':
      return VarX;
    case 'Y':
      return VarY;
    case 'Z':
      return VarZ;
    case 'T':
      return VarT;
    case 'J':
      return VarJ;
    case 'R':
      return VarR;
    case 'S':
      return VarS;
    case 'C':
      return VarC;
    default:
      return static_cast<double>(VarN);
  }
}

TCalcul::TPrepared TCalcul::MakePrepared(const std::string& text) const {
  TPrepared p;
  p.used = true;
  p.text = text;
  std::string work = EncodeFunctions("(" + text + ")");
  if (work.size() > static_cast<size_t>(SlotCount)) {
    p.failure = msg::TooLong;
  } else {
    p.scanned = ScanOperands(std::move(work), p.slotValues, *this, &p.variables);
    if (auto malformed = CheckForm(p.scanned))
      p.failure = *malformed;
    else
      p.program = std::make_shared<const TProgram>(Record(p.scanned));
  }
  return p;
}

const TCalcul::TPrepared& TCalcul::Prepare(const std::string& text) const {
  for (const TPrepared& p : prepared_)
    if (p.used && p.text == text) return p;
  TPrepared& slot = prepared_[nextPrepared_];
  nextPrepared_ = (nextPrepared_ + 1) % prepared_.size();
  slot = MakePrepared(text);
  return slot;
}

void TCalcul::Evaluate(const std::string& text, double& value, std::string& errorMessage) const {
  // Refused before it is copied or kept: a text of any length costs nothing more here.
  if (text.size() + 2 > kMaxRawLength) {
    errorMessage = msg::TooLong;
    value = FailValue;
    return;
  }
  const TPrepared& prepared = Prepare(text);
  if (!prepared.failure.empty()) {
    errorMessage = prepared.failure;
    value = FailValue;
    return;
  }
  // The slots under their names, then a name for every operation's result. Slots past the
  // text's end are never read.
  std::array<double, 2 * (SlotCount + 1)> values;
  std::copy_n(prepared.slotValues.begin(), prepared.scanned.size() + 1, values.begin());
  for (const auto& [position, letter] : prepared.variables) values[position] = Variable(letter);
  errorMessage.clear();
  if (!Replay(*prepared.program, values, value, errorMessage)) value = FailValue;
}

void TCalcul::EvaluateFresh(const std::string& text, double& value,
                            std::string& errorMessage) const {
  if (text.size() + 2 > kMaxRawLength) {
    errorMessage = msg::TooLong;
    value = FailValue;
    return;
  }
  const TPrepared prepared = MakePrepared(text);
  if (!prepared.failure.empty()) {
    errorMessage = prepared.failure;
    value = FailValue;
    return;
  }
  // The scan put the variables' values into the slots already.
  std::string work = prepared.scanned;
  TSlots slots = prepared.slotValues;
  errorMessage.clear();
  while (work.size() > 1) {
    const size_t right = work.find(')');
    const size_t left = work.rfind('(', right);
    ReduceGroup(work, slots, static_cast<int>(left) + 1, static_cast<int>(right) + 1, errorMessage);
    if (!errorMessage.empty()) {
      value = FailValue;
      return;
    }
  }
  value = slots[1];
}

}  // namespace calcul
