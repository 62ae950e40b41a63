// Any bytes as an expression: Evaluate must end with a value, a message or a fault, and must
// never read or write outside its working text and slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calcul/calcul.h"
#include "platform/rtl/fpfault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792000000000001;
  calc.VarN = 3;
  double value = 0;
  std::string message;
  try {
    calc.Evaluate(std::string(reinterpret_cast<const char*>(data), size), value, message);
  } catch (const rtl::EMathError&) {
    return 0;
  }
  // A message always comes with the failure value, and success never with it.
  if (!message.empty() && value != calcul::FailValue) std::abort();
  // The second time the text is prepared already: the outcome must be the same.
  double again = 0;
  std::string messageAgain;
  calc.Evaluate(std::string(reinterpret_cast<const char*>(data), size), again, messageAgain);
  if (messageAgain != message || std::memcmp(&again, &value, sizeof value) != 0) std::abort();
  return 0;
}
