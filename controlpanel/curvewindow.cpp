#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "controlpanel/hints.h"
#include "document/player.h"
#include "platform/files/filewrite.h"
#include "platform/forms/application.h"
#include "platform/forms/background.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "platform/picture/painters.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"
#include "report/explain.h"
#include "session/session.h"

namespace {

const char kCurveFilter[] = "Curve file (*.curve)";

// The slider's steps over [t1, t2]; an arrow key moves it ten, a hundredth of the range.
constexpr int kSliderSteps = 1000;
constexpr int kSliderArrowStep = 10;
// A frame while playing: about the display's rate, and never more than one waiting.
constexpr int kFrameMs = 16;
constexpr int kDefaultLapSeconds = 5;
// The parameters' rows: below the readout, one under the other.
constexpr int kRowsTop = 428, kRowHeight = 30, kRowsBottom = 6;
// Where the parameter rows' controls are named: "ParamrSlider", "ParamrValue", ...
std::string CurveControl(int number, const char* part) {
  return std::string("Curve").append(std::to_string(number)).append(part);
}
std::string RowControl(char letter, const char* part) {
  std::string name = "Param";
  name.push_back(letter);
  return name.append(part);
}

// What the t0 box shows and a file keeps of a point moved by the slider, a key or the clock:
// the shortest text within a resolution of it.
using rtl::ShortestText;
// A millionth of the range: far below a pixel, and a short number.
constexpr double kPointResolution = 1e-6;

// The readout's names as a person reads them; Copy keeps the render tool's.
std::string ReadoutName(const std::string& name) {
  using forms::Tr;
  if (name == "point") return Tr("point");
  if (name == "tangent") return Tr("tangent T");
  if (name == "normal") return Tr("normal N");
  if (name == "binormal") return Tr("binormal B");
  if (name == "speed") return Tr("speed |r\u2032|");
  if (name == "curvature") return Tr("curvature \u03ba");
  if (name == "torsion") return Tr("torsion \u03c4");
  if (name == "arc_length") return Tr("arc length s");
  return name;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The user's language ("cs"), for the titles of the examples.
std::string Language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && value[0] != '\0')
      return std::string(value).substr(0, 2);
  return "en";
}

}  // namespace

