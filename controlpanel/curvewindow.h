// The curve window: a third window of the program's own, beside the picture, with the menu bar
// (File, Edit, View, Help) and the open file's name, title and note. It keeps the document's
// work in curve files and moves its point; it knows the other windows only by what start-up
// gives it.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/menu.h"
#include "platform/forms/spinedit.h"
#include "scene/animation.h"
#include "scene/charts.h"
#include "scene/curvefile.h"
#include "scene/geometry.h"
#include "scene/landmarks.h"
#include "scene/totals.h"

class TCurveWindow : public forms::TForm {
 public:
  forms::TStaticText* FileLabel = nullptr;
  forms::TStaticText* NoteLabel = nullptr;
  forms::TStaticText* PlotNoteLabel = nullptr;  // what the last plot left out
  // The moving point: t0 on a slider over [t1, t2] and in a box, Play/Pause with the seconds a
  // lap takes, and the numbers at the point.
  forms::TStaticText* PointLabel = nullptr;
  forms::TSlider* PointSlider = nullptr;
  forms::TEdit* PointBox = nullptr;
  forms::TButton* PlayButton = nullptr;
  forms::TStaticText* LapLabel = nullptr;
  forms::TSpinEdit* LapBox = nullptr;
  forms::TButton* CopyButton = nullptr;
  forms::TStaticText* Readout = nullptr;
  // Under the readout: the totals over [t1, t2] (and for a closed curve what they mean), and a
  // chart of a quantity along the curve
  // with a line at t0 (hidden until one is chosen), which a click or a drag moves.
  forms::TStaticText* TotalsLabel = nullptr;
  forms::TStaticText* ClosedLabel = nullptr;  // what a closed curve's totals mean
  forms::TImage* ChartImage = nullptr;
  // The special points, a row each, while the View menu marks them.
  forms::TListBox* SpecialList = nullptr;
  const std::vector<scene::TSpecialPoint>& SpecialPoints() const { return specialPoints_; }
  // The tube's radius, under the readout while the curves are drawn as tubes.
  forms::TStaticText* TubeLabel = nullptr;
  forms::TEdit* TubeBox = nullptr;

  // The document it shows and changes.
  document::TDocument* Document = nullptr;
  // The picture's commands, which its menus offer (given at start-up).
  struct TPictureCommands {
    std::function<void()> redraw, fit, copy, exportPicture, exit;
    // The picture's size in pixels, which an animation's frames take.
    std::function<std::pair<int, int>()> size;
  } PictureCommands;
  // What it offers the picture window: the right button's menu (Undo, Redo, the switches and
  // the point's commands) and the point's keys. Made by Setup.
  std::vector<forms::TMenuItem> PictureMenu;
  std::vector<std::pair<std::string, std::function<void()>>> PictureKeys;

  // Handlers, bound in the window's definition.
  void Setup(forms::TObject* Sender);

  // The File menu's commands.
  void Open();
  // Opens `path`, asking first when the work is not saved; a file that cannot be read is told
  // in a box and changes nothing. `keep` false: the curve is loaded but not as the open file
  // (an example, the last session), so that Save asks for a name.
  bool OpenFile(const std::string& path, bool keep = true);
  // Curve `curve` (1, the panel's, to 8) drawn through the points of a table asked for, or of
  // the table at `path`, its t1 and t2 the table's: one step. A table that cannot be read is
  // told in a box and changes nothing.
  void OpenPoints(int curve);
  bool OpenPointsFile(const std::string& path, int curve);
  // A file dropped on a window: a table of points (by its ending) for the panel's curve, else
  // a curve file.
  void OpenDropped(const std::string& path);
  // False when nothing was saved (cancelled, or the file could not be written).
  bool Save();
  bool SaveAs();
  void ExportPicture();
  // Asks for the motion, the frames and the delay, then a file name.
  void ExportAnimation();
  // Writes the animation of the document's sketch to `path` off the windows' thread, with a
  // progress dialog and Cancel (false, and nothing written); a failure is told in a box.
  bool ExportAnimationTo(const std::string& path, const scene::TAnimation& animation);
  // Called on the windows' thread while an export runs (a test's hand in the middle of it).
  std::function<void()> WhileExporting;
  // Asks for a file name, then writes the shown curves' tubes there as its ending says (STL,
  // OBJ, PLY); a failure is told in a box and writes nothing.
  void ExportMesh();
  bool ExportMeshTo(const std::string& path);
  void ReopenLastSession();

