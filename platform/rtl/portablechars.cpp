/*
 * Writes doubles as decimal text and reads them back through snprintf and strtod. The shortest
 * form comes from a search: ShortestGeneral prints the value with one more digit at a time, tests
 * the candidate by reading it back, tries the neighbour that StepLastDigit makes, and then lays
 * the digits out itself. Reading goes through strtod_l with a C locale object that each of the two
 * readers creates on its first call and keeps. Writing follows the process's own locale and
 * expects its point to be ".".
 */
#include "platform/rtl/portablechars.h"

#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rtl::portable {

namespace {

double ReadBack(const char* text) {
  return std::strtod(text, nullptr);
}

// "d.ddde+XX" with its last digit one up (or down) in magnitude, carried through.
std::string StepLastDigit(const std::string& sci, bool up) {
  std::string text = sci;
  const size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  size_t i = e;
  bool carried = true;
  // Goes leftwards and stops at the first digit that takes the step without a carry: 1.99 up turns
  // both 9s to 0 and the 1 to 2, giving 2.00. The point is passed over with the carry still
  // pending.
  while (carried && i-- > 0) {
    char& c = text[i];
    if (c < '0' || c > '9') continue;
    carried = false;
    if (up) {
      if (c == '9') {
        c = '0';
        carried = true;
      } else {
        ++c;
      }
    } else if (c == '0') {
      c = '9';
      carried = true;
    } else {
      --c;
    }
  }
  if (carried && up) {
    // 9.99e+X -> 1.00e+(X+1): every digit carried to 0, a 1 before them.
    const size_t first = text[0] == '-' ? 1 : 0;
    size_t digits = 0;
    for (size_t k = first; k < e; ++k) digits += text[k] >= '0' && text[k] <= '9';
    // `first` doubles as the count of minus signs, 0 or 1.
    std::string out(first, '-');
    out.append("1");
    if (digits > 1) out.append(".").append(digits - 1, '0');
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%+d", exponent + 1);
    return out.append(tail);
  }
  return text;
}

}  // namespace

std::string ShortestGeneral(double value) {
  // These values must leave early: a NaN equals nothing, so no candidate could match it, and the
  // layout below needs an exponent that "inf" and "nan" lack.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char sci[40];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    // The step is in magnitude, so one test serves both signs: -2.5 read back as -2.4 gives false
    // == false, hence up.
    const double back = ReadBack(sci);
    if (back == value) break;
    // The nearest text of these digits may miss while its neighbour on the value's side reads
    // back; the shortest form takes the neighbour.
    const std::string other = StepLastDigit(sci, (back < value) == (value > 0));
    if (ReadBack(other.c_str()) == value) {
      std::snprintf(sci, sizeof sci, "%s", other.c_str());
      break;
    }
  }
  // `digits` reaches 17 only when no shorter candidate matched; 17 significant digits identify any
  // double, so this text needs no test.
  if (digits == 17) std::snprintf(sci, sizeof sci, "%.16e", value);
  // sci is "-d.ddde+XX": its digits and exponent, laid out as %g lays them out with six digits.
  const std::string text(sci);
  const bool negative = text[0] == '-';
  const size_t e = text.find('e');
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 6) {
    if (exponent < 0) {
      // 0.00125 has mantissa 125 and exponent -3: two zeros after "0.", then the digits.
      out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(mantissa);
    } else if (static_cast<int>(mantissa.size()) <= exponent + 1) {
      // 1200 has mantissa 12 and exponent 3, so 4 - 2 zeros are put back.
      out.append(mantissa).append(static_cast<size_t>(exponent + 1) - mantissa.size(), '0');
    } else {
      out.append(mantissa, 0, static_cast<size_t>(exponent) + 1)
          .append(".")
          .append(mantissa, static_cast<size_t>(exponent) + 1);
    }
    return out;
  }
  out += mantissa[0];
  if (mantissa.size() > 1) out.append(".").append(mantissa, 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out.append(tail);
}

std::string GeneralWithDigits(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

double ReadDecimal(const std::string& text, bool& overflow) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const double value = strtod_l(text.c_str(), nullptr, cLocale);
  overflow = std::isinf(value);
  return value;
}

bool ReadDecimalAt(const char* first, const char* last, double& value, const char*& end,
                   bool& range) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = first;
  range = false;
  end = first;
  if (p != last && *p == '-') ++p;
  // The words from_chars takes too, in any case.
  const auto word = [&](const char* w) {
    const char* q = p;
    for (; *w; ++w, ++q)
      if (q == last || (*q | 0x20) != *w) return static_cast<const char*>(nullptr);
    return q;
  };
  const bool negative = p != first;
  for (const char* w : {"infinity", "inf"})
    if (const char* q = word(w)) {
      value = negative ? -HUGE_VAL : HUGE_VAL;
      end = q;
      return true;
    }
  if (const char* q = word("nan")) {
    value = negative ? -NAN : NAN;
    end = q;
    return true;
  }
  bool any = false;
  while (p != last && digit(*p)) ++p, any = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && digit(*p)) ++p, any = true;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "-" and "." do not, and
  // `end` then stays at `first`.
  if (!any) return false;
  // An exponent only when it has digits; else the number ends before its "e".
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && digit(*q)) {
      while (q != last && digit(*q)) ++q;
      p = q;
    }
  }
  // The copy ends in a null, which strtod_l needs and the range up to `last` need not have.
  const std::string text(first, p);
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  // strtod_l leaves errno alone on success, so an old ERANGE would otherwise count as this call's.
  errno = 0;
  const double read = strtod_l(text.c_str(), nullptr, cLocale);
  end = p;
  if (errno == ERANGE) {
    range = true;
    return false;
  }
  value = read;
  return true;
}

}  // namespace rtl::portable