void TCurveWindow::Setup(forms::TObject*) {
  using forms::Tr;
  document::TDocument& doc = *Document;
  using S = scene::TSketch;
  using forms::Checkable;
  using forms::Command;
  using forms::Separator;
  using forms::Submenu;
  const auto recent = [this] {
    std::vector<forms::TMenuItem> items;
    for (const std::string& path : session::RecentFiles())
      items.push_back(Command(path, [this, path] { OpenFile(path); }));
    return items;
  };
  const auto examples = [this] {
    std::vector<forms::TMenuItem> items;
    for (const std::string& path : session::ExampleFiles()) {
      scene::TCurve curve;
      std::string error;
      if (!scene::ReadCurveFile(path, curve, error)) continue;
      const std::string title = scene::Translated(curve, "title", Language());
      items.push_back(
          Command(title.empty() ? FileName(path) : title, [this, path] { OpenFile(path, false); }));
    }
    return items;
  };
  const auto helpOnFiles = [] {
    forms::Application->MessageBox(
        Tr("A curve file is text: its first line is \"spacecurve 1\", then one line "
           "\"name = value\" for each box (x, y, z, t1, t2, x1, x2, y1, alpha, beta) "
           "and a title and a note. See spacecurve(1)."),
        forms::Application->Title, forms::TBoxKind::Information);
  };
  // The switches and the point's commands: in the View menu, and in the picture's own menu.
  const auto toggle = [this, &doc](const char* caption, std::string S::*field, const char* on) {
    return Checkable(
        Tr(caption), [this, field, on] { Toggle(field, on); },
        [&doc, field, on] { return doc.Sketch().*field == on; });
  };
  const std::vector<forms::TMenuItem> switches = {
      toggle("&Adaptive sampling", &S::adaptive, "on"),
      toggle("&Moving frame (T, N, B)", &S::frame, "on"),
      toggle("&Osculating circle", &S::circle, "on"),
      Separator(),
      toggle("&Labels and ticks", &S::labels, "on"),
      toggle("Colour by &t", &S::colourBy, "t"),
      toggle("Colour by &depth", &S::colourBy, "depth"),
      toggle("Dir&ection arrows", &S::arrows, "on"),
      toggle("&Smooth picture", &S::smooth, "on"),
      // The family of the first parameter the expressions read (r when none).
      Checkable(
          Tr("Famil&y of curves"),
          [this, &doc] {
            std::string letter = "r";
            for (const TParameterRow& row : rows_)
              if (row.slider->Visible()) {
                letter.assign(1, row.letter);
                break;
              }
            Toggle(&S::family, doc.Sketch().family == "off" ? letter.c_str() : "off");
          },
          [&doc] { return doc.Sketch().family != "off"; }),
      Separator(),
      Command(
          Tr("&Play or pause the point"), [this] { PlayOrPause(); }, "", "Space"),
      Command(
          Tr("Point &back"), [this] { Step(-1); }, "", "Left"),
      Command(
          Tr("Point &forward"), [this] { Step(1); }, "", "Right"),
  };
  std::vector<forms::TMenuItem> view = {
      Command(
          Tr("&Redraw"), [this] { PictureCommands.redraw(); }, "", "F5"),
      Command(
          Tr("&Fit"), [this] { PictureCommands.fit(); }, "", "Home"),
      Command(
          Tr("&Copy picture"), [this] { PictureCommands.copy(); }, "", "Ctrl+C"),
      Separator(),
  };
  view.insert(view.end(), switches.begin(), switches.end());
  // Undo and Redo, named by their steps, in the menu bar and the picture's menu: each its
  // caption with and without the step's name, whether there is a step and its name, what it
  // does; its keys in the menu bar, only their hint in the picture's menu (so that the two
  // menus do not claim them twice).
  struct THistoryCommand {
    const char *plain, *named;
    bool (document::THistory::*can)() const;
    std::string (document::THistory::*name)() const;
    bool (document::TDocument::*run)();
    const char *keys, *keyHint;
  };
  const auto historyItem = [&doc](const THistoryCommand& c, bool inMenuBar) {
    forms::TMenuItem item = Command(
        Tr(c.plain),
        [&doc, run = c.run] {
          if (!(doc.*run)()) forms::Application->Beep();
        },
        inMenuBar ? c.keys : "", inMenuBar ? "" : c.keyHint);
    item.captionNow = [&doc, c] {
      return (doc.History.*c.can)() ? Tr(c.named, {Tr((doc.History.*c.name)().c_str())})
                                    : Tr(c.plain);
    };
    item.enabled = [&doc, can = c.can] { return (doc.History.*can)(); };
    return item;
  };
  const THistoryCommand undoCommand{"&Undo",
                                    "&Undo %1",
                                    &document::THistory::CanUndo,
                                    &document::THistory::UndoName,
                                    &document::TDocument::Undo,
                                    "Ctrl+Z",
                                    "Ctrl+Z"};
  const THistoryCommand redoCommand{"&Redo",
                                    "&Redo %1",
                                    &document::THistory::CanRedo,
                                    &document::THistory::RedoName,
                                    &document::TDocument::Redo,
                                    "Ctrl+Shift+Z;Ctrl+Y",
                                    "Ctrl+Shift+Z"};
  const auto undoItem = [&](bool inMenuBar) { return historyItem(undoCommand, inMenuBar); };
  const auto redoItem = [&](bool inMenuBar) { return historyItem(redoCommand, inMenuBar); };
  std::vector<forms::TMenuItem> context = {undoItem(false), redoItem(false), Separator()};
  context.insert(context.end(), switches.begin(), switches.end());
  PictureMenu = context;
  SetMenuBar({
      {Tr("&File"),
       {
           Command(
               Tr("&Open…"), [this] { Open(); }, "Ctrl+O"),
           Submenu(Tr("Open &recent"), recent),
           Submenu(Tr("&Examples"), examples),
           Separator(),
           Command(
               Tr("&Save"), [this] { Save(); }, "Ctrl+S"),
           Command(
               Tr("Save &as…"), [this] { SaveAs(); }, "Ctrl+Shift+S"),
           Command(
               Tr("E&xport picture…"), [this] { ExportPicture(); }, "Ctrl+E"),
           Command(Tr("Export a&nimation…"), [this] { ExportAnimation(); }),
           Separator(),
           Command(Tr("Reopen &last session"), [this] { ReopenLastSession(); }),
           Separator(),
           Command(Tr("E&xit"), [this] { PictureCommands.exit(); }),
       }},
      {Tr("&Edit"),
       {undoItem(true), redoItem(true), Separator(),
        Command(Tr("&Add curve"),
                [this] {
                  if (!AddCurve()) forms::Application->Beep();
                })}},
      {Tr("&View"), view},
      {Tr("&Help"), {Command(Tr("&Curve files"), helpOnFiles)}},
  });
  OnFileDropped = [this](const std::string& path) { OpenFile(path); };
  doc.Changed.push_back([this] { ShowState(); });
  doc.PlotDone.push_back([this](const document::TPlotReport& report) {
    std::string text;
    for (const std::string& note : report.notes) text += (text.empty() ? "" : "\n") + note;
    PlotNoteLabel->SetCaption(text);
    ShowPoint();
  });
  // The point's keys in the picture, where a person looks while moving it.
  PictureKeys = {{"Left", [this] { Step(-1); }}, {"Right", [this] { Step(1); }}, {"Space", [this] {
                                                                                    PlayOrPause();
                                                                                  }}};
  PointSlider->OnChange = [this](forms::TObject*) {
    const scene::TSketch& sketch = Document->Sketch();
    const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
    const double share = static_cast<double>(PointSlider->Value()) / kSliderSteps;
    MoveTo(ShortestText(t1 + share * (t2 - t1), kPointResolution * std::fabs(t2 - t1)));
  };
  for (size_t k = 0; k < scene::kParameters.size(); ++k) {
    const scene::TParameterFields& p = scene::kParameters[k];
    TParameterRow& row = rows_[k];
    row.letter = p.letter;
    const auto find = [this, &p](const char* part) {
      return FindControl(RowControl(p.letter, part));
    };
    row.label = dynamic_cast<forms::TStaticText*>(find("Label"));
    row.slider = dynamic_cast<forms::TSlider*>(find("Slider"));
    row.value = dynamic_cast<forms::TEdit*>(find("Value"));
    row.low = dynamic_cast<forms::TEdit*>(find("Low"));
    row.high = dynamic_cast<forms::TEdit*>(find("High"));
    row.play = dynamic_cast<forms::TButton*>(find("Play"));
    row.seconds = dynamic_cast<forms::TSpinEdit*>(find("Seconds"));
    const char letter = p.letter;
    row.slider->OnChange = [this, letter](forms::TObject*) {
      const forms::TSlider& slider = *ParameterRow(letter).slider;
      SlideParameter(letter, static_cast<double>(slider.Value()) / kSliderSteps);
    };
    TakeBox(*row.value, p.value, true);
    TakeBox(*row.low, p.low, false);
    TakeBox(*row.high, p.high, false);
    for (forms::TEdit* box : {row.value, row.low, row.high})
      box->OnTextChanged = [box] { box->SetHint(NumberHint(box->Text())); };
    ShowSweep(p.letter, false);
    const std::string name(1, p.letter);
    row.slider->SetSpokenName(Tr("parameter %1", {name}));
    row.value->SetSpokenName(Tr("value of parameter %1", {name}));
    row.low->SetSpokenName(Tr("%1 from", {name}));
    row.high->SetSpokenName(Tr("%1 to", {name}));
    row.seconds->SetSpokenName(Tr("seconds a sweep of %1 takes", {name}));
    row.play->OnClick = [this, letter](forms::TObject*) { SweepOrStop(letter); };
  }
  for (size_t k = 0; k < scene::kFurtherCurves.size(); ++k) {
    const scene::TFurtherCurveFields& f = scene::kFurtherCurves[k];
    TCurveRow& row = curveRows_[k];
    row.number = f.number;
    const auto find = [this, &f](const char* part) {
      return FindControl(CurveControl(f.number, part));
    };
    row.shown = dynamic_cast<forms::TCheckBox*>(find("Shown"));
    row.colour = dynamic_cast<forms::TButton*>(find("Colour"));
    row.x = dynamic_cast<forms::TEdit*>(find("X"));
    row.y = dynamic_cast<forms::TEdit*>(find("Y"));
    row.z = dynamic_cast<forms::TEdit*>(find("Z"));
    row.t1 = dynamic_cast<forms::TEdit*>(find("T1"));
    row.t2 = dynamic_cast<forms::TEdit*>(find("T2"));
    row.remove = dynamic_cast<forms::TButton*>(find("Remove"));
    for (const auto& [box, field, expression] :
         {std::tuple{row.x, f.x, true}, std::tuple{row.y, f.y, true}, std::tuple{row.z, f.z, true},
          std::tuple{row.t1, f.t1, false}, std::tuple{row.t2, f.t2, false}}) {
      forms::TEdit* edit = box;
      TakeBox(*edit, field, true);
      edit->OnTextChanged = [edit, expression = expression] {
        edit->SetHint(expression ? ExpressionBoxHint(*edit) : NumberBoxHint(*edit));
      };
    }
    const int number = f.number;
    const std::string curve = std::to_string(number);
    for (const auto& [box, part] :
         {std::pair{row.x, "x of t"}, std::pair{row.y, "y of t"}, std::pair{row.z, "z of t"},
          std::pair{row.t1, "t from"}, std::pair{row.t2, "t to"}})
      box->SetSpokenName(Tr("curve %1, %2", {curve, Tr(part)}));
    row.remove->SetSpokenName(Tr("Remove curve %1", {std::to_string(number)}), true);
    row.remove->OnClick = [this, number](forms::TObject*) { RemoveCurve(number); };
    row.shown->SetSpokenName(Tr("Show curve %1", {std::to_string(number)}), true);
    row.shown->OnClick = [this, number](forms::TObject*) {
      ShowCurve(number, CurveRow(number).shown->Checked());
    };
    row.colour->SetCaption(std::to_string(number));
    row.colour->SetSpokenName(Tr("Colour of curve %1", {std::to_string(number)}), true);
    row.colour->OnClick = [this, number](forms::TObject*) { ChooseColour(number); };
  }
  sweeper_ = std::make_unique<forms::TTimer>(*this);
  sweeper_->OnTimer = [this](forms::TObject*) { NextSweepFrame(); };
  doc.Changed.push_back([this] { ShowParameters(); });
  PointBox->OnEnter = [this](forms::TObject*) { MoveTo(PointBox->Text()); };
  PointBox->OnTextChanged = [this] { PointBox->SetHint(NumberHint(PointBox->Text())); };
  PointBox->OnExit = [this](forms::TObject*) {
    if (PointBox->Text() != Document->Sketch().t0) MoveTo(PointBox->Text());
  };
  PlayButton->OnClick = [this](forms::TObject*) { PlayOrPause(); };
  CopyButton->OnClick = [this](forms::TObject*) { forms::CopyTextToClipboard(ReadoutText()); };
  LapLabel->SetCaption(Tr("Lap (s)"));
  CopyButton->SetCaption(Tr("Copy numbers"));
  ShowPlaying();
  player_ = std::make_unique<forms::TTimer>(*this);
  player_->OnTimer = [this](forms::TObject*) { NextFrame(); };
  ShowState();
  ShowPoint();
  ShowParameters();
}