  // The parameters the expressions read, a row each (the others hidden): the letter, a slider
  // over the parameter's range, its value, the range's two ends, Play (a sweep from one end to
  // the other and back) and the seconds a sweep takes.
  struct TParameterRow {
    char letter = 0;
    forms::TStaticText* label = nullptr;
    forms::TSlider* slider = nullptr;
    forms::TEdit *value = nullptr, *low = nullptr, *high = nullptr;
    forms::TButton* play = nullptr;
    forms::TSpinEdit* seconds = nullptr;
  };
  const TParameterRow& ParameterRow(char letter) const;
  // Curves 2 to 8, a row each while the curve exists: whether it is shown, its number in its
  // colour (a button that asks for another), its expressions and limits (each edited in place, a
  // step of the history when left) and Remove.
  struct TCurveRow {
    int number = 0;
    forms::TCheckBox* shown = nullptr;
    forms::TButton* colour = nullptr;
    forms::TEdit *x = nullptr, *y = nullptr, *z = nullptr, *t1 = nullptr, *t2 = nullptr;
    forms::TButton* remove = nullptr;
    forms::TButton* points = nullptr;   // drawn through a table's points
    forms::TButton* derived = nullptr;  // a menu of the curves made from it
  };
  const TCurveRow& CurveRow(int number) const {
    return curveRows_.at(static_cast<size_t>(number - 2));
  }
  // The definition's rows of the parameters and of the further curves, hidden until shown.
  static void AddParameterRowControls(forms::TFormDef& definition);
  static void AddCurveRowControls(forms::TFormDef& definition);
  static void AddChartControls(forms::TFormDef& definition);
  static void AddSpecialPointControls(forms::TFormDef& definition);
  static void AddTubeRowControls(forms::TFormDef& definition);
  // Adds the first curve not in the sketch (false when all eight are), or removes curve `number`.
  bool AddCurve();
  void RemoveCurve(int number);
  // Curve `number` drawn or left out; its colour asked for in a dialog (false: cancelled).
  void ShowCurve(int number, bool shown);
  bool ChooseColour(int number);
  // The parameter at `share` (0 to 1) of its range, as its slider puts it; plotted.
  void SlideParameter(char letter, double share);
  // Sweeping parameter `letter` (0: none).
  char Sweeping() const { return sweeping_; }
  void SweepOrStop(char letter);

  // The moving point: t0 as typed, plotted; a step of a hundredth of [t1, t2] forward (+1) or
  // back (-1); playing.
  void MoveTo(const std::string& t0);
  // A View entry's option: `on` when it was anything else, else "off"; then a plot.
  void Toggle(std::string scene::TSketch::*option, const char* on);
  void Step(int direction);
  void PlayOrPause();
  bool Playing() const { return playing_; }
  // The numbers at the point, as the readout shows them and as Copy puts them.
  const scene::TGeometry& Geometry() const { return geometry_; }
  std::string ReadoutText() const;
  // The chart shown under the readout (none: hidden), and what it is drawn against.
  void ShowChartOf(std::optional<scene::TChartQuantity> quantity);
  void ChartAgainst(scene::TChartAxis axis);
  std::optional<scene::TChartQuantity> ChartQuantity() const { return chartQuantity_; }
  scene::TChartAxis ChartAxis() const { return chartAxis_; }
  const scene::TChart& Chart() const { return chart_; }
  const raster::TBitmap& ChartBitmap() const { return chartBitmap_; }
  const scene::TTotals& Totals() const { return totals_; }
  // The View menu's chart entries.
  forms::TMenuItem ChartMenu();

  // The caption and the labels say which file is open and whether it is saved.
  void ShowState();
  // Loads `curve` as the open file `path`'s (empty: untitled), remembered among the recent.
  void Adopt(const scene::TCurve& curve, const std::string& path);
  // Takes the file at `path` as the open one and its contents as the saved state, beside what
  // the boxes hold (the last session's work on it).
  void Resume(const std::string& path);

