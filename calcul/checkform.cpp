// The reducer takes a group apart correctly only when it has the form
//   group   = "(" [fcNeg] term { ("+" | "-") term } ")"
//   term    = factor { ("*" | "/") factor }
//   factor  = [function code] operand { "^" operand }
//   operand = "h" | a capital letter that names nothing | group
// This check walks the scanned text once, so that no malformed text reaches the reducer.
#include "calcul/stages.h"

namespace calcul {

namespace {

class TFormCheck {
 public:
  explicit TFormCheck(std::string_view t) : t_(t) {}

  std::optional<std::string> Run() {
    int depth = 0;
    for (char c : t_) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth < 0) return msg::Parens;
    }
    if (depth != 0) return msg::Parens;
    // The whole text must be the one group that Evaluate wrapped around it; the outer group
    // alone may be empty.
    if (!Group(true)) return error_;
    if (pos_ != t_.size()) return msg::Parens;
    return std::nullopt;
  }

 private:
  unsigned char Peek() const { return pos_ < t_.size() ? static_cast<unsigned char>(t_[pos_]) : 0; }

  static bool IsFunction(unsigned char c) { return c >= fcSin && c <= fcFact; }
  static bool IsOperator(unsigned char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
  }
  static bool IsOperandChar(unsigned char c) { return c == 'h' || (c >= 'A' && c <= 'Z'); }

  bool Fail(const char* message) {
    error_ = message;
    return false;
  }

  // What stands where an operand belongs but is none.
  bool NotAnOperand() {
    const unsigned char c = Peek();
    if (IsFunction(c)) return Fail(msg::NoOperand);
    // A NUL byte typed into the text is a character like any other that means nothing.
    const bool end = c == 0 && pos_ >= t_.size();
    if (c == ')' || end || IsOperator(c) || c == fcNeg) return Fail(msg::NoOperand);
    return Fail(msg::BadChar);
  }

  bool Group(bool outer) {
    ++pos_;  // "("
    if (Peek() == ')') {
      ++pos_;
      return outer || Fail(msg::EmptyGroup);
    }
    if (Peek() == fcNeg) ++pos_;
    if (!Term()) return false;
    while (Peek() == '+' || Peek() == '-') {
      ++pos_;
      if (!Term()) return false;
    }
    if (Peek() == ')') {
      ++pos_;
      return true;
    }
    return AfterOperand();
  }

  bool Term() {
    if (!Factor()) return false;
    while (Peek() == '*' || Peek() == '/') {
      ++pos_;
      if (!Factor()) return false;
    }
    return true;
  }

  bool Factor() {
    if (IsFunction(Peek())) {
      ++pos_;
      if (IsFunction(Peek()) || Peek() == fcNeg) return Fail(msg::NoArgument);
      if (!Operand()) return error_ == msg::NoOperand ? Fail(msg::NoArgument) : false;
    } else if (!Operand()) {
      return false;
    }
    while (Peek() == '^') {
      ++pos_;
      if (!Operand()) return false;
    }
    return true;
  }

  bool Operand() {
    const unsigned char c = Peek();
    if (c == '(') return Group(false);
    if (!IsOperandChar(c)) return NotAnOperand();
    ++pos_;
    return true;
  }

  // A group's content ended on something that is neither an operator nor its ")".
  bool AfterOperand() {
    const unsigned char c = Peek();
    if (IsOperandChar(c) || c == '(' || IsFunction(c)) return Fail(msg::NoOperator);
    if (c == fcNeg) return Fail(msg::NoOperand);
    return Fail(msg::BadChar);
  }

  std::string_view t_;
  size_t pos_ = 0;
  const char* error_ = nullptr;
};

}  // namespace

std::optional<std::string> CheckForm(std::string_view scanned) {
  return TFormCheck(scanned).Run();
}

}  // namespace calcul
