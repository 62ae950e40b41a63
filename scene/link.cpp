/*
 * Turns a sketch into the text after an address's "#" and back. Writing walks the sketch's fields
 * and keeps the values that differ from a default sketch. Reading splits the text into pairs,
 * decodes them, tries each one alone and then parses them together as the text of a curve file.
 * Messages gather over the pairs, and the caller's curve is assigned only once that last parse
 * succeeds.
 */
#include "scene/link.h"

#include <set>

#include "platform/rtl/numconv.h"
#include "scene/sketch.h"

namespace scene {

namespace {

bool Plain(unsigned char c) {
  // What an address's fragment keeps as it is and no reader takes for a separator.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '*':
    case '(':
    case ')':
    case '/':
    case ',':
    case '!':
    case ':':
    case '^':
      return true;
    default:
      return false;
  }
}

// Works byte by byte, so a letter of several UTF-8 bytes becomes several escapes. A plus sign
// (0x2B) must go out as %2B, because Decoded reads a bare one as a space.
std::string Encoded(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Unsigned, since a negative char would shift to a negative index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (Plain(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On false, `out` holds what was decoded before the bad escape.
bool Decoded(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i] == '+' ? ' ' : text[i];
      continue;
    }
    // Both digits must be there: "%4" has size 2, and 0 + 2 >= 2 refuses it.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

}  // namespace

std::string LinkFragment(const TSketch& sketch) {
  const TSketch defaults;
  std::string out;
  for (const TSketchField& field : kSketchFields) {
    const std::string& value = field.text.Of(sketch);
    if (value == field.text.Of(defaults)) continue;
    if (!out.empty()) out += '&';
    out.append(field.name).append("=").append(Encoded(value));
  }
  return out;
}

bool ReadLinkFragment(std::string_view fragment, TCurve& curve, std::vector<std::string>& errors) {
  errors.clear();
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  TCurve read;
  std::string text = "spacecurve 1\n";
  std::set<std::string> seen;
  size_t start = 0;
  // After a trailing "&" start equals the size, where substr still gives an empty pair.
  while (start <= fragment.size() && !fragment.empty()) {
    size_t end = fragment.find('&', start);
    if (end == std::string_view::npos) end = fragment.size();
    const std::string_view pair = fragment.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) {
      if (end == fragment.size()) break;
      continue;
    }
    // The first "=" splits, before decoding, so a value may hold "=" bare or escaped.
    const size_t eq = pair.find('=');
    std::string name, value;
    if (eq == std::string_view::npos || !Decoded(pair.substr(0, eq), name) ||
        !Decoded(pair.substr(eq + 1), value)) {
      errors.push_back(std::string(pair) + ": not name=value");
      continue;
    }
    if (!FindSketchField(name)) {
      errors.push_back(name + ": no such field");
      continue;
    }
    // A name counts as seen even if its value is refused below.
    if (!seen.insert(name).second) {
      errors.push_back(name + ": given twice");
      continue;
    }
    // A decoded line break would otherwise start another line, and so another field, in `text`.
    if (value.find_first_of("\r\n") != std::string::npos) {
      errors.push_back(name + ": a value is one line");
      continue;
    }
    // An angle box takes any text and reads a word as its minimum; a link says what it means.
    if (FindSketchField(name)->kind == TFieldKind::Angle && !rtl::ParseWhole(value)) {
      errors.push_back(name + ": not a whole number of degrees");
      continue;
    }
    // Each pair alone first, so that every one that does not read is told.
    TCurve one;
    std::string why;
    const std::string line = name + " = " + value + "\n";
    if (!ParseCurve("spacecurve 1\n" + line, name, one, why)) {
      errors.push_back(why);
      continue;
    }
    text += line;
    if (end == fragment.size()) break;
  }
  if (!errors.empty()) return false;
  std::string why;
  if (!ParseCurve(text, "link", read, why)) {
    errors.push_back(why);
    return false;
  }
  curve = read;
  return true;
}

}  // namespace scene
