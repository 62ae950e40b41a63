#include "platform/rtl/numformat.h"

#include "platform/rtl/portablechars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rtl {

namespace {

// Adds one unit in the last place of a string of decimal digits (and at most one "."),
// growing it by a leading "1" when every digit was 9.
void IncrementDigits(std::string& s) {
  for (size_t k = s.size(); k-- > 0;) {
    if (s[k] == '.') continue;
    if (s[k] != '9') {
      ++s[k];
      return;
    }
    s[k] = '0';
  }
  s.insert(s.begin(), '1');
}

// Keeps the first `keep` characters of the digit string `s` and rounds half away from zero on
// the digits dropped (the expansion past 25 decimals is taken as exact enough for a tie).
std::string RoundDigits(const std::string& s, size_t keep) {
  std::string kept = s.substr(0, keep);
  size_t k = keep;
  if (k < s.size() && s[k] == '.') ++k;
  if (k < s.size() && s[k] >= '5') IncrementDigits(kept);
  return kept;
}

std::string ExponentForm(double value) {
  // 40 significant digits of the expansion are plenty to round two of them.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.40e", std::fabs(value));
  const std::string text(buf);
  const size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = RoundDigits(text.substr(0, e), 3);  // "d.d"
  if (mantissa.size() > 3) {                                 // 9.95.. became 10.0
    mantissa = "1.0";
    ++exponent;
  }
  std::snprintf(buf, sizeof buf, "%c%sE%c%04d", value < 0 ? '-' : ' ', mantissa.c_str(),
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return buf;
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  std::string text;
  if (std::fabs(value) >= 0x1p120) {
    text = ExponentForm(value);
  } else {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 25, std::fabs(value));
    const std::string exact(buf);
    const size_t point = exact.find('.');
    text = RoundDigits(exact, point + (decimals > 0 ? 1 + decimals : 0));
    if (value < 0) text.insert(text.begin(), '-');
  }
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string ShortestText(double value, double within) {
#if !defined(__cpp_lib_to_chars)
  if (!(within > 0) || !std::isfinite(value)) return portable::ShortestGeneral(value);
  for (int digits = 1;; ++digits) {
    const std::string text = portable::GeneralWithDigits(value, digits);
    bool overflow = false;
    const double back = portable::ReadDecimal(text, overflow);
    if (std::fabs(back - value) <= within || digits == 17) return text;
  }
#else
  char text[64];
  const auto written = [&text](std::to_chars_result r) { return std::string(text, r.ptr); };
  if (!(within > 0) || !std::isfinite(value))
    return written(std::to_chars(text, text + sizeof text, value, std::chars_format::general));
  for (int digits = 1;; ++digits) {
    const auto r =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    double back = 0;
    std::from_chars(text, r.ptr, back);
    // 17 digits read back exactly.
    if (std::fabs(back - value) <= within || digits == 17) return written(r);
  }
#endif
}

std::string GeneralText(double value, int precision) {
  char text[64];
#if defined(__cpp_lib_to_chars)
  const std::to_chars_result r =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
  return std::string(text, r.ptr);
#else
  // A library without to_chars for doubles (the page's): printf, whose locale there is C.
  std::snprintf(text, sizeof text, "%.*g", precision, value);
  return text;
#endif
}

}  // namespace rtl
