// The control panel: its controls and its handlers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "calcul/calcul.h"
#include "document/document.h"
#include "graph3d/recording.h"
#include "graph3d/view3d.h"
#include "graph3d/window_fit.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/spinedit.h"
#include "scene/plotrun.h"
#include "scene/samplecache.h"
#include "scene/scene.h"
#include "scene/sketch.h"

class TControl_Panel : public forms::TForm {
 public:
  forms::TStaticText *StaticText10 = nullptr, *StaticText7 = nullptr, *StaticText8 = nullptr,
                     *StaticText14 = nullptr, *StaticText15 = nullptr, *StaticText16 = nullptr,
                     *StaticText1 = nullptr, *StaticText2 = nullptr, *StaticText4 = nullptr,
                     *StaticText5 = nullptr, *StaticText6 = nullptr;
  forms::TSpinEdit *SpinEditAlfa = nullptr, *SpinEditBeta = nullptr;
  forms::TEdit *EditX1 = nullptr, *EditX2 = nullptr, *EditY1 = nullptr, *EditY2 = nullptr,
               *EditT1 = nullptr, *EditT2 = nullptr, *EditRovX = nullptr, *EditRovY = nullptr,
               *EditRovZ = nullptr;
  forms::TButton* Exit_Button = nullptr;

  ~TControl_Panel() override;

  // Handlers, bound in the panel's definition.
  void SetDraw3D(forms::TObject* Sender);
  void Krivka(forms::TObject* Sender);
  void SetY2(forms::TObject* Sender);
  void Exit(forms::TObject* Sender);

  // The document the boxes show and change: each box's text is its field's, as typed, and a
  // change of the document from elsewhere is written into the boxes as a person would type it
  // (leaving x1, x2 or y1 runs SetY2 when its text changed), without plotting.
  document::TDocument* Document = nullptr;
  // The picture window's parts and the evaluator with its window, which the panel plots with
  // (given at start-up).
  forms::TForm* PictureWindow = nullptr;
  forms::TImage* PictureImage = nullptr;
  graph3d::TView3D* View = nullptr;
  calcul::TCalcul* Calcul = nullptr;
  forms::TForm* CalculWindow = nullptr;
  // Makes the picture window and the others, when the panel is made (SetDraw3D).
  std::function<void(TControl_Panel&)> MakeWindows;

  // Copies the panel's fields into the view state; fills the three expression texts
  // (Windows-1250 bytes, as the evaluator reads them).
  void ReadParameters(std::string& x, std::string& y, std::string& z);

  // Told when a plot's picture is shown, for every plot that got past reading the boxes (on
  // the windows' thread or off it).
  std::function<void()> PlotStarted;
  // After a plot that took longer than this many milliseconds (a frame), the next ones are
  // drawn off the windows' thread and shown when ready, the older picture staying until then;
  // below 0, every plot is drawn on the windows' thread.
  int BackgroundAfterMs = 16;
  // A plot is being drawn off the windows' thread.
  bool Plotting() const { return running_ != nullptr; }

  // Commands of the picture and the keys; each writes the boxes and plots through them.
  void Redraw();
  void Fit();
  void ZoomAt(double notches, int x, int y);
  void TurnBy(int dx, int dy);  // from where the drag started
  // The angles by their boxes' steps (Ctrl and an arrow); a wheel's notches about the middle
  // (+ and -). Each a step of the history.
  void TurnByStep(int turns, int tilts);
  void ZoomAtCentre(double notches);
  void CopyPicture();
  // The picture window has a new size (its picture already has it): the window read again, and
  // a plot.
  void PictureResized();
  void SavePicture();

 private:
  void BindViewCommands();
  // Each box writes its text into its field of the document; hints on what a text is read as.
  void BindBoxes();
  // The boxes as the document has them.
  void ShowSketch();
  // The angles written into their boxes (wrapped, kept to 0-90) as a step of `gesture`.
  void TurnTo(long alpha, long beta, int gesture);
  // Zoomed about pixel (x, y) as a step of `gesture`.
  void ZoomBy(double notches, int x, int y, int gesture);
  void WriteWindow(const graph3d::TWindowEnds& ends, double step);
  // The sketch as it stands now is a step of the history (of the gesture under way, if any):
  // a box left with a changed text, an angle's steps, a drag, a run of wheel notches, Fit.
  void RecordStep();
  // The picture as the sketch asks: the exact one, or drawn smooth from the last plot's paths.
  void ShowPicture();
  // The request for a plot of the document's sketch as the picture is now.
  scene::TPlotRequest MakeRequest() const;
  // A plot's outcome shown: its picture (unless refused before drawing), then, `shown` (not on
  // its way to a newer one), its fault, failure's box, notes and the step it made.
  void Apply(scene::TPlotOutcome& outcome, const scene::TPlotRequest& request, bool shown);
  void PlotDone(const scene::TPlotResult& result, const scene::TSketch& sketch, bool drawn);
  // `request` on the worker, or after the one under way (replacing one that waits); shown by
  // PollWorker when done.
  struct TJob;
  void PlotOnWorker(scene::TPlotRequest request);
  void PollWorker();
  double lastPlotMs_ = 0;
  std::unique_ptr<scene::TPlotOutcome> inline_;  // kept: its picture's memory is used again
  // The refined curves of the last plots, here and on the worker: a slider samples again only
  // what reads its parameter.
  std::shared_ptr<scene::TSampleCache> samples_ = std::make_shared<scene::TSampleCache>();
  std::shared_ptr<TJob> running_;
  std::optional<scene::TPlotRequest> waiting_;
  std::unique_ptr<forms::TTimer> poll_;
  std::jthread worker_;  // joined when the panel goes
  long dragAlpha_ = 0, dragBeta_ = 0;
  // The gesture that the changes under way belong to: its name and its number (0: none).
  std::string gestureName_;
  int gesture_ = 0, gestures_ = 0, wheelRun_ = 0;
  std::chrono::steady_clock::time_point lastWheel_{};
  bool turning_ = false, turnPlotAsked_ = false;  // TurnTo writing both angles
  bool loading_ = false;          // ShowSketch is writing the boxes: their changes do not plot
  graph3d::TRecording lastPlot_;  // what the last plot drew, for saving it as vector paths
};

extern TControl_Panel* Control_Panel;

const forms::TFormDef& ControlPanelDefinition();
