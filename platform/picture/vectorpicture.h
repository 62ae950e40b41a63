// A picture as paths: what the writers that draw at any size (SVG, PDF, a smooth PNG) read.
// It knows nothing of how it was made; the view records its plots into one.
#pragma once

#include <string>
#include <vector>

#include "platform/raster/colour.h"

namespace picture {

struct TPointF {
  double x = 0, y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

// Picture coordinates: x to the right and y downward from the picture's top-left corner, one
// unit a pixel; a pixel's square is [x, x + 1) x [y, y + 1).
struct TPath {
  raster::TColor colour;
  int penWidth = 1;
  std::vector<TPointF> points;
  bool filled = false;  // a closed polygon filled with the colour, drawn without a pen
};

// A text of the picture, drawn over its paths. `at` is where the anchor lies: `across` -1, 0
// or 1 puts the text's left end, middle or right end there, `upright` -1, 0 or 1 its top,
// middle or bottom.
struct TText {
  TPointF at;
  std::string text;  // UTF-8
  raster::TColor colour;
  int pixelSize = 12;
  int across = -1, upright = 1;
  bool bold = false;
};

// A named part of the picture ("axes", "curve-2"): its paths and texts are those from its first
// ones up to the next part's first.
struct TLayer {
  std::string name;
  size_t firstPath = 0, firstText = 0;
  friend bool operator==(const TLayer&, const TLayer&) = default;
};

struct TVectorPicture {
  int width = 0, height = 0;
  raster::TColor background{255, 255, 255};
  std::vector<TPath> paths;      // in drawing order, each already cut to the picture
  std::vector<TText> texts;      // over the paths
  std::vector<TLayer> layers{};  // in order; what comes before the first is in none
};

}  // namespace picture
