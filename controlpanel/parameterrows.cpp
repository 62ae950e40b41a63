/*
 * Builds, fills and animates one row of controls for each parameter letter. The document holds the
 * values: a slider move or a sweep frame goes through SlideParameter, which writes a text with
 * Change, and ShowParameterRows brings the document's texts back into the boxes and sliders. The
 * controls must have been made from the definition before SetupParameterRows runs, as it uses the
 * pointers in rows_. One timer serves all rows, so at most one letter sweeps at a time; sweeping_
 * holds it, or 0.
 */
#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "controlpanel/curvewindow_parts.h"
#include "controlpanel/hints.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"

using namespace curvewindow;
using rtl::ShortestText;

namespace {

// Rows are made for the parameters alone: each letter is one.
const scene::TParameterFields& FieldsOf(char letter) {
  return *scene::FindParameter(letter);
}

}  // namespace

void TCurveWindow::AddParameterRowControls(forms::TFormDef& d) {
  using forms::TControlKind;
  using R = TParameterRow;
  // One index for each parameter: RowFields expands it into an array whose element k binds the
  // control to rows_[k].
  constexpr auto kRows = std::make_index_sequence<scene::kParameters.size()>();
  // A row's controls from left to right, each bound to its place in its row.
  struct TRowControl {
    // Does two jobs: it ends the control's name, so "Value" of r becomes "ParamrValue", and it
    // chooses the starting text in the loop below. Renaming a part changes both.
    const char* part;
    TControlKind kind;
    int left, width;
    std::array<forms::TFieldBinding, scene::kParameters.size()> bind;
  };
  static const TRowControl kControls[] = {
      {"Label", TControlKind::StaticText, 8, 14,
       forms::RowFields<&TCurveWindow::rows_, &R::label>(kRows)},
      {"Slider", TControlKind::Slider, 24, 96,
       forms::RowFields<&TCurveWindow::rows_, &R::slider>(kRows)},
      {"Value", TControlKind::Edit, 124, 56,
       forms::RowFields<&TCurveWindow::rows_, &R::value>(kRows)},
      {"Low", TControlKind::Edit, 184, 34, forms::RowFields<&TCurveWindow::rows_, &R::low>(kRows)},
      {"High", TControlKind::Edit, 222, 34,
       forms::RowFields<&TCurveWindow::rows_, &R::high>(kRows)},
      {"Play", TControlKind::Button, 260, 38,
       forms::RowFields<&TCurveWindow::rows_, &R::play>(kRows)},
      {"Seconds", TControlKind::SpinEdit, 300, 36,
       forms::RowFields<&TCurveWindow::rows_, &R::seconds>(kRows)},
  };
  // A default sketch supplies the starting texts, so the boxes agree with a new document without a
  // second list of defaults.
  const scene::TSketch defaults;
  for (size_t k = 0; k < scene::kParameters.size(); ++k) {
    const scene::TParameterFields& p = scene::kParameters[k];
    for (const TRowControl& r : kControls) {
      const std::string part = r.part;
      const std::string text = part == "Label"   ? std::string(1, p.letter)
                               : part == "Value" ? defaults.*p.value
                               : part == "Low"   ? defaults.*p.low
                               : part == "High"  ? defaults.*p.high
                               : part == "Play"  ? "Play"
                                                 : "";
      forms::TControlDef c =
          forms::Control(r.kind, RowControl(p.letter, r.part), r.left, kRowsTop, r.width, 24, text);
      // Every row starts hidden at the same height, kRowsTop; ShowParameterRows shows those in use
      // and stacks them.
      c.visible = false;
      c.field = r.bind[k];
      if (r.kind == TControlKind::Slider) {
        // The slider counts whole steps and knows nothing of the parameter's range, so a change of
        // low or high needs no new limits here.
        c.minValue = 0;
        c.maxValue = kSliderSteps;
        c.increment = kSliderArrowStep;
      }
      if (r.kind == TControlKind::SpinEdit) {
        c.value = kDefaultLapSeconds;
        c.minValue = 1;
        c.maxValue = 600;
      }
      d.controls.push_back(c);
      // Controls enter the tab order as they are made, row by row and left to right; the label
      // takes no input and is left out.
      if (r.kind != TControlKind::StaticText) d.tabOrder.push_back(c.name);
    }
  }
}