void TCurveWindow::ShowSweep(char letter, bool sweeping) {
  const std::string caption = sweeping ? forms::Tr("Pause") : forms::Tr("Play");
  forms::TButton& play = *ParameterRow(letter).play;
  play.SetCaption(caption);
  // Five buttons of one caption: each says whose it is.
  play.SetSpokenName(forms::Tr("%1 parameter %2", {caption, std::string(1, letter)}));
}

const TCurveWindow::TParameterRow& TCurveWindow::ParameterRow(char letter) const {
  for (const TParameterRow& row : rows_)
    if (row.letter == letter) return row;
  return rows_.front();
}

namespace {

// Rows are made for the parameters alone: each letter is one.
const scene::TParameterFields& FieldsOf(char letter) {
  return *scene::FindParameter(letter);
}

}  // namespace

void TCurveWindow::ShowParameters() {
  const scene::TSketch& sketch = Document->Sketch();
  std::string read;
  for (const std::string* text : {&sketch.x, &sketch.y, &sketch.z})
    read += calc_.VariablesRead(rtl::Utf8ToCp1250(*text));
  for (const scene::TFurtherCurveFields& f : scene::kFurtherCurves)
    for (const std::string* text : {&(sketch.*f.x), &(sketch.*f.y), &(sketch.*f.z)})
      read += calc_.VariablesRead(rtl::Utf8ToCp1250(*text));
  int shown = 0;
  for (TParameterRow& row : rows_) {
    const bool used = read.find(static_cast<char>(row.letter - 'a' + 'A')) != std::string::npos ||
                      sweeping_ == row.letter;
    const std::initializer_list<forms::TControl*> controls = {
        row.label, row.slider, row.value, row.low, row.high, row.play, row.seconds};
    for (forms::TControl* control : controls) control->SetVisible(used);
    if (!used) continue;
    const int top = kRowsTop + kRowHeight * shown++;
    for (forms::TControl* control : controls) control->SetTop(top);
    const scene::TParameterFields& f = FieldsOf(row.letter);
    for (const auto& [box, field] :
         {std::pair{row.value, f.value}, std::pair{row.low, f.low}, std::pair{row.high, f.high}})
      if (box->Text() != sketch.*field) box->SetText(sketch.*field);
    try {
      double low = 0, high = 0;
      scene::ParameterRange(sketch, row.letter, low, high);
      const double value = rtl::TextToReal(sketch.*f.value);
      row.slider->SetEnabled(high > low);
      if (high > low)
        row.slider->SetValue(
            static_cast<int>(std::lround((value - low) / (high - low) * kSliderSteps)));
    } catch (const rtl::EMathError&) {
      row.slider->SetEnabled(false);  // a number beyond the double range: told by the plot
    }
  }
  // The further curves' rows under the parameters', each number in its curve's colour.
  for (TCurveRow& row : curveRows_) {
    const scene::TFurtherCurveFields& f =
        scene::kFurtherCurves[static_cast<size_t>(row.number - 2)];
    const bool exists = !(sketch.*f.x).empty() || !(sketch.*f.y).empty() || !(sketch.*f.z).empty();
    const std::initializer_list<forms::TControl*> controls = {
        row.shown, row.colour, row.x, row.y, row.z, row.t1, row.t2, row.remove};
    for (forms::TControl* control : controls) control->SetVisible(exists);
    if (!exists) continue;
    const int top = kRowsTop + kRowHeight * shown++;
    for (forms::TControl* control : controls) control->SetTop(top);
    for (const auto& [box, field] :
         {std::pair{row.x, f.x}, std::pair{row.y, f.y}, std::pair{row.z, f.z},
          std::pair{row.t1, f.t1}, std::pair{row.t2, f.t2}})
      if (box->Text() != sketch.*field) box->SetText(sketch.*field);
    row.shown->SetChecked(!scene::IsOn(sketch.*f.hidden));
    row.colour->SetTextColour(scene::CurveColour(sketch, row.number));
  }
  // Taller by the rows shown; as it was made with none.
  if (baseHeight_ == 0) baseHeight_ = ClientHeight();
  const int height =
      std::max(baseHeight_, kRowsTop + kRowHeight * shown + kRowsBottom * (shown > 0));
  if (ClientHeight() != height) SetClientHeight(height);
}

