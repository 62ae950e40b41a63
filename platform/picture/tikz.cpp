#include "platform/picture/tikz.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

namespace picture {

namespace {

// A number with at most `decimals` places and no trailing zeros, whatever the locale says of a
// decimal point (the windows run in the user's locale, and TeX reads only ".").
std::string Number(double value, int decimals = 2) {
  char text[64];
  auto [end, failed] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string s(text, failed == std::errc{} ? end : text);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// The colours in the order they first appear, each named by its red, green and blue in hex.
class TColours {
 public:
  const std::string& Name(raster::TColor c) {
    const auto found = std::find_if(colours_.begin(), colours_.end(),
                                    [c](const auto& named) { return named.first == c; });
    if (found != colours_.end()) return found->second;
    char name[16];
    std::snprintf(name, sizeof name, "sc%02X%02X%02X", c.red, c.green, c.blue);
    return colours_.emplace_back(c, name).second;
  }
  std::string Definitions() const {
    std::string text;
    for (const auto& [c, name] : colours_)
      text += "\\definecolor{" + name + "}{RGB}{" + std::to_string(c.red) + "," +
              std::to_string(c.green) + "," + std::to_string(c.blue) + "}\n";
    return text;
  }

 private:
  std::vector<std::pair<raster::TColor, std::string>> colours_;
};

// Where a text's anchor lies on it, in TikZ's words.
std::string Anchor(const TText& text) {
  const char* upright = text.upright < 0 ? "north" : text.upright > 0 ? "south" : "";
  const char* across = text.across < 0 ? "west" : text.across > 0 ? "east" : "";
  if (!*upright && !*across) return "center";
  if (!*upright) return across;
  if (!*across) return upright;
  return std::string(upright) + " " + across;
}

// The points of a path, a few to a line: TeX reads long lines, a person does not.
std::string Points(const std::vector<TPointF>& points) {
  std::string text;
  for (size_t k = 0; k < points.size(); ++k) {
    if (k > 0) text.append(k % 6 == 0 ? "\n  -- " : " -- ");
    text.append("(").append(Number(points[k].x)).append(",").append(Number(points[k].y));
    text.push_back(')');
  }
  return text;
}

}  // namespace

std::string LatexText(std::string_view text) {
  // The signs a document of plain LaTeX has no glyph for, or reads as commands.
  static const std::pair<std::string_view, std::string_view> kSigns[] = {
      {"\\", "\\textbackslash{}"},
      {"{", "\\{"},
      {"}", "\\}"},
      {"#", "\\#"},
      {"$", "\\$"},
      {"%", "\\%"},
      {"&", "\\&"},
      {"_", "\\_"},
      {"~", "\\textasciitilde{}"},
      {"^", "\\textasciicircum{}"},
      {"<", "\\textless{}"},
      {">", "\\textgreater{}"},
      {"|", "\\textbar{}"},
      {"\u2212", "\\ensuremath{-}"},
      {"\u00B0", "\\ensuremath{^\\circ}"},
      {"\u00D7", "\\ensuremath{\\times}"},
      {"\u00B7", "\\ensuremath{\\cdot}"},
      {"\u03C0", "\\ensuremath{\\pi}"},
      {"\u03BA", "\\ensuremath{\\kappa}"},
      {"\u03C4", "\\ensuremath{\\tau}"},
  };
  std::string out;
  while (!text.empty()) {
    const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns), [text](const auto& s) {
      return text.substr(0, s.first.size()) == s.first;
    });
    if (sign != std::end(kSigns)) {
      out += sign->second;
      text.remove_prefix(sign->first.size());
    } else {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

bool TikzText(const TVectorPicture& picture, int scale, std::string& text, std::string& error) {
  const double unit = kCmAPixel * scale;    // centimetres a pixel
  const double points = 72.0 / 96 * scale;  // TeX's points a pixel
  if (std::max(picture.width, picture.height) * unit > kMostTikzCm) {
    error = "a TikZ picture is at most " + Number(kMostTikzCm, 0) + " cm on a side";
    return false;
  }
  TColours colours;
  const std::string size = Number(picture.width) + "," + Number(picture.height);
  // The body first, so that the colours are known when they are defined above it.
  std::string body;
  body += "\\fill[" + colours.Name(picture.background) + "] (0,0) rectangle (" + size + ");\n";
  body += "\\begin{scope}\n\\clip (0,0) rectangle (" + size + ");\n";
  for (const TPath& path : picture.paths) {
    if (path.points.size() < (path.filled ? 3u : 2u)) continue;  // nothing a painter shows
    const std::string& colour = colours.Name(path.colour);
    if (path.filled)
      body += "\\fill[" + colour + "] " + Points(path.points) + " -- cycle;\n";
    else
      body += "\\draw[" + colour + ",line width=" + Number(path.penWidth * points, 3) + "pt] " +
              Points(path.points) + ";\n";
  }
  body += "\\end{scope}\n";
  for (const TText& t : picture.texts) {
    const double pt = t.pixelSize * points;
    body += "\\node[anchor=" + Anchor(t) +
            ",inner sep=0pt,outer sep=0pt,text=" + colours.Name(t.colour) +
            ",text height=" + Number(0.7 * pt, 2) + "pt,text depth=" + Number(0.2 * pt, 2) +
            "pt,font=\\fontsize{" + Number(pt, 2) + "pt}{" + Number(1.2 * pt, 2) +
            "pt}\\selectfont" + (t.bold ? "\\bfseries" : "") + "] at (" + Number(t.at.x) + "," +
            Number(t.at.y) + ") {" + LatexText(t.text) + "};\n";
  }
  // Picture coordinates as they are: a pixel a unit, y downward.
  text = "% spacecurve: " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
         " pixels, " + Number(picture.width * unit, 2) + " x " + Number(picture.height * unit, 2) +
         " cm\n";
  text += "\\begin{tikzpicture}[x=" + Number(unit, 6) + "cm,y=-" + Number(unit, 6) +
          "cm,line cap=butt,line join=miter]\n";
  text += colours.Definitions();
  text += "\\useasboundingbox (0,0) rectangle (" + size + ");\n";
  text += body;
  text += "\\end{tikzpicture}\n";
  return true;
}

}  // namespace picture
