// The curve file: a sketch as UTF-8 text a person can read, edit and diff.
//
//   spacecurve 1
//   # a comment
//   title = Viviani's curve
//   x = 1+cos(t)
//
// The first line names the format and its version; then one `name = value` line per field, the
// names being the sketch's (the render tool's options without their dashes) and `title` and
// `note`, and their translations as `title[cs]`, `note[cs]` (a language's two or three small
// letters). Blank lines and lines starting with "#" are left out; blanks around a name and a value
// go. A field not given keeps its default. Reading is bounded: a file is at most kMaxCurveBytes.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "scene/sketch.h"

namespace scene {

inline constexpr int kCurveFormat = 1;
inline constexpr std::size_t kMaxCurveBytes = 64 * 1024;

struct TCurve {
  TSketch sketch;
  std::string title, note;  // what the curve is, in a few words and in a sentence
  // Their translations, by name as written ("title[cs]").
  std::map<std::string, std::string> translations;
  friend bool operator==(const TCurve&, const TCurve&) = default;
};

// Reads the text of a curve file; `name` is the file's, for the messages. False with one
// message in `error` ("NAME:LINE: what is wrong", or "NAME: what is wrong" for the file as a
// whole) and `curve` as it was, when anything in it is wrong. `given`, when asked for, receives
// the names the file gives.
bool ParseCurve(std::string_view text, const std::string& name, TCurve& curve, std::string& error,
                std::set<std::string>* given = nullptr);

// Reads the file at `path` (at most kMaxCurveBytes of it) and parses it as ParseCurve does; a
// table of points it names by a relative path is found from the file's folder.
bool ReadCurveFile(const std::string& path, TCurve& curve, std::string& error,
                   std::set<std::string>* given = nullptr);

// The text of a curve file: every field, so that it reads back the same whatever the defaults
// become. Values are written as they are; a blank at either end of one does not survive.
std::string CurveText(const TCurve& curve);
// CurveText where it is no longer than a file may be to be read (kMaxCurveBytes); else false,
// with the message reading would give, so that nothing is written that would not read back.
// With `path`, the file's, a table of points in its folder or below is named relative to it.
bool CurveFileText(const TCurve& curve, std::string& text, std::string& error,
                   const std::string& path = {});

// The title or note (`what`) in `language` ("cs"), when the curve has it so; else as written.
std::string Translated(const TCurve& curve, const std::string& what, const std::string& language);

}  // namespace scene
