// What the curve window's parts share: its timings, the slider's steps, where its rows are and
// how their controls are named.
#pragma once

#include <array>
#include <string>

namespace curvewindow {

// The slider's steps over [t1, t2]; an arrow key moves it ten, a hundredth of the range.
inline constexpr int kSliderSteps = 1000;
inline constexpr int kSliderArrowStep = 10;
// A frame while playing: about the display's rate, and never more than one waiting.
inline constexpr int kFrameMs = 16;
inline constexpr int kDefaultLapSeconds = 5;
// The rows of the parameters and the further curves: below the readout, one under the other,
// the further curves' under their columns' headings. kRowsTop is where the definition puts
// them; they are laid out under what the window shows above them.
inline constexpr int kRowsTop = 428, kRowHeight = 30, kRowsBottom = 6, kHeadingHeight = 18;
// The further curves' columns, headed by what their boxes hold.
struct TCurveHeading {
  const char* text;
  int left;
};
inline constexpr std::array<TCurveHeading, 5> kCurveHeadings{
    {{"x", 50}, {"y", 104}, {"z", 158}, {"t from", 208}, {"t to", 250}}};
// A millionth of the range: far below a pixel, and a short number; what the t0 box shows and a
// file keeps of a point moved by the slider, a key or the clock is the shortest text within it.
inline constexpr double kPointResolution = 1e-6;

// The curves are drawn as tubes: a radius that is not 0 (one beyond the double range too, which
// the plot then tells).
bool HasTube(const std::string& radius);

// The names of the rows' controls: "Curve2X", "ParamrSlider", ...
inline std::string CurveControl(int number, const char* part) {
  return std::string("Curve").append(std::to_string(number)).append(part);
}
inline std::string RowControl(char letter, const char* part) {
  std::string name = "Param";
  name.push_back(letter);
  return name.append(part);
}

// The user's language ("cs"), for the titles of the examples.
std::string Language();
// A path's last part, as the window names a file.
std::string FileName(const std::string& path);

}  // namespace curvewindow
