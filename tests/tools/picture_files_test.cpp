// The render tool's SVG, PDF and smooth PNG pictures against its exact PNG of the same options:
// rasterised by other programs (rsvg-convert, pdftoppm), every inked pixel of either picture
// lies within a pixel of ink of the other, and every segment's colour shows at its middle.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TScene {
  const char* name;
  std::vector<std::string> options;
  bool fails;
};

const TScene kScenes[] = {
    {"default", {}, false},
    {"failing", {"--z", "LN(t)"}, true},
    {"turned", {"--alpha", "125", "--beta", "70", "--z", "t/3", "--t2", "20"}, false},
};

// A command line from words, each quoted for the shell; its exit status.
int Shell(const std::vector<std::string>& words) {
  std::string command;
  for (const std::string& w : words) {
    command.append(" '");
    command.append(w);
    command.append("'");
  }
  command.append(" 2>/dev/null");
  return std::system(command.c_str());
}

class PictureFilesTest : public ::testing::Test {
 protected:
  std::string Render(const TScene& scene, const std::string& file,
                     const std::vector<std::string>& more = {}) {
    std::vector<std::string> words{SPACECURVE_RENDER};
    words.insert(words.end(), scene.options.begin(), scene.options.end());
    words.insert(words.end(), more.begin(), more.end());
    const std::string path = (dir.path() + "/" + QString::fromStdString(file)).toStdString();
    words.push_back("-o");
    words.push_back(path);
    const int status = Shell(words);
    EXPECT_EQ(WEXITSTATUS(status), scene.fails ? 1 : 0) << file;
    return path;
  }
  static QImage Load(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB888);
  }
  // Ink: some colour on the white background. Strong ink: at least half of a pen's colour, so
  // that the faint fringe a smooth line leaves beside it does not count.
  static bool Ink(const QImage& image, int x, int y, int least = 3 * 20) {
    const QColor c = image.pixelColor(x, y);
    return 3 * 255 - (c.red() + c.green() + c.blue()) >= least;
  }
  static bool StrongInk(const QImage& image, int x, int y) { return Ink(image, x, y, 255); }
  // Every strongly inked pixel of `a` has ink of `b` within a pixel; returns how many do not.
  static int Strays(const QImage& a, const QImage& b) {
    int strays = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        if (!StrongInk(a, x, y)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int u = x + dx, v = y + dy;
            near = u >= 0 && v >= 0 && u < b.width() && v < b.height() && Ink(b, u, v);
          }
        strays += !near;
      }
    return strays;
  }
  // The exact picture's colours, each found within a pixel in `drawn`, near where it is
  // inked: how many of every third inked pixel of the exact picture have their colour nowhere
  // around them, and how many were looked at.
  static std::pair<int, int> LostColours(const QImage& exact, const QImage& drawn) {
    int lost = 0, looked = 0;
    for (int y = 1; y + 1 < exact.height(); y += 3)
      for (int x = 1; x + 1 < exact.width(); x += 3) {
        if (!Ink(exact, x, y)) continue;
        ++looked;
        const QColor want = exact.pixelColor(x, y);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const QColor c = drawn.pixelColor(x + dx, y + dy);
            // Smoothed edges blend with white: the hue must be there, nearly at full strength.
            found = std::abs(c.red() - want.red()) < 90 &&
                    std::abs(c.green() - want.green()) < 90 &&
                    std::abs(c.blue() - want.blue()) < 90;
          }
        lost += !found;
      }
    return {lost, looked};
  }
  void ExpectSamePlot(const QImage& exact, const QImage& drawn, const std::string& what) {
    ASSERT_EQ(drawn.size(), exact.size()) << what;
    EXPECT_EQ(Strays(exact, drawn), 0) << what << ": exact ink without drawn ink near";
    EXPECT_EQ(Strays(drawn, exact), 0) << what << ": drawn ink without exact ink near";
    // Where lines of two colours cross, a smooth picture may blend them: a few, no more.
    const auto [lost, looked] = LostColours(exact, drawn);
    EXPECT_GT(looked, 100) << what;
    EXPECT_LE(lost, looked / 50) << what << ": colours not found";
  }
  QTemporaryDir dir;
};

TEST_F(PictureFilesTest, SvgShowsTheExactPlot) {
  for (const TScene& scene : kScenes) {
    const QImage exact = Load(Render(scene, std::string(scene.name) + ".png"));
    const std::string svg = Render(scene, std::string(scene.name) + ".svg");
    const std::string png = svg + ".png";
    ASSERT_EQ(Shell({"rsvg-convert", "-w", "600", "-h", "600", "-b", "white", "-o", png, svg}), 0);
    ExpectSamePlot(exact, Load(png), std::string("svg ") + scene.name);
  }
}