void TCurveWindow::SetupParameterRows() {
  using forms::Tr;
  for (size_t k = 0; k < scene::kParameters.size(); ++k) {
    const scene::TParameterFields& p = scene::kParameters[k];
    TParameterRow& row = rows_[k];
    // Set before ShowSweep below, which finds the row by its letter; without it ParameterRow would
    // fall back to the first row.
    row.letter = p.letter;
    const char letter = p.letter;
    row.slider->OnChange = [this, letter](forms::TObject*) {
      const forms::TSlider& slider = *ParameterRow(letter).slider;
      // The step becomes a share of the range: 250 of 1000 is 0.25.
      SlideParameter(letter, static_cast<double>(slider.Value()) / kSliderSteps);
    };
    TakeBox(*row.value, p.value, true, &NumberBoxHint);
    TakeBox(*row.low, p.low, false, &NumberBoxHint);
    TakeBox(*row.high, p.high, false, &NumberBoxHint);
    ShowSweep(p.letter, false);
    const std::string name(1, p.letter);
    row.slider->SetSpokenName(Tr("parameter %1", {name}));
    row.value->SetSpokenName(Tr("value of parameter %1", {name}));
    row.low->SetSpokenName(Tr("%1 from", {name}));
    row.high->SetSpokenName(Tr("%1 to", {name}));
    row.seconds->SetSpokenName(Tr("seconds a sweep of %1 takes", {name}));
    row.play->OnClick = [this, letter](forms::TObject*) { SweepOrStop(letter); };
  }
  sweeper_ = std::make_unique<forms::TTimer>(*this);
  sweeper_->OnTimer = [this](forms::TObject*) { NextSweepFrame(); };
}

void TCurveWindow::ShowSweep(char letter, bool sweeping) {
  const std::string caption = sweeping ? forms::Tr("Pause") : forms::Tr("Play");
  forms::TButton& play = *ParameterRow(letter).play;
  play.SetCaption(caption);
  // Five buttons of one caption: each says whose it is.
  play.SetSpokenName(forms::Tr("%1 parameter %2", {caption, std::string(1, letter)}));
}

// A letter that no row has gives the first row, so the reference is valid in any case.
const TCurveWindow::TParameterRow& TCurveWindow::ParameterRow(char letter) const {
  for (const TParameterRow& row : rows_)
    if (row.letter == letter) return row;
  return rows_.front();
}

// Shows the rows whose letters the expressions read, one under the other from top, and returns the
// top for what follows. With two rows in use from 428, they stand at 428 and 458 and the result is
// 488.
int TCurveWindow::ShowParameterRows(int top) {
  const scene::TSketch& sketch = Document->Sketch();
  // Pointers, so that the usual case, in which no text has changed, is found without copying a
  // string.
  std::vector<const std::string*> texts = {&sketch.x, &sketch.y, &sketch.z};
  for (const scene::TCurveFields& f : sketch.curves)
    for (const std::string* text : {&f.x, &f.y, &f.z}) texts.push_back(text);
  // The sizes are compared first because std::equal takes only the start of readTexts_ and would
  // run past its end if it were the shorter.
  const bool same = texts.size() == readTexts_.size() &&
                    std::equal(texts.begin(), texts.end(), readTexts_.begin(),
                               [](const std::string* a, const std::string& b) { return *a == b; });
  if (!same) {
    readTexts_.clear();
    readLetters_.clear();
    for (const std::string* text : texts) {
      readTexts_.push_back(*text);
      // The letters of all texts go into one string. Repeats do no harm, as it is only searched.
      readLetters_ += calc_.VariablesRead(rtl::Utf8ToCp1250(*text));
    }
  }
  const std::string& read = readLetters_;
  for (TParameterRow& row : rows_) {
    // The letters read are looked up in upper case: 'r' - 'a' + 'A' is 'R'. The sweeping row stays
    // even when no expression reads its letter any more, so that its Pause button remains in
    // reach.
    const bool used = read.find(static_cast<char>(row.letter - 'a' + 'A')) != std::string::npos ||
                      sweeping_ == row.letter;
    const std::initializer_list<forms::TControl*> controls = {
        row.label, row.slider, row.value, row.low, row.high, row.play, row.seconds};
    for (forms::TControl* control : controls) control->SetVisible(used);
    if (!used) continue;
    for (forms::TControl* control : controls) control->SetTop(top);
    top += kRowHeight;
    const scene::TParameterFields& f = FieldsOf(row.letter);
    for (const auto& [box, field] :
         {std::pair{row.value, f.value}, std::pair{row.low, f.low}, std::pair{row.high, f.high}})
      ShowText(*box, field);
    try {
      double low = 0, high = 0;
      scene::ParameterRange(sketch, row.letter, low, high);
      const double value = rtl::TextToReal(sketch.*f.value);
      // With high not above low there is no range to divide by, so the slider is switched off and
      // keeps its old place. Otherwise a value of 0.25 between -1 and 1 is 1.25 / 2 * 1000 = step
      // 625.
      row.slider->SetEnabled(high > low);
      if (high > low)
        row.slider->SetValue(
            static_cast<int>(std::lround((value - low) / (high - low) * kSliderSteps)));
    } catch (const rtl::EMathError&) {
      row.slider->SetEnabled(false);  // a number beyond the double range: told by the plot
    }
  }
  return top;
}