void TCurveWindow::Change(std::string scene::TSketch::*field, const std::string& text) {
  Document->Set(field, text);
  Document->Record();
  Document->RequestPlot();
}

void TCurveWindow::TakeBox(forms::TEdit& box, std::string scene::TSketch::*field, bool plot) {
  // The box's text is the field's when the box is left or Enter is pressed: a step, and a plot.
  box.OnExit = box.OnEnter = [this, &box, field, plot](forms::TObject*) {
    if (box.Text() == Document->Sketch().*field) return;
    Document->Set(field, box.Text());
    Document->Record();
    if (plot) Document->RequestPlot();
  };
}

bool TCurveWindow::AddCurve() {
  const scene::TSketch& sketch = Document->Sketch();
  for (const scene::TFurtherCurveFields& f : scene::kFurtherCurves) {
    if (!(sketch.*f.x).empty() || !(sketch.*f.y).empty() || !(sketch.*f.z).empty()) continue;
    // A helix of its own, to be typed over.
    scene::TSketch added = sketch;
    added.*f.x = "cos(t)";
    added.*f.y = "sin(t)";
    added.*f.z = "t/2";
    Document->Load(added);
    Document->Record("Add curve");
    Document->RequestPlot();
    return true;
  }
  return false;
}

void TCurveWindow::RemoveCurve(int number) {
  const scene::TFurtherCurveFields& f = scene::kFurtherCurves.at(static_cast<size_t>(number - 2));
  scene::TSketch removed = Document->Sketch();
  for (std::string scene::TSketch::*field : {f.x, f.y, f.z, f.t1, f.t2, f.colour, f.hidden})
    (removed.*field).clear();
  Document->Load(removed);
  Document->Record("Remove curve");
  Document->RequestPlot();
}