 private:
  bool AskFirst();  // false: the person chose to keep the work as it is
  bool WriteTo(const std::string& path);
  // The slider, the box and the readout after a plot: t0 and [t1, t2] may have changed.
  void ShowPoint();
  void NextFrame();
  void ShowPlaying();
  // The menu bar, and the commands it shares with the picture's menu and keys.
  void MakeMenus();
  // The point's slider, box, Play and readout; the parameters' rows; the further curves' rows.
  void SetupPoint();
  void SetupParameterRows();
  void SetupCurveRows();
  void SetupTubeRow();
  // The rows of the parameters the expressions read and of the further curves there are, with
  // their values; the window's height follows the rows shown.
  void ShowParameters();
  // Each shows its rows from `top` down; where the next would go.
  int ShowParameterRows(int top);
  int ShowCurveRows(int top);
  int ShowTubeRow(int top);
  // The file's labels, the plot's notes and the point's controls, one under the other with no
  // empty band where a label says nothing; where the rows start.
  int LayOutPoint();
  // The rows of the curves the last plot left out say why.
  void MarkCurvesLeftOut(const std::vector<scene::TCurveLeftOut>& leftOut);
  void NextSweepFrame();
  // The special points' list: its choice moves the point; it lies from `top` down while shown
  // (where the next would go); its rows are the sketch's points, listed after each plot.
  void SetupSpecialList();
  int LayOutSpecialList(int top);
  void ShowSpecialPoints();
  std::vector<scene::TSpecialPoint> specialPoints_;
  // Parameter `letter`'s Play button as sweeping or not.
  void ShowSweep(char letter, bool sweeping);
  // A check item for each curve made from a curve, editing `field`'s list of them.
  std::vector<forms::TMenuItem> DerivedItems(scene::TFieldRef field);
  // One field set by the window: a step of the history, and a plot.
  void Change(scene::TFieldRef field, const std::string& text);
  // A box of the window bound to a field of the sketch (the point's, a parameter's, a curve's),
  // with its hint on how its text is read; `plot`: a changed text is drawn when left.
  void TakeBox(forms::TEdit& box, scene::TFieldRef field, bool plot,
               std::string (*hint)(const forms::TEdit&));
  // The person is typing in `box`: it has the focus and holds what is not yet a step.
  bool Typing(const forms::TEdit& box, scene::TFieldRef field) const;
  // The box shows its field as the document has it, unless the person is typing in it.
  void ShowText(forms::TEdit& box, scene::TFieldRef field);
  std::array<TParameterRow, 5> rows_;
  // The texts whose variables the rows last showed, and those variables' letters: a plot shows
  // the rows again, and reading two dozen texts anew each time costs more than comparing them.
  std::vector<std::string> readTexts_;
  std::string readLetters_;
  std::array<TCurveRow, scene::kMostCurves - 1> curveRows_;
  std::array<forms::TStaticText*, 5> curveHeadings_{};  // x, y, z, t from, t to
  std::unique_ptr<forms::TTimer> sweeper_;
  char sweeping_ = 0;
  int sweepDirection_ = 1;
  std::chrono::steady_clock::time_point lastSweep_;

  scene::TGeometry geometry_;
  bool pointKnown_ = false;  // geometry_ is of the last plot's sketch
  std::string pointKey_;     // what geometry_ was worked out from
  calcul::TCalcul calc_;     // the readout's, which keeps its expressions prepared
  std::unique_ptr<forms::TTimer> player_;
  bool playing_ = false;
  // The last frame of the playing or the sweep went to the plots' worker: its failure, once
  // shown, stops them.
  bool frameOnWorker_ = false;
  std::chrono::steady_clock::time_point lastFrame_;
  scene::TAnimation animation_;  // as last exported

  // The chart and the totals, each kept until what it depends on changes (not t0).
  void SetupChart();
  // The totals and the chart from `top` down; where the next would go.
  int LayOutChart(int top);
  void ShowChart();
  void ShowTotals();
  std::optional<scene::TChartQuantity> chartQuantity_;
  scene::TChartAxis chartAxis_ = scene::TChartAxis::T;
  scene::TChart chart_;
  std::string chartKey_, totalsKey_;
  raster::TBitmap chartBitmap_;
  scene::TTotals totals_;
};

const forms::TFormDef& CurveWindowDefinition();
