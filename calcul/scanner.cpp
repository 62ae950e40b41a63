#include "calcul/functions.h"
#include "calcul/stages.h"
#include "platform/rtl/numconv.h"

namespace calcul {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

std::string ScanOperands(std::string t, TSlots& slots, const TCalcul& vars,
                         std::vector<std::pair<int, char>>* variables) {
  slots.fill(EmptySlot);
  // The last character, the closing ")", is never examined.
  for (size_t k = 1; k < t.size(); ++k) {
    char& c = t[k - 1];
    if (!IsOperandChar(c)) continue;
    if (VariableOf(c)) {
      slots[k] = vars.Variable(c);
      if (variables) variables->emplace_back(static_cast<int>(k), c);
      t[k - 1] = 'h';
      continue;
    }
    switch (c) {
      case 'P':
        slots[k] = kPi;
        t.erase(k, 1);  // PI's second character, unseen
        break;
      default: {  // a number: the run of operand characters from k
        size_t end = k;
        while (end < t.size() && IsOperandChar(t[end])) ++end;
        slots[k] = rtl::TextToReal(std::string_view(t).substr(k - 1, end - (k - 1)));
        t.erase(k, end - k);
        break;
      }
    }
    t[k - 1] = 'h';
  }
  return t;
}

}  // namespace calcul