void TCurveWindow::ShowCurve(int number, bool shown) {
  const scene::TFurtherCurveFields& f = scene::kFurtherCurves.at(static_cast<size_t>(number - 2));
  // Shown is not set, so that a file keeps no word of it.
  const std::string value = shown ? "" : "on";
  if (Document->Sketch().*f.hidden == value) return;
  Change(f.hidden, value);
}

bool TCurveWindow::ChooseColour(int number) {
  const scene::TFurtherCurveFields& f = scene::kFurtherCurves.at(static_cast<size_t>(number - 2));
  const scene::TSketch& sketch = Document->Sketch();
  raster::TColor colour = scene::CurveColour(sketch, number);
  if (!forms::AskColour(this, forms::Tr("Colour of curve %1", {std::to_string(number)}), colour))
    return false;
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  if (sketch.*f.colour == text) return true;
  Change(f.colour, text);
  return true;
}

void TCurveWindow::SlideParameter(char letter, double share) {
  const scene::TSketch& sketch = Document->Sketch();
  const scene::TParameterFields& f = FieldsOf(letter);
  double low = 0, high = 0;
  scene::ParameterRange(sketch, letter, low, high);
  if (!(high > low)) return;
  const double value = low + std::clamp(share, 0.0, 1.0) * (high - low);
  // n is a whole number; the others as short as the slider's resolution allows.
  const std::string text = letter == 'n' ? std::to_string(std::lround(value))
                                         : ShortestText(value, kPointResolution * (high - low));
  Change(f.value, text);
}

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
  lastSweep_ = Document->Now();
  ShowSweep(letter, true);
  sweeper_->Start(0);
}

void TCurveWindow::NextSweepFrame() {
  const char letter = sweeping_;
  if (!letter) return;
  const scene::TSketch sketch = Document->Sketch();
  const scene::TParameterFields& f = FieldsOf(letter);
  const auto now = Document->Now();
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
  if (value > high) value = high - (value - high), sweepDirection_ = -1;
  if (value < low) value = low + (low - value), sweepDirection_ = 1;
  SlideParameter(letter, (std::clamp(value, low, high) - low) / (high - low));
  Document->Flush();  // this frame drawn before the next is asked for
  if (Document->LastPlot().failed) return SweepOrStop(letter);
  sweeper_->Start(kFrameMs);
}

void TCurveWindow::ShowState() {
  const std::string& path = Document->Path();
  const std::string name = path.empty() ? forms::Tr("untitled") : FileName(path);
  SetCaption(name + "[*] \u2014 spacecurve");
  SetModified(Document->Unsaved());
  const std::string title = scene::Translated(Document->Saved(), "title", Language());
  FileLabel->SetCaption(title.empty() ? name : title + " (" + name + ")");
  NoteLabel->SetCaption(scene::Translated(Document->Saved(), "note", Language()));
}

void TCurveWindow::Adopt(const scene::TCurve& curve, const std::string& path) {
  if (!path.empty()) session::RememberRecent(path);
  Document->Open(curve, path);
}

bool TCurveWindow::AskFirst() {
  if (!Document->Unsaved()) return true;
  switch (forms::Application->AskUnsavedChanges(
      forms::Tr("The curve has changes that are not saved. Save them first?"))) {
    case forms::TAnswer::Save:
      return Save();
    case forms::TAnswer::Discard:
      return true;
    case forms::TAnswer::Cancel:
      return false;
  }
  return false;
}

void TCurveWindow::Open() {
  const std::string& open = Document->Path();
  const std::string folder =
      open.empty() ? std::string() : std::filesystem::path(open).parent_path().string();
  const std::string path =
      forms::AskOpenFileName(this, forms::Tr("Open a curve"), folder, forms::Tr(kCurveFilter));
  if (!path.empty()) OpenFile(path);
}

