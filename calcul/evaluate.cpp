#include "calcul/calcul.h"
#include "calcul/stages.h"

namespace calcul {

namespace {

// Names shrink to one code each, by at most six characters to one, so a longer text cannot
// come down to the slots' 256 positions and is refused before the encoder's passes.
constexpr size_t kMaxRawLength = 6 * SlotCount;

}  // namespace

void TCalcul::Evaluate(std::string text, double& value, std::string& errorMessage) const {
  if (text.size() + 2 > kMaxRawLength) {
    errorMessage = msg::TooLong;
    value = FailValue;
    return;
  }
  std::string work = EncodeFunctions("(" + text + ")");
  if (work.size() > static_cast<size_t>(SlotCount)) {
    errorMessage = msg::TooLong;
    value = FailValue;
    return;
  }
  TSlots slots;
  work = ScanOperands(std::move(work), slots, *this);
  errorMessage.clear();
  if (auto malformed = CheckForm(work)) {
    errorMessage = *malformed;
    value = FailValue;
    return;
  }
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