// Sets the parameter to a share of its range, 0 for low and 1 for high; both the slider and the
// sweep come through here. An empty or reversed range changes nothing.
void TCurveWindow::SlideParameter(char letter, double share) {
  const scene::TSketch& sketch = Document->Sketch();
  const scene::TParameterFields& f = FieldsOf(letter);
  double low = 0, high = 0;
  scene::ParameterRange(sketch, letter, low, high);
  if (!(high > low)) return;
  // For n between 1 and 4 a share of 0.5 gives 2.5, which lround takes away from zero to 3. For
  // another letter between 0 and 2 the text may differ from the value by 2e-6.
  const double value = low + std::clamp(share, 0.0, 1.0) * (high - low);
  // n is a whole number; the others as short as the slider's resolution allows.
  const std::string text = letter == 'n' ? std::to_string(std::lround(value))
                                         : ShortestText(value, kPointResolution * (high - low));
  Change(f.value, text);
}

// Pressing the sweeping letter only stops it; pressing another stops the first and starts the new
// one. was is needed because sweeping_ is already 0 when the two are compared.
void TCurveWindow::SweepOrStop(char letter) {
  const char was = sweeping_;
  if (sweeping_) {
    sweeper_->Stop();
    ShowSweep(sweeping_, false);
    sweeping_ = 0;
  }
  if (was == letter) return;
  sweeping_ = letter;
  sweepDirection_ = 1;
  // Time counts from the press, so the first frame does not jump by the time since an earlier
  // sweep.
  lastSweep_ = Document->Now();
  ShowSweep(letter, true);
  sweeper_->Start(0);
}

void TCurveWindow::NextSweepFrame() {
  const char letter = sweeping_;
  if (!letter) return;
  // The frame before is still drawn on the worker: shown, and told, before the next is asked.
  if (Document->Plotting()) return sweeper_->Start(kFrameMs);
  // Only a frame left to the worker is judged here, and the exchange clears the flag so that it is
  // judged once. sweeping_ still equals letter, so SweepOrStop takes its stopping path.
  if (std::exchange(frameOnWorker_, false) && Document->LastPlot().failed)
    return SweepOrStop(letter);
  const scene::TSketch sketch = Document->Sketch();
  const scene::TParameterFields& f = FieldsOf(letter);
  const auto now = Document->Now();
  // The step follows the time passed and not the number of frames, so slow plots make the sweep
  // coarser but not slower.
  const double seconds = std::chrono::duration<double>(now - lastSweep_).count();
  lastSweep_ = now;
  double low = 0, high = 0;
  try {
    scene::ParameterRange(sketch, letter, low, high);
  } catch (const rtl::EMathError&) {
    return SweepOrStop(letter);
  }
  if (!(high > low)) return SweepOrStop(letter);
  const double lap = std::max(1, ParameterRow(letter).seconds->Value());
  // From one end to the other in a lap, and back.
  double value = rtl::TextToReal(sketch.*f.value) + sweepDirection_ * seconds / lap * (high - low);
  // What goes beyond an end is folded back and the direction turns: from 9.5 in 0 to 10, half a
  // second of a 5 s lap adds 1, and 10.5 becomes 9.5 going down.
  if (value > high) value = high - (value - high), sweepDirection_ = -1;
  if (value < low) value = low + (low - value), sweepDirection_ = 1;
  // One fold at each end is not enough after a long wait: 4 s of a 1 s lap from 0 in 0 to 10 give
  // 40, then -20, then 20, which the clamp brings to 10.
  SlideParameter(letter, (std::clamp(value, low, high) - low) / (high - low));
  Document->Flush();  // this frame drawn (or under way) before the next is asked for
  frameOnWorker_ = Document->Plotting();
  // A plot made on this thread has its outcome already; one on the worker is judged at the next
  // tick.
  if (!frameOnWorker_ && Document->LastPlot().failed) return SweepOrStop(letter);
  sweeper_->Start(kFrameMs);
}