bool TCurveWindow::OpenFile(const std::string& path, bool keep) {
  if (!AskFirst()) return false;
  scene::TCurve curve;
  std::string error;
  if (!scene::ReadCurveFile(path, curve, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot open the curve:\n%1", {error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  // A curve that is not kept as the open file (an example) is saved under a name of the
  // person's choosing.
  Adopt(curve, keep ? path : std::string());
  Document->RequestPlot();
  return true;
}

void TCurveWindow::Resume(const std::string& path) {
  scene::TCurve onDisk;
  std::string error;
  // A file that is gone or no longer reads leaves the work untitled: Save asks for a name.
  if (path.empty() || !scene::ReadCurveFile(path, onDisk, error)) return;
  Document->Resume(path, onDisk);
}

bool TCurveWindow::WriteTo(const std::string& path) {
  std::string error, text;
  if (!scene::CurveFileText(Document->Curve(), text, error) ||
      !picture::WriteWholeFile(text, path, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot save the curve to %1:\n%2", {path, error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  Document->SavedAs(path);
  session::RememberRecent(path);
  return true;
}

bool TCurveWindow::Save() {
  const std::string path = Document->Path();
  return path.empty() ? SaveAs() : WriteTo(path);
}

bool TCurveWindow::SaveAs() {
  const std::string& open = Document->Path();
  const std::string suggested = open.empty() ? std::string("curve.curve") : open;
  const std::string path =
      forms::AskSaveFileName(this, forms::Tr("Save the curve"), suggested, forms::Tr(kCurveFilter));
  return !path.empty() && WriteTo(path);
}

void TCurveWindow::ExportPicture() {
  PictureCommands.exportPicture();
}

void TCurveWindow::ExportAnimation() {
  using forms::Tr;
  forms::TChoiceQuestion question;
  question.title = Tr("Export animation");
  question.choiceLabel = Tr("Motion");
  question.choices = {Tr("The view turns once around"), Tr("The point runs from t1 to t2")};
  // And a sweep of each parameter the expressions read (not n, which is whole).
  std::string swept;
  for (const TParameterRow& row : rows_)
    if (row.letter != 'n' && row.slider->Visible()) {
      swept.push_back(row.letter);
      question.choices.push_back(
          Tr("The parameter %1 sweeps its range", {std::string(1, row.letter)}));
    }
  question.firstLabel = Tr("Frames");
  question.firstMost = scene::kMostFrames;
  question.secondLabel = Tr("Delay between frames (ms)");
  question.secondMost = scene::kMostDelayMs;
  using TMotion = scene::TAnimation::TMotion;
  const size_t sweptAt = swept.find(animation_.parameter);
  const int last = animation_.motion == TMotion::Turn    ? 0
                   : animation_.motion == TMotion::Point ? 1
                   : sweptAt != std::string::npos        ? 2 + static_cast<int>(sweptAt)
                                                         : 0;
  forms::TChoiceAnswer answer{last, animation_.frames, animation_.delayMs};
  if (!forms::AskChoice(this, question, answer)) return;
  scene::TAnimation animation;
  animation.motion = answer.choice == 0   ? TMotion::Turn
                     : answer.choice == 1 ? TMotion::Point
                                          : TMotion::Sweep;
  if (answer.choice >= 2) animation.parameter = swept.at(static_cast<size_t>(answer.choice - 2));
  animation.frames = answer.first;
  animation.delayMs = answer.second;
  animation_ = animation;
  const std::string suggested =
      (Document->Path().empty() ? std::string("curve")
                                : std::filesystem::path(Document->Path()).stem().string()) +
      ".gif";
  const std::string path =
      forms::AskSaveFileName(this, Tr("Export animation"), suggested, Tr("GIF animation (*.gif)"));
  if (!path.empty()) ExportAnimationTo(path, animation);
}

bool TCurveWindow::ExportAnimationTo(const std::string& path, const scene::TAnimation& animation) {
  const scene::TSketch sketch = Document->Sketch();
  // The first failure of a frame, told once as the plot's box tells it.
  scene::TPlotResult failed;
  std::string fault;
  scene::TFrameFailures failures;
  failures.error = [&failed](const scene::TPlotResult& result) {
    if (failed.message.empty()) failed = result;
  };
  failures.fault = [&](const rtl::EMathError& f, const scene::TProgress& progress,
                       const graph3d::TView3D& view, double t) {
    if (fault.empty())
      fault = rtl::ErrorReportText(f.what()) + "\n" + FaultCause(f, progress, sketch, view, t);
  };
  std::string error;
  bool written = false;
  // Off the windows' thread, on every core, with the frames done in a dialog and Cancel.
  forms::TBackground state;
  state.count = animation.frames;
  scene::TAnimationWork work;
  work.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  work.cancel = &state.cancel;
  work.progress = [&state](int done, int) { state.done = done; };
  const scene::TPictureWords words = PictureWords();
  forms::RunInBackground(
      this, forms::Tr("Export animation"), forms::Tr("Drawing the frames of %1", {path}), state,
      [&] {
        try {
          written = scene::WriteAnimation(sketch, animation, path, failures,
                                          picture::DrawTextOnBitmap, words, error, work);
        } catch (const rtl::EMathError& f) {  // before any frame: a number beyond the range
          error = rtl::ErrorReportText(f.what());
        }
      },
      WhileExporting);
  if (state.cancel) return false;  // nothing written, an older file as it was
  if (!written) {
    forms::Application->MessageBox(
        forms::Tr("Cannot export the animation to %1:\n%2", {path, error}),
        forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  if (!failed.message.empty()) {
    const std::string& text = scene::ExpressionText(sketch, failed.expression, failed.curve);
    forms::Application->MessageBox(failed.message, forms::Tr("Error"), forms::TBoxKind::Error,
                                   ErrorDetail(failed, text));
  } else if (!fault.empty()) {
    forms::Application->MessageBox(fault, forms::Application->Title, forms::TBoxKind::Error);
  }
  return true;
}

void TCurveWindow::ReopenLastSession() {
  const std::string path = session::LastSessionPath();
  if (path.empty()) return;
  if (OpenFile(path, false)) Resume(session::LastSessionFile());
}

void TCurveWindow::Toggle(std::string scene::TSketch::*option, const char* on) {
  Change(option, Document->Sketch().*option == on ? "off" : on);
}

void TCurveWindow::MoveTo(const std::string& t0) {
  Change(&scene::TSketch::t0, t0);
}

void TCurveWindow::Step(int direction) {
  const scene::TSketch& sketch = Document->Sketch();
  const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
  if (!(t2 > t1)) return;
  const double t0 = rtl::TextToReal(sketch.t0) + direction * (t2 - t1) / 100;
  MoveTo(ShortestText(std::clamp(t0, t1, t2), kPointResolution * (t2 - t1)));
}

void TCurveWindow::PlayOrPause() {
  if (!playing_) {
    const scene::TSketch& sketch = Document->Sketch();
    if (!(rtl::TextToReal(sketch.t2) > rtl::TextToReal(sketch.t1))) {
      forms::Application->MessageBox(
          forms::Tr("The point runs from t1 to t2: with t2 not above t1 it has nowhere to go."),
          forms::Application->Title, forms::TBoxKind::Information);
      return;
    }
  }
  playing_ = !playing_;
  if (playing_) {
    lastFrame_ = Document->Now();
    player_->Start(0);
  } else {
    player_->Stop();
  }
  ShowPlaying();
}

void TCurveWindow::ShowPlaying() {
  PlayButton->SetCaption(playing_ ? forms::Tr("Pause") : forms::Tr("Play"));
}

void TCurveWindow::NextFrame() {
  if (!playing_) return;
  // Until this frame is drawn whole: an error box, or a fault, stops the playing.
  playing_ = false;
  struct TShowPlaying {
    TCurveWindow& window;
    ~TShowPlaying() { window.ShowPlaying(); }
  } showPlaying{*this};
  const scene::TSketch sketch = Document->Sketch();
  const auto now = Document->Now();
  const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
  if (!(t2 > t1)) return;
  const double lap = std::max(1, LapBox->Value());
  const double t0 = document::PlayedT0(rtl::TextToReal(sketch.t0), t1, t2, seconds, lap);
  MoveTo(ShortestText(t0, kPointResolution * (t2 - t1)));
  Document->Flush();  // this frame drawn before the next is asked for
  playing_ = !Document->LastPlot().failed;
  if (playing_) player_->Start(kFrameMs);
}

void TCurveWindow::ShowPoint() {
  const scene::TSketch& sketch = Document->Sketch();
  if (PointBox->Text() != sketch.t0) PointBox->SetText(sketch.t0);
  // The numbers and the slider depend on the expressions, t1, t2, t0 and the parameters alone:
  // a turn or a zoom keeps them.
  std::string key;
  for (const std::string* field :
       {&sketch.x, &sketch.y, &sketch.z, &sketch.t1, &sketch.t2, &sketch.t0, &sketch.r, &sketch.s,
        &sketch.c, &sketch.j, &sketch.n})
    key.append(*field).push_back('\n');
  if (pointKnown_ && key == pointKey_) return;
  pointKey_ = key;
  graph3d::TView3D view;
  sampling::TExpressions e;
  std::string text;
  pointKnown_ = false;
  try {
    scene::ReadSketch(sketch, view, e);
    const double t0 = scene::PlotOptionsOf(sketch).t0;
    if (view.T2 > view.T1) {
      const double share = std::clamp((t0 - view.T1) / (view.T2 - view.T1), 0.0, 1.0);
      PointSlider->SetValue(static_cast<int>(std::lround(share * kSliderSteps)));
    }
    PointSlider->SetEnabled(view.T2 > view.T1);
    scene::TParameters parameters;
    std::string problem;
    if (!scene::ReadParameters(sketch, parameters, problem)) {
      Readout->SetCaption(problem);
      return;
    }
    scene::SetParameters(parameters, calc_);
    geometry_ = scene::Geometry(calc_, e, t0, view.T1, true);
    pointKnown_ = true;
    for (const TReadoutLine& line : GeometryReadout(geometry_, "%.10g", true)) {
      if (!text.empty()) text.push_back('\n');
      text.append(ReadoutName(line.name)).append("  ").append(line.value);
    }
  } catch (const rtl::EMathError& fault) {
    text = forms::Tr("No numbers: %1", {rtl::ErrorReportText(fault.what())});
  }
  Readout->SetCaption(text);
}

std::string TCurveWindow::ReadoutText() const {
  if (!pointKnown_) return {};
  std::string text;
  for (const TReadoutLine& line : GeometryReadout(geometry_, "%.17g"))
    text += line.name + " " + line.value + "\n";
  return text;
}

const forms::TFormDef& CurveWindowDefinition() {
  using forms::TControlKind;
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "CurveWindow";
    d.caption = "spacecurve";
    // To the right of the picture (600 wide at x = 50), level with its top.
    d.left = 670;
    d.top = 220;
    d.width = 340;
    d.height = 430;
    d.visible = true;
    d.font = {"MS Sans Serif", 10};
    d.closeAction = forms::TCloseAction::Hide;
    d.onCreate = forms::On<&TCurveWindow::Setup>();
    forms::TControlDef file =
        forms::Control(TControlKind::StaticText, "FileLabel", 8, 34, 324, 20, "");
    file.field = forms::Field<&TCurveWindow::FileLabel>();
    forms::TControlDef note =
        forms::Control(TControlKind::StaticText, "NoteLabel", 8, 56, 324, 40, "");
    note.field = forms::Field<&TCurveWindow::NoteLabel>();
    note.wordWrap = true;
    forms::TControlDef plotNote =
        forms::Control(TControlKind::StaticText, "PlotNoteLabel", 8, 100, 324, 84, "");
    plotNote.field = forms::Field<&TCurveWindow::PlotNoteLabel>();
    plotNote.wordWrap = true;
    forms::TControlDef pointLabel =
        forms::Control(TControlKind::StaticText, "PointLabel", 8, 194, 20, 20, "t0");
    pointLabel.field = forms::Field<&TCurveWindow::PointLabel>();
    forms::TControlDef slider =
        forms::Control(TControlKind::Slider, "PointSlider", 30, 190, 200, 24);
    slider.spoken = forms::Spoken("t0, the moving point");
    slider.minValue = 0;
    slider.maxValue = kSliderSteps;
    slider.increment = kSliderArrowStep;
    slider.field = forms::Field<&TCurveWindow::PointSlider>();
    forms::TControlDef box = forms::Control(TControlKind::Edit, "PointBox", 236, 190, 96, 24, "1");
    box.spoken = forms::Spoken("t0");
    box.field = forms::Field<&TCurveWindow::PointBox>();
    forms::TControlDef play =
        forms::Control(TControlKind::Button, "PlayButton", 8, 222, 80, 26, "Play");
    play.field = forms::Field<&TCurveWindow::PlayButton>();
    forms::TControlDef lapLabel =
        forms::Control(TControlKind::StaticText, "LapLabel", 96, 226, 60, 20, "Lap (s)");
    lapLabel.field = forms::Field<&TCurveWindow::LapLabel>();
    forms::TControlDef lap = forms::Control(TControlKind::SpinEdit, "LapBox", 160, 222, 50, 26);
    lap.spoken = forms::Spoken("seconds a lap takes");
    lap.value = kDefaultLapSeconds;
    lap.minValue = 1;
    lap.maxValue = 600;
    lap.field = forms::Field<&TCurveWindow::LapBox>();
    forms::TControlDef copy =
        forms::Control(TControlKind::Button, "CopyButton", 232, 222, 100, 26, "Copy numbers");
    copy.field = forms::Field<&TCurveWindow::CopyButton>();
    forms::TControlDef readout =
        forms::Control(TControlKind::StaticText, "Readout", 8, 256, 324, 168, "");
    readout.field = forms::Field<&TCurveWindow::Readout>();
    readout.selectable = true;
    d.controls = {file, note,     plotNote, pointLabel, slider, box,
                  play, lapLabel, lap,      copy,       readout};
    // The parameters' rows, placed and shown when the expressions read them.
    for (const scene::TParameterFields& p : scene::kParameters) {
      const auto row = [&p](TControlKind kind, const char* part, int left, int width,
                            const std::string& text) {
        forms::TControlDef c =
            forms::Control(kind, RowControl(p.letter, part), left, kRowsTop, width, 24, text);
        c.visible = false;
        return c;
      };
      d.controls.push_back(row(TControlKind::StaticText, "Label", 8, 14, std::string(1, p.letter)));
      forms::TControlDef slider = row(TControlKind::Slider, "Slider", 24, 96, "");
      slider.minValue = 0;
      slider.maxValue = kSliderSteps;
      slider.increment = kSliderArrowStep;
      d.controls.push_back(slider);
      const scene::TSketch defaults;
      d.controls.push_back(row(TControlKind::Edit, "Value", 124, 56, defaults.*p.value));
      d.controls.push_back(row(TControlKind::Edit, "Low", 184, 34, defaults.*p.low));
      d.controls.push_back(row(TControlKind::Edit, "High", 222, 34, defaults.*p.high));
      d.controls.push_back(row(TControlKind::Button, "Play", 260, 38, "Play"));
      forms::TControlDef seconds = row(TControlKind::SpinEdit, "Seconds", 300, 36, "");
      seconds.value = kDefaultLapSeconds;
      seconds.minValue = 1;
      seconds.maxValue = 600;
      d.controls.push_back(seconds);
    }
    // The further curves' rows, placed and shown while each curve exists.
    for (const scene::TFurtherCurveFields& f : scene::kFurtherCurves) {
      const auto row = [&f](TControlKind kind, const char* part, int left, int width,
                            const std::string& text) {
        forms::TControlDef c =
            forms::Control(kind, CurveControl(f.number, part), left, kRowsTop, width, 24, text);
        c.visible = false;
        return c;
      };
      d.controls.push_back(row(TControlKind::CheckBox, "Shown", 6, 18, ""));
      d.controls.push_back(row(TControlKind::Button, "Colour", 24, 20, ""));
      d.controls.push_back(row(TControlKind::Edit, "X", 46, 64, ""));
      d.controls.push_back(row(TControlKind::Edit, "Y", 112, 64, ""));
      d.controls.push_back(row(TControlKind::Edit, "Z", 178, 64, ""));
      d.controls.push_back(row(TControlKind::Edit, "T1", 244, 32, ""));
      d.controls.push_back(row(TControlKind::Edit, "T2", 278, 32, ""));
      d.controls.push_back(row(TControlKind::Button, "Remove", 312, 22, "\u00d7"));
    }
    return d;
  }();
  return def;
}
