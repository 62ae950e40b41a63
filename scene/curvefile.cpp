/*
 * Turns a TCurve into curve file text and back. Reading runs from ReadCurveFile, which loads a
 * bounded number of bytes, through ParseCurve to a TParser made for that one text; the parser
 * fills a TCurve of its own and hands it over only once every line has passed. Writing runs from
 * CurveFileText through CurveText, which sends each value through ValueText. The two directions
 * mirror each other: Unquote undoes Escaped, both hold to kMaxCurveBytes, and the paths of point
 * tables are changed after parsing and before writing, so the parser itself sees them as written.
 */
#include "scene/curvefile.h"

#include "platform/files/fileread.h"
#include "scene/points.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace scene {

namespace {

constexpr std::string_view kMagic = "spacecurve";
constexpr std::string_view kBlanks = " \t";

// One limit for reading and writing, told alike.
std::string TooLarge() {
  return "too large for a curve file (more than " + std::to_string(kMaxCurveBytes / 1024) + " kB)";
}

// `name` in double quotes. (Built by appending: g++ 12 warns falsely of a "..." + string.)
std::string Quoted(std::string_view name) {
  std::string out(1, '"');
  out.append(name).push_back('"');
  return out;
}

// Each table of points the sketch names.
template <class F>
void ForEachPoints(TSketch& sketch, const F& f) {
  // f gets each path by reference, so it can rewrite it in place.
  f(sketch.points);
  for (TCurveFields& c : sketch.curves) f(c.points);
}

// The result is a view into `s` and lives no longer than its text. For "  a b " the first kept
// index is 2 and the last 4, so 3 characters remain; a text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// "title[cs]", "note[de]": a translation's name.
bool IsTranslation(std::string_view name) {
  for (std::string_view what : {"title[", "note["}) {
    // The prefix is compared first, so `name` is not empty by the time back() is called.
    if (name.substr(0, what.size()) != what || name.back() != ']') continue;
    // For "title[cs]" this is 9 - 6 - 1 = 2 characters from index 6: "cs".
    const std::string_view language = name.substr(what.size(), name.size() - what.size() - 1);
    if (language.size() < 2 || language.size() > 3) return false;
    for (char c : language)
      if (c < 'a' || c > 'z') return false;
    return true;
  }
  return false;
}

// The length of the UTF-8 character at the start of `s`; 0 when the bytes are none.
size_t Utf8Char(std::string_view s) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  // Needs at least one byte in `s`; the callers' loops stop before the end of their text.
  const unsigned char lead = byte(0);
  // The lead byte gives the length. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could
  // only start overlong forms, and from 0xF5 on the code point would be too large, so these give
  // 0.
  size_t n = lead < 0x80                   ? 1
             : lead >= 0xC2 && lead < 0xE0 ? 2
             : lead >= 0xE0 && lead < 0xF0 ? 3
             : lead >= 0xF0 && lead < 0xF5 ? 4
                                           : 0;
  if (n == 0 || n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if (n == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) return 0;
  // F0 8F would encode something below U+10000, which fits in three bytes; F4 90 would start at
  // U+110000.
  if (n == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
  return n;
}

// A value whose text cannot stand on its line as it is (a line break, another control
// character, a blank at an end, bytes that are not UTF-8, a double quote first) is written in
// double quotes with C's escapes, so that whatever a box holds comes back the same.
bool Plain(std::string_view value) {
  // An empty value is written as nothing after the "=" and reads back empty. Returning here also
  // keeps front() and back() below valid.
  if (value.empty()) return true;
  if (value.front() == '"' || kBlanks.find(value.front()) != std::string_view::npos ||
      kBlanks.find(value.back()) != std::string_view::npos)
    return false;
  for (size_t k = 0; k < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[k]);
    const size_t n = Utf8Char(value.substr(k));
    // A tab inside a value counts as a control character here, so it is written as \t, though the
    // parser would accept it raw.
    if (c < 0x20 || c == 0x7F || n == 0) return false;
    k += n;
  }
  return true;
}

std::string Escaped(std::string_view value) {
  std::string out(1, '"');
  for (size_t k = 0; k < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[k]);
    const size_t n = Utf8Char(value.substr(k));
    if (c == '\\' || c == '"') {
      out.append(1, '\\').push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (c < 0x20 || c == 0x7F || n == 0) {
      // Room for the backslash, the x, two digits and the closing zero. Only one byte is consumed
      // for a broken sequence, so the bytes after it are judged afresh.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out.append(hex);
    } else {
      // A valid character is copied whole and skipped by its own length, past the single step at
      // the loop's end.
      out.append(value.substr(k, n));
      k += n;
      continue;
    }
    ++k;
  }
  out.push_back('"');
  return out;
}

std::string ValueText(std::string_view value) {
  return Plain(value) ? std::string(value) : Escaped(value);
}

int HexDigit(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                : -1;
}

// The value of a quoted text; false when it is not one (then it is read as it stands, as files
// written before quoting were).
bool Unquote(std::string_view text, std::string& value) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  // On a later failure `value` may hold part of the text, so a caller must set it again, as Parse
  // does.
  value.clear();
  for (size_t k = 1; k + 1 < text.size(); ++k) {
    const char c = text[k];
    // A bare quote inside means the outer ones are not a pair: "a" and "b" on one line is kept
    // literally, quotes included.
    if (c == '"') return false;
    if (c != '\\') {
      value.push_back(c);
      continue;
    }
    // The escaped character must lie before the closing quote. In "a\" (4 characters) the
    // backslash is at 2, and 2 + 2 reaches the size, so the last quote would be the escaped one.
    if (k + 2 >= text.size()) return false;
    switch (text[++k]) {
      case '\\':
      case '"':
        value.push_back(text[k]);
        break;
      case 'n':
        value.push_back('\n');
        break;
      case 'r':
        value.push_back('\r');
        break;
      case 't':
        value.push_back('\t');
        break;
      case 'x': {
        // k is now at the x; both digits must come before the closing quote.
        if (k + 3 >= text.size()) return false;
        const int high = HexDigit(text[k + 1]), low = HexDigit(text[k + 2]);
        if (high < 0 || low < 0) return false;
        // \x41 gives 4 * 16 + 1 = 65, the letter A.
        value.push_back(static_cast<char>(high * 16 + low));
        k += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

class TParser {
 public:
  // Keeps references to its arguments, so it must not outlive them; `given` may be null.
  TParser(const std::string& name, TCurve& curve, std::string& error, std::set<std::string>* given)
      : name_(name), curve_(curve), error_(error), given_(given) {}

  bool Parse(std::string_view text) {
    TCurve read;
    std::set<std::string> names;
    // One flag for each sketch field, then one for the title and one for the note.
    bool seen[kSketchFields.size() + 2] = {};
    // The test on line_ lets an empty text through once, so that it fails on its first line
    // instead of passing as a curve of defaults.
    for (size_t start = 0; start < text.size() || line_ == 0;) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      // Accepts lines ended by CR LF; without this the CR would be refused as a control character.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      start = end + 1;
      ++line_;
      if (!Readable(line)) return false;
      if (line_ == 1) {
        if (!FirstLine(line)) return false;
        continue;
      }
      line = Trim(line);
      if (line.empty() || line.front() == '#') continue;
      // The first "=" divides the line, so a value may itself contain more of them.
      const size_t eq = line.find('=');
      if (eq == std::string_view::npos) return Fail("a line without \"=\"");
      const std::string_view name = Trim(line.substr(0, eq));
      std::string value;
      if (!Unquote(Trim(line.substr(eq + 1)), value)) value = Trim(line.substr(eq + 1));
      std::string* field = nullptr;
      size_t index = 0;
      if (const TSketchField* f = FindSketchField(name)) {
        field = &f->text.Of(read.sketch);
        // The field's place in kSketchFields is its index in `seen`; this relies on `f` pointing
        // into that table.
        index = static_cast<size_t>(f - kSketchFields.data());
        if (const auto choices = Choices(name);
            !choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end())
          return Fail(Quoted(name) + " is " + ChoicesText(choices) + ", not " + Quoted(value));
        if (const std::string word = f->kind == TFieldKind::List ? WordNotListed(*f, value) : "";
            !word.empty())
          return Fail(Quoted(name) + " lists no " + Quoted(word));
      } else if (name == "title") {
        field = &read.title;
        index = kSketchFields.size();
      } else if (name == "note") {
        field = &read.note;
        index = kSketchFields.size() + 1;
      } else if (IsTranslation(name)) {
        // Translations have no flag in `seen`; the map itself shows a repeated name.
        if (read.translations.count(std::string(name)))
          return Fail(Quoted(name) + " is given twice");
        read.translations[std::string(name)] = value;
        names.emplace(name);
        continue;
      } else {
        return Fail("unknown name " + Quoted(name));
      }
      if (seen[index]) return Fail(Quoted(name) + " is given twice");
      seen[index] = true;
      names.emplace(name);
      *field = value;
    }
    // Nothing can fail from here on, so the caller's curve and names change only on success.
    curve_ = std::move(read);
    if (given_) *given_ = std::move(names);
    return true;
  }

 private:
  bool FirstLine(std::string_view line) {
    // The min keeps substr from throwing on a line shorter than the magic word.
    const std::string_view version = Trim(line.substr(std::min(line.size(), kMagic.size())));
    const bool separated =
        line.size() > kMagic.size() && kBlanks.find(line[kMagic.size()]) != std::string_view::npos;
    // At most nine digits, so stoi below cannot overflow an int: 999999999 still fits.
    if (line.substr(0, kMagic.size()) != kMagic || !separated || version.empty() ||
        version.find_first_not_of("0123456789") != std::string_view::npos || version.size() > 9)
      return Fail("not a curve file: the first line is not \"spacecurve 1\"");
    if (std::stoi(std::string(version)) > kCurveFormat)
      return Fail("written by a newer spacecurve (format " + std::string(version) +
                  "; this one reads format 1)");
    if (std::stoi(std::string(version)) < kCurveFormat)
      return Fail("not a curve file: the first line is not \"spacecurve 1\"");
    return true;
  }

  // UTF-8 and no control characters but tabs.
  bool Readable(std::string_view line) {
    for (size_t k = 0; k < line.size();) {
      const unsigned char c = static_cast<unsigned char>(line[k]);
      // Bytes from 0x80 up pass this test and are left to Utf8Char.
      if ((c < 0x20 && c != '\t') || c == 0x7F)
        return Fail(line_ == 1 ? "not a curve file: it holds control characters"
                               : "a control character (byte " + std::to_string(c) + ")");
      const size_t n = Utf8Char(line.substr(k));
      if (n == 0)
        return Fail(line_ == 1 ? "not a curve file: it is not UTF-8 text"
                               : "bytes that are not UTF-8");
      k += n;
    }
    return true;
  }

  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const std::string& what) {
    error_ = name_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  const std::string& name_;
  TCurve& curve_;
  std::string& error_;
  std::set<std::string>* given_;
  // Counted from 1 once reading starts, and raised before a line is checked, so messages name the
  // line at fault.
  int line_ = 0;
};

}  // namespace

bool ParseCurve(std::string_view text, const std::string& name, TCurve& curve, std::string& error,
                std::set<std::string>* given) {
  return TParser(name, curve, error, given).Parse(text);
}

bool ReadCurveFile(const std::string& path, TCurve& curve, std::string& error,
                   std::set<std::string>* given) {
  const auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return false;
  };
  std::string why;
  const int fd = picture::OpenRegularFile(path, "a curve file", why);
  if (fd < 0) return fail(why);
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close, which may change errno.
      const int why = errno;
      ::close(fd);
      return fail(std::strerror(why));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Checked after each block, so the text never grows more than one buffer past the limit; a
    // file of exactly kMaxCurveBytes is accepted.
    if (text.size() > kMaxCurveBytes) {
      ::close(fd);
      return fail(TooLarge());
    }
  }
  ::close(fd);
  // `error` already holds the path and the line here, so `fail` is not used.
  if (!ParseCurve(text, path, curve, error, given)) return false;
  ForEachPoints(curve.sketch, [&path](std::string& p) { p = PointsPathFrom(p, path); });
  return true;
}

