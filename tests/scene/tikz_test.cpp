// Pictures as TikZ: the default picture's paths are all there, in order and in their colours,
// each colour defined once; the size is the picture's at 96 pixels an inch (times the scale);
// texts are LaTeX text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "platform/picture/tikz.h"
#include "scene/plotrun.h"

namespace {

picture::TVectorPicture PictureOf(const scene::TSketch& sketch) {
  scene::TPlotRequest request;
  request.sketch = sketch;
  calcul::TCalcul calc;
  scene::TPlotOutcome outcome;
  scene::RunPlot(request, calc, outcome);
  return outcome.recording.Picture(outcome.view.Bitmap.Width(), outcome.view.Bitmap.Height());
}

std::string Tikz(const picture::TVectorPicture& picture, int scale = 1) {
  std::string text, error;
  EXPECT_TRUE(picture::TikzText(picture, scale, text, error)) << error;
  return text;
}

// A point as the TikZ text writes it.
std::string At(const picture::TPointF& p) {
  const auto number = [](double v) {
    std::string s = std::to_string(std::round(v * 100) / 100);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "(" + number(p.x) + "," + number(p.y) + ")";
}

TEST(TikzTest, TheDefaultPictureHoldsEveryPathInOrderInItsColoursEachDefinedOnce) {
  const picture::TVectorPicture picture = PictureOf({});
  ASSERT_GT(picture.paths.size(), 3u);  // the axes, the shadow, the arc, the guides, the curve
  const std::string tikz = Tikz(picture);
  ASSERT_EQ(tikz.find("\\begin{tikzpicture}"), tikz.find('\n') + 1) << tikz.substr(0, 200);
  EXPECT_EQ(tikz.substr(tikz.size() - 18), "\\end{tikzpicture}\n");
  // Each path's colour by name and every one of its points, in drawing order.
  size_t at = 0;
  std::set<std::string> used;
  for (const picture::TPath& path : picture.paths) {
    char name[16];
    std::snprintf(name, sizeof name, "sc%02X%02X%02X", path.colour.red, path.colour.green,
                  path.colour.blue);
    used.insert(name);
    const std::string start =
        std::string(path.filled ? "\\fill[" : "\\draw[") + name + (path.filled ? "] " : ",");
    at = tikz.find(start, at);
    ASSERT_NE(at, std::string::npos) << start;
    for (const picture::TPointF& p : path.points) {
      at = tikz.find(At(p), at);
      ASSERT_NE(at, std::string::npos) << At(p);
    }
  }
  // Every colour used is defined, once, before the paths, and none is defined unused.
  const std::regex definition(R"(\\definecolor\{(sc[0-9A-F]{6})\}\{RGB\}\{\d+,\d+,\d+\})");
  std::multiset<std::string> defined;
  for (auto m = std::sregex_iterator(tikz.begin(), tikz.end(), definition);
       m != std::sregex_iterator(); ++m) {
    defined.insert((*m)[1]);
    EXPECT_LT(static_cast<size_t>(m->position()), tikz.find("\\draw"));
  }
  used.insert("scFFFFFF");  // the background
  EXPECT_EQ(std::set<std::string>(defined.begin(), defined.end()), used);
  EXPECT_EQ(defined.size(), used.size());
  EXPECT_NE(tikz.find("\\definecolor{scFF0000}{RGB}{255,0,0}"), std::string::npos);
}

TEST(TikzTest, ThePictureIsItsSizeInCentimetresAtNinetySixPixelsAnInchTimesTheScale) {
  picture::TVectorPicture picture;
  picture.width = 960;
  picture.height = 480;
  picture.paths.push_back({{0, 0, 255}, 2, {{0, 0}, {960, 480}}, false});
  struct TCase {
    int scale;
    const char* unit;  // a pixel in centimetres
    const char* size;
    const char* line;  // the pen of two pixels
  };
  for (const TCase& c : {TCase{1, "x=0.026458cm,y=-0.026458cm", "25.4 x 12.7 cm", "1.5pt"},
                         TCase{3, "x=0.079375cm,y=-0.079375cm", "76.2 x 38.1 cm", "4.5pt"}}) {
    SCOPED_TRACE(c.scale);
    const std::string tikz = Tikz(picture, c.scale);
    EXPECT_NE(tikz.find(c.unit), std::string::npos) << tikz;
    EXPECT_NE(tikz.find(c.size), std::string::npos) << tikz;
    EXPECT_NE(tikz.find(std::string("line width=") + c.line), std::string::npos) << tikz;
    EXPECT_NE(tikz.find("\\useasboundingbox (0,0) rectangle (960,480);"), std::string::npos);
  }
  // Past what TeX can measure, nothing.
  picture.width = 8000;
  std::string text, error;
  EXPECT_FALSE(picture::TikzText(picture, 8, text, error));
  EXPECT_EQ(error, "a TikZ picture is at most 575 cm on a side");
}

TEST(TikzTest, TextsAreLatexTextWithTheirSpecialCharactersEscaped) {
  const struct {
    const char* text;
    const char* latex;
  } cases[] = {
      {"x", "x"},
      {"a_b", "a\\_b"},
      {"50% & #1", "50\\% \\& \\#1"},
      {"$x$", "\\$x\\$"},
      {"{t}", "\\{t\\}"},
      {"C:\\path", "C:\\textbackslash{}path"},
      {"~^", "\\textasciitilde{}\\textasciicircum{}"},
      {"a<b>c|d", "a\\textless{}b\\textgreater{}c\\textbar{}d"},
      {"\u22121.5", "\\ensuremath{-}1.5"},
      {"90\u00B0", "90\\ensuremath{^\\circ}"},
      {"blízko", "blízko"},  // letters of a language stay as they are: LaTeX reads UTF-8
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(picture::LatexText(c.text), c.latex) << c.text;
}

TEST(TikzTest, TheAxesNamesAndNumbersAreNodesAtTheirPlaces) {
  scene::TSketch sketch;
  sketch.labels = "on";
  const picture::TVectorPicture picture = PictureOf(sketch);
  ASSERT_FALSE(picture.texts.empty());
  const std::string tikz = Tikz(picture);
  size_t nodes = 0;
  for (size_t at = tikz.find("\\node["); at != std::string::npos; at = tikz.find("\\node[", at + 1))
    ++nodes;
  EXPECT_EQ(nodes, picture.texts.size());
  for (const picture::TText& t : picture.texts)
    EXPECT_NE(tikz.find("] at " + At(t.at) + " {" + picture::LatexText(t.text) + "};"),
              std::string::npos)
        << t.text;
}

TEST(TikzTest, ATextsAnchorIsWhereItIsDrawnFrom) {
  const struct {
    int across, upright;
    const char* anchor;
  } cases[] = {
      {-1, -1, "north west"}, {0, -1, "north"}, {1, -1, "north east"},
      {-1, 0, "west"},        {0, 0, "center"}, {1, 0, "east"},
      {-1, 1, "south west"},  {0, 1, "south"},  {1, 1, "south east"},
  };
  for (const auto& c : cases) {
    picture::TVectorPicture picture;
    picture.width = picture.height = 100;
    // Sixteen pixels are twelve of TeX's points.
    picture.texts.push_back({{10, 20}, "x", {200, 0, 0}, 16, c.across, c.upright, true});
    const std::string tikz = Tikz(picture);
    EXPECT_NE(tikz.find(std::string("\\node[anchor=") + c.anchor +
                        ",inner sep=0pt,outer sep=0pt,"
                        "text=scC80000,text height=8.4pt,text depth=2.4pt,"
                        "font=\\fontsize{12pt}{14.4pt}\\selectfont\\bfseries] at (10,20) {x};"),
              std::string::npos)
        << tikz;
  }
}

}  // namespace
