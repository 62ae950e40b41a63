// The curve-file reader on any bytes: it never crashes, and whatever it accepts reads back the
// same from the text it writes for it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/curvefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  scene::TCurve curve;
  std::string error;
  if (!scene::ParseCurve(text, "fuzz.curve", curve, error)) {
    if (error.rfind("fuzz.curve:", 0) != 0) __builtin_trap();  // every message says where
    return 0;
  }
  scene::TCurve back;
  if (!scene::ParseCurve(scene::CurveText(curve), "again", back, error) || !(back == curve))
    __builtin_trap();
  return 0;
}
