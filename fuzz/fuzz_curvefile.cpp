// The curve-file reader on any bytes: it never crashes, and whatever it accepts reads back the
// same from the text it writes for it. And the other way round: any curve the boxes and options
// can hold (any bytes in its texts, the choices' own values) is written so that it reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/curvefile.h"

namespace {

// The input's bytes cut at NUL into the curve's texts, one after the other.
scene::TCurve CurveOf(std::string_view data) {
  scene::TCurve curve;
  const auto next = [&data] {
    const size_t end = data.find('\0');
    std::string piece(data.substr(0, end));
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    return piece;
  };
  curve.title = next();
  curve.note = next();
  if (!data.empty()) curve.translations["note[cs]"] = next();
  for (const scene::TSketchField& f : scene::kSketchFields) {
    if (data.empty()) break;
    std::string value = next();
    const auto choices = scene::Choices(f.name);
    if (!choices.empty()) value = std::string(choices[value.size() % choices.size()]);
    // A list holds its own words only: each byte picks one.
    if (f.kind == scene::TFieldKind::List) {
      std::string words;
      for (const unsigned char c : value) {
        const std::string_view word = f.choices[c % f.choices.size()];
        if (word.empty()) continue;
        words.append(words.empty() ? "" : ",").append(word);
      }
      value = words;
    }
    f.text.Of(curve.sketch) = value;
  }
  return curve;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  scene::TCurve curve;
  std::string error;
  if (scene::ParseCurve(text, "fuzz.curve", curve, error)) {
    scene::TCurve back;
    if (!scene::ParseCurve(scene::CurveText(curve), "again", back, error) || !(back == curve))
      __builtin_trap();
  } else if (error.rfind("fuzz.curve:", 0) != 0) {
    __builtin_trap();  // every message says where
  }
  const scene::TCurve made = CurveOf(text);
  scene::TCurve back;
  if (!scene::ParseCurve(scene::CurveText(made), "made", back, error) || !(back == made))
    __builtin_trap();
  return 0;
}
