#include <algorithm>

#include "calcul/stages.h"
#include "platform/rtl/text.h"

namespace calcul {

std::string UpCaseText(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), rtl::UpCase);
  return out;
}

namespace {

class TEncoder {
 public:
  explicit TEncoder(std::string text) : t_(std::move(text)) {}

  // flag_ does not say "this pass replaced something": every letter the switch looks at
  // clears it, and a replacement sets it, so it ends a pass true only when the last such
  // letter was replaced. Another pass follows only then. Making it "anything replaced" would
  // encode more names in some texts and change what they mean, so it stays as it is.
  std::string Run() {
    do {
      flag_ = false;
      for (size_t i = 1; i <= t_.size(); ++i) Decide(i);
    } while (flag_);
    return t_;
  }

 private:
  // The character at position p, or 0 past the end, which matches no tested letter.
  char At(size_t p) const { return p >= 1 && p <= t_.size() ? t_[p - 1] : '\0'; }

  // Position i becomes `code`; the n - 1 characters after it go, as far as the text reaches.
  void Replace(size_t i, unsigned char code, size_t n) {
    t_[i - 1] = static_cast<char>(code);
    t_.erase(i, std::min(n - 1, t_.size() - i));
    flag_ = true;
  }

  void Decide(size_t i) {
    const char c = At(i);
    if (c != '-' && (c < 'A' || c > 'Z')) return;
    flag_ = false;
    switch (c) {
      case '-':
        if (i == 1 || At(i - 1) == '(') Replace(i, fcNeg, 1);
        break;
      case 'S':
        if (At(i + 2) == 'N')
          Replace(i, fcSin, 3);
        else if (At(i + 2) == 'R' && At(i + 3) == 'T')
          Replace(i, fcSqrt, 4);
        else if (At(i + 2) == 'R')
          Replace(i, fcSqr, 3);
        break;
      case 'A':
        if (At(i + 3) == 'C')
          Replace(i, fcArcCos, 6);
        else if (At(i + 3) == 'S')
          Replace(i, fcArcSin, 6);
        else if (At(i + 3) == 'T')
          Replace(i, fcArcTan, 6);
        else
          Replace(i, fcAbs, 3);
        break;
      case 'C':
        if (At(i + 1) == 'O') Replace(i, fcCos, 3);
        break;
      case 'E':
        if (At(i + 1) == 'X') Replace(i, fcExp, 3);
        break;
      case 'T':
        if (At(i + 1) == 'A') Replace(i, fcTan, 3);
        break;
      case 'L':
        Replace(i, fcLn, 2);
        break;
      case 'F':
        Replace(i, fcFact, 2);
        break;
      default:
        break;
    }
  }

  std::string t_;
  bool flag_ = false;
};

}  // namespace

std::string EncodeFunctions(std::string_view text) {
  return TEncoder(UpCaseText(text)).Run();
}

}  // namespace calcul
