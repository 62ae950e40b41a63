// A picture of paths as a TikZ picture, for a LaTeX document: its paths, fills and texts in the
// picture's own colours, each colour defined once with a name. It needs nothing but `tikz`.
#pragma once

#include <string>
#include <string_view>

#include "platform/picture/vectorpicture.h"

namespace picture {

// One pixel in centimetres: 96 of them an inch, as on a screen.
inline constexpr double kCmAPixel = 2.54 / 96;
// The longest side TeX can measure, a little under 16384 pt.
inline constexpr double kMostTikzCm = 575;

// `text` (UTF-8) as LaTeX text: its special characters escaped, and the few signs outside
// Latin letters that a plain document has no glyph for written as LaTeX writes them.
std::string LatexText(std::string_view text);

// The `tikzpicture` of `picture`, `scale` times its size at kCmAPixel (its lines and texts
// too); false with the reason in `error` when a side would be longer than kMostTikzCm.
bool TikzText(const TVectorPicture& picture, int scale, std::string& text, std::string& error);

}  // namespace picture