TEST_F(PictureFilesTest, SvgKeepsAPolylineAsOnePath) {
  const std::string svg = Render(kScenes[0], "paths.svg");
  QFile file(QString::fromStdString(svg));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The floor curve, the arc and the curve are one element each; with the axes, the radius and
  // the vertical line, a few elements in all, not one for each of the 161 segments.
  const int elements = text.count("<polyline") + text.count("<path") + text.count("<line");
  EXPECT_GE(elements, 8);
  EXPECT_LE(elements, 20);
}

// Each part of the scene in a group named by it, in drawing order, with the texts over every
// path in groups of their own; the picture is the exact one still.
TEST_F(PictureFilesTest, SvgNamesThePartsOfTheScene) {
  const TScene parts{"parts",
                     {"--derived", "evolute,tangent-indicatrix", "--labels", "--frame", "--sphere",
                      "--family", "r", "--x", "(2.8+r/5)*cos(t)", "--x.2", "cos(t)", "--y.2",
                      "sin(t)", "--z.2", "t/2", "--derived.2", "involute"},
                     false};
  const QImage exact = Load(Render(parts, "parts.png"));
  const std::string svg = Render(parts, "parts.svg");
  QFile file(QString::fromStdString(svg));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QStringList want = {"family",      "axes",        "floor",
                            "arc",         "curve",       "curve-2",
                            "unit-sphere", "evolute",     "tangent-indicatrix",
                            "involute-2",  "legend",      "point",
                            "labels",      "legend-text", "labels-text"};
  qsizetype at = 0;
  for (const QString& id : want) {
    const qsizetype found = text.indexOf("<g id=\"" + id + "\">", at);
    EXPECT_GE(found, 0) << id.toStdString() << " where it belongs";
    if (found >= 0) at = found;
  }
  EXPECT_EQ(text.count("<g id="), want.size());
  EXPECT_EQ(text.count("<g"), text.count("</g>"));
  const std::string png = svg + ".png";
  ASSERT_EQ(Shell({"rsvg-convert", "-w", "600", "-h", "600", "-b", "white", "-o", png, svg}), 0);
  // The legend's words aside: another program's glyphs differ from the exact picture's by a
  // pixel here and there (the axes' numbers happen to agree).
  const auto withoutLegend = [](QImage image) {
    for (int y = 530; y < image.height(); ++y)
      for (int x = 0; x < 250; ++x) image.setPixelColor(x, y, Qt::white);
    return image;
  };
  ExpectSamePlot(withoutLegend(exact), withoutLegend(Load(png)), "svg in parts");
}

TEST_F(PictureFilesTest, PdfShowsTheExactPlot) {
  for (const TScene& scene : kScenes) {
    const QImage exact = Load(Render(scene, std::string(scene.name) + ".png"));
    const std::string pdf = Render(scene, std::string(scene.name) + ".pdf");
    const std::string prefix = pdf + "-page";
    ASSERT_EQ(Shell({"pdftoppm", "-r", "72", "-png", "-singlefile", pdf, prefix}), 0);
    ExpectSamePlot(exact, Load(prefix + ".png"), std::string("pdf ") + scene.name);
  }
}

TEST_F(PictureFilesTest, ScaledPngReducesToTheExactPlot) {
  const QImage exact = Load(Render(kScenes[0], "exact.png"));
  const QImage big = Load(Render(kScenes[0], "big.png", {"--scale", "3"}));
  ASSERT_EQ(big.size(), QSize(1800, 1800));
  // Reduced by the mean of each 3 x 3 block.
  QImage reduced(600, 600, QImage::Format_RGB888);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
          const QColor c = big.pixelColor(3 * x + dx, 3 * y + dy);
          r += c.red(), g += c.green(), b += c.blue();
        }
      reduced.setPixelColor(x, y, QColor(r / 9, g / 9, b / 9));
    }
  ExpectSamePlot(exact, reduced, "scale 3");
  // --scale 1 without --smooth is the exact picture; --smooth draws it smooth.
  const QImage one = Load(Render(kScenes[0], "one.png", {"--scale", "1"}));
  EXPECT_EQ(one, exact);
  const QImage smooth = Load(Render(kScenes[0], "smooth.png", {"--smooth"}));
  EXPECT_NE(smooth, exact);
  ExpectSamePlot(exact, smooth, "smooth");
}

}  // namespace
