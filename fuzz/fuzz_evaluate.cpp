// Any bytes as a typed expression: the UTF-8 a box or the command line gives, turned into
// Windows-1250 as the program turns it, and the bytes as they stand. Evaluate must end with a
// value, a message or a fault, and must never read or write outside its working text and slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calcul/calcul.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/text.h"

namespace {

void Check(const std::string& text) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792000000000001;
  calc.VarN = 3;
  double value = 0;
  std::string message;
  try {
    calc.Evaluate(text, value, message);
  } catch (const rtl::EMathError&) {
    return;
  }
  // A message always comes with the failure value, and success never with it.
  if (!message.empty() && value != calcul::FailValue) std::abort();
  // The second time the text is prepared already: the outcome must be the same.
  double again = 0;
  std::string messageAgain;
  calc.Evaluate(text, again, messageAgain);
  if (messageAgain != message || std::memcmp(&again, &value, sizeof value) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  Check(rtl::Utf8ToCp1250(typed));
  Check(typed);
  return 0;
}
