// The expression evaluator: its variables and Evaluate. No Qt here; the window that holds the
// variables (TCalculForm) only adds itself as a form around this.
#pragma once

#include <cstdint>
#include <string>

namespace calcul {

// Returned as the value of a failed evaluation.
inline constexpr double FailValue = 1e20;

class TCalcul {
 public:
  double VarX = 0, VarY = 0, VarZ = 0, VarT = 0, VarJ = 0, VarR = 0, VarS = 0, VarC = 0;
  std::int32_t VarN = 0;

  // Evaluates `text` (Windows-1250 bytes). On success `value` receives the result and
  // `errorMessage` is empty; on failure `value` is FailValue and `errorMessage` holds a Czech
  // message (UTF-8). A floating-point fault (rtl::EMathError) leaves `value` unwritten.
  void Evaluate(std::string text, double& value, std::string& errorMessage) const;
};

}  // namespace calcul