std::string CurveText(const TCurve& curve) {
  std::string out = std::string(kMagic) + " " + std::to_string(kCurveFormat) + "\n";
  if (!curve.title.empty()) out += "title = " + ValueText(curve.title) + "\n";
  if (!curve.note.empty()) out += "note = " + ValueText(curve.note) + "\n";
  // The map is sorted by name, so the same curve gives the same text each time.
  for (const auto& [name, text] : curve.translations) out += name + " = " + ValueText(text) + "\n";
  for (const TSketchField& f : kSketchFields) {
    // A further curve's fields only when set: a file of one curve is as it always was.
    if (f.name.find('.') != std::string::npos && f.text.Of(curve.sketch).empty()) continue;
    out.append(f.name).append(" = ").append(ValueText(f.text.Of(curve.sketch))).append("\n");
  }
  return out;
}

bool CurveFileText(const TCurve& curve, std::string& text, std::string& error,
                   const std::string& path) {
  // Paths are rewritten in a copy; the caller's curve keeps its own.
  TCurve written = curve;
  if (!path.empty())
    ForEachPoints(written.sketch, [&path](std::string& p) { p = PointsPathFor(p, path); });
  // `text` is filled even when the size check then fails, so the result must be looked at before
  // it is used.
  text = CurveText(written);
  if (text.size() <= kMaxCurveBytes) return true;
  error = TooLarge();
  return false;
}

std::string Translated(const TCurve& curve, const std::string& what, const std::string& language) {
  const auto it = curve.translations.find(what + "[" + language + "]");
  if (it != curve.translations.end()) return it->second;
  // Any `what` other than "title" falls back to the note.
  return what == "title" ? curve.title : curve.note;
}

}  // namespace scene
