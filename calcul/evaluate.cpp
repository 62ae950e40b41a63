/*
 * Computes the value of a formula typed as text, either at the current variables, over a column of
 * T values, or from a curve of given points. A formula is encoded, scanned into slots, checked for
 * form and recorded as a program; Evaluate and EvaluateColumn replay that kept program, while
 * EvaluateFresh reduces the scanned text group by group and leaves the kept programs alone. Texts
 * that IsGiven accepts bypass all this and go to a curve. The const methods still write to the
 * kept programs and curves without a lock, so threads must not share one object unguarded.
 */
#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/given.h"
#include "calcul/stages.h"

#include <algorithm>

namespace calcul {

namespace {

// Names shrink to one code each, by at most six characters to one, so a longer text cannot
// come down to the slots' 256 positions and is refused before the encoder's passes.
constexpr size_t kMaxRawLength = 6 * SlotCount;

}  // namespace

// Gives nullptr both for N and for a letter that is no variable; callers here read nullptr as
// VarN, so they must pass only letters of kVariables.
double TCalcul::*TCalcul::MemberOf(char letter) {
  const TVariable* v = VariableOf(letter);
  return v ? v->field : nullptr;  // N, the only whole one, has no double field
}

double TCalcul::Variable(char letter) const {
  const double TCalcul::*member = MemberOf(letter);
  return member ? this->*member : static_cast<double>(VarN);
}

// Failures are stored in the result, not thrown, so a kept text that is malformed is refused again
// from its stored message. The added parentheses make the whole formula one group, and they count
// towards the slot limit.
TCalcul::TPrepared TCalcul::MakePrepared(const std::string& text) const {
  TPrepared p;
  p.used = true;
  p.text = text;
  std::string work = EncodeFunctions("(" + text + ")");
  if (work.size() > static_cast<size_t>(SlotCount)) {
    p.failure = msg::TooLong;
    return p;
  }
  std::vector<std::pair<int, char>> variables;
  p.scanned = ScanOperands(std::move(work), p.slotValues, *this, &variables);
  if (auto malformed = CheckForm(p.scanned)) {
    p.failure = *malformed;
    return p;
  }
  p.program = std::make_shared<const TProgram>(Record(p.scanned));
  const std::vector<int>& inputs = p.program->inputs;
  p.registers.resize(p.program->Registers());
  // Register r starts with the value of slot inputs[r]: if inputs[0] is 4, register 0 gets
  // slotValues[4]. Registers fed by a variable are also listed with their field, because their
  // values must be read anew at each evaluation; constants stay as they are.
  for (size_t r = 0; r < inputs.size(); ++r) {
    p.registers[r] = p.slotValues[inputs[r]];
    for (const auto& [position, letter] : variables)
      if (position == inputs[r]) p.variables.emplace_back(static_cast<int>(r), MemberOf(letter));
  }
  return p;
}

// Each letter appears once, in the order the scan first reports it. A text too long for the slots
// yields an empty string, the same as a formula without variables.
std::string TCalcul::VariablesRead(const std::string& text) const {
  if (IsGiven(text)) return "T";
  std::string work = EncodeFunctions("(" + text + ")");
  if (work.size() > static_cast<size_t>(SlotCount)) return {};
  TSlots slots;
  std::vector<std::pair<int, char>> variables;
  ScanOperands(std::move(work), slots, *this, &variables);
  std::string letters;
  for (const auto& [position, letter] : variables)
    if (letters.find(letter) == std::string::npos) letters.push_back(letter);
  return letters;
}

// Slots are reused in a ring, the index returning to 0 after the last one. The returned reference
// therefore holds this text only until later calls come round to the same slot.
TCalcul::TPrepared& TCalcul::PrepareAnew(const std::string& text) const {
  TPrepared& slot = prepared_[nextPrepared_];
  nextPrepared_ = (nextPrepared_ + 1) % prepared_.size();
  slot = MakePrepared(text);
  return slot;
}

void TCalcul::Evaluate(const std::string& text, double& value, std::string& errorMessage) const {
  // Thrown before anything is written, so a cancelled call leaves value and errorMessage
  // untouched.
  if (Cancel && Cancel->load(std::memory_order_relaxed)) throw TCancelled{};
  if (IsGiven(text)) {
    TJet jet;
    value = EvaluateGiven(text, jet, errorMessage) ? jet.d[0] : FailValue;
    return;
  }
  // Refused before it is copied or kept: a text of any length costs nothing more here.
  if (text.size() + 2 > kMaxRawLength) {
    errorMessage = msg::TooLong;
    value = FailValue;
    return;
  }
  TPrepared& prepared = Prepare(text);
  if (!prepared.failure.empty()) {
    errorMessage = prepared.failure;
    value = FailValue;
    return;
  }
  // The program may have been prepared when the variables had other values, so they are loaded
  // again before each replay.
  for (const auto& [reg, member] : prepared.variables)
    prepared.registers[reg] = member ? this->*member : static_cast<double>(VarN);
  errorMessage.clear();
  if (!Replay(*prepared.program, prepared.registers, value, errorMessage)) value = FailValue;
}

// False means that no column was formed and out is untouched. The caller must keep n within
// kColumnLanes, since the copies below do not check it.
bool TCalcul::EvaluateColumn(const std::string& text, const double* t, int n, TColumn& out) const {
  if (Cancel && Cancel->load(std::memory_order_relaxed)) throw TCancelled{};
  if (IsGiven(text) || text.size() + 2 > kMaxRawLength) return false;
  TPrepared& prepared = Prepare(text);
  if (!prepared.failure.empty()) return false;
  const TProgram& program = *prepared.program;
  std::vector<double>& columns = prepared.columns;
  constexpr size_t kLanes = kColumnLanes;
  // Each register owns kLanes consecutive doubles, so register 2 begins at 2 * kLanes. Constants
  // are spread over their lanes only once and must survive the replay for later calls.
  if (columns.empty()) {
    columns.resize(program.Registers() * kLanes);
    for (size_t r = 0; r < program.inputs.size(); ++r)
      std::fill_n(columns.begin() + static_cast<std::ptrdiff_t>(r * kLanes), kLanes,
                  prepared.registers[r]);
  }
  for (const auto& [reg, member] : prepared.variables) {
    double* lanes = columns.data() + static_cast<size_t>(reg) * kLanes;
    // Only T differs from lane to lane; the other variables hold their current value across the
    // column.
    if (member == &TCalcul::VarT)
      std::copy_n(t, n, lanes);
    else
      std::fill_n(lanes, n, member ? this->*member : static_cast<double>(VarN));
  }
  out.n = n;
  out.stops = 0;
  out.stopped.fill(TColumn::kGoing);
  ReplayColumn(program, columns.data(), out);
  const double* result = columns.data() + static_cast<size_t>(program.result) * kLanes;
  // Settles each lane by how it stopped, clearing what an earlier use of out may have left. A
  // failed lane keeps its message, and a faulted lane keeps its fault while its value is not set.
  for (int i = 0; i < n; ++i) switch (out.stopped[i]) {
      case TColumn::kGoing:
        out.values[i] = result[i];
        out.messages[i] = nullptr;
        if (out.faults[i]) out.faults[i] = nullptr;
        break;
      case TColumn::kFailed:
        out.values[i] = FailValue;
        if (out.faults[i]) out.faults[i] = nullptr;
        break;
      case TColumn::kFault:
        out.messages[i] = nullptr;
        break;
    }
  return true;
}

void TCalcul::EvaluateFresh(const std::string& text, double& value,
                            std::string& errorMessage) const {
  if (IsGiven(text)) {
    TJet jet;
    value = EvaluateGiven(text, jet, errorMessage) ? jet.d[0] : FailValue;
    return;
  }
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
  // The first ')' and the nearest '(' before it enclose an innermost group: in "(a(b)c)" they are
  // at indexes 4 and 2, passed as positions 5 and 3. Neither search is tested for failure, so the
  // loop depends on the form check having passed. It ends at one character, whose value is in slot
  // 1.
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

// The kept shared pointer keeps a curve alive even after ReadGiven's own list has dropped it. The
// raw pointer returned is good only until its slot is reused. Failed reads are not kept, so the
// next call tries again.
const TGivenCurve* TCalcul::GivenCurve(const std::string& text, int& coordinate,
                                       std::string& errorMessage) const {
  for (const auto& [seen, curve] : given_)
    if (curve && seen.size() == text.size() && Same(seen, text)) {
      coordinate = text.back() == 'x' ? 0 : text.back() == 'y' ? 1 : 2;
      return curve.get();
    }
  TGivenRead read = ReadGiven(text);
  if (!read.curve) {
    errorMessage = read.message;
    return nullptr;
  }
  coordinate = read.coordinate;
  auto& slot = given_[nextGiven_];
  nextGiven_ = (nextGiven_ + 1) % given_.size();
  slot = {text, std::move(read.curve)};
  return slot.second.get();
}

bool TCalcul::EvaluateGiven(const std::string& text, TJet& jet, std::string& errorMessage) const {
  if (Cancel && Cancel->load(std::memory_order_relaxed)) throw TCancelled{};
  errorMessage.clear();
  int coordinate = 0;
  const TGivenCurve* curve = GivenCurve(text, coordinate, errorMessage);
  if (!curve) return false;
  // The curve is taken at the current VarT; no other variable affects it.
  curve->Jet(coordinate, VarT, jet);
  return true;
}

}  // namespace calcul
