// The table reader on any bytes: it never crashes, and a table it accepts gives a curve whose
// values are numbers wherever it is read (or is refused as beyond the double range), held by
// its enclosures, and whose length is a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scene/pointtable.h"
#include "scene/spline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  scene::TPointTable table;
  std::string error;
  if (!scene::ParsePointTable(text, "fuzz.csv", table, error)) {
    if (error.rfind("fuzz.csv:", 0) != 0) std::abort();
    return 0;
  }
  if (table.t.size() < scene::kFewestPoints) std::abort();
  const scene::TSplineCurve curve(table);
  if (!curve.Bounded()) return 0;
  const double lo = curve.First(), hi = curve.Last();
  double off = 0;
  const double length = curve.Length(lo - 1, hi + 1, off);
  if (!(length >= 0) || !std::isfinite(length) || !(off >= 0)) std::abort();
  for (int c = 0; c < 3; ++c) {
    calcul::TEnclosure box;
    curve.Enclose(c, lo - 1, hi + 1, box);
    for (int k = -1; k <= 17; ++k) {
      calcul::TJet jet;
      curve.Jet(c, k < 0 ? lo - 1 : k > 16 ? hi + 1 : lo + (hi - lo) * k / 16, jet);
      if (!std::isfinite(jet.d[0]) || !std::isfinite(jet.d[1])) std::abort();
      if (!(jet.d[0] >= box.lo && jet.d[0] <= box.hi)) std::abort();
      if (!(jet.d[1] >= box.slopeLo && jet.d[1] <= box.slopeHi)) std::abort();
    }
  }
  return 0;
}
