/*
 * Ties the curve window to the document: it lays out the window, shows the document's state, and
 * opens, saves and exports the curve. Setup registers callbacks with the document, so a change or
 * a finished plot comes back here as ShowState, ShowParameters and ShowPoint. Edits go the other
 * way, through TakeBox and Change, which set a field, record a step of the history and ask for a
 * plot. The layout is a chain in which each part takes the top it may start at and returns the
 * next one. What replaces the curve by OpenFile passes AskFirst, so unsaved changes are asked
 * about before anything is read.
 */
#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>

#include "controlpanel/curvewindow_parts.h"
#include "controlpanel/hints.h"
#include "document/player.h"
#include "platform/files/filewrite.h"
#include "platform/forms/application.h"
#include "platform/forms/background.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "platform/picture/bitmaptext.h"
#include "platform/picture/video.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"
#include "report/explain.h"
#include "session/session.h"

using namespace curvewindow;

namespace {

const char kCurveFilter[] = "Curve file (*.curve)";

}  // namespace

// The last part of the path with its ending: "curves/knot.curve" gives "knot.curve".
std::string curvewindow::FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The first of the three variables that is set and not empty decides, in this order, and its first
// two characters are the answer: "cs_CZ.UTF-8" gives "cs". With none set it is "en".
std::string curvewindow::Language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && value[0] != '\0')
      return std::string(value).substr(0, 2);
  return "en";
}

// Runs when the window is created. Document has to be set by then, as the callbacks are registered
// with it here and the first display reads it.
void TCurveWindow::Setup(forms::TObject*) {
  MakeMenus();
  document::TDocument& doc = *Document;
  OnFileDropped = [this](const std::string& path) { OpenDropped(path); };
  doc.Changed.push_back([this] { ShowState(); });
  doc.PlotDone.push_back([this](const document::TPlotReport& report) {
    std::string text;
    // The line break goes between notes only, so a single note has no empty line above it and no
    // notes leave the caption empty, which hides the label.
    for (const std::string& note : report.notes) text += (text.empty() ? "" : "\n") + note;
    PlotNoteLabel->SetCaption(text);
    MarkCurvesLeftOut(report.curvesLeftOut);
    ShowSpecialPoints();
    ShowParameters();  // the notes' height moves what is under them
    ShowPoint();
  });
  // The point's keys in the picture, where a person looks while moving it.
  PictureKeys = {{"Left", [this] { Step(-1); }}, {"Right", [this] { Step(1); }}, {"Space", [this] {
                                                                                    PlayOrPause();
                                                                                  }}};
  SetupPoint();
  SetupParameterRows();
  SetupCurveRows();
  SetupChart();
  SetupSpecialList();
  SetupTubeRow();
  // Registered after ShowState, because LayOutPoint decides from NoteLabel's caption whether the
  // note takes room, and ShowState sets that caption. The first display below keeps the same
  // order.
  doc.Changed.push_back([this] { ShowParameters(); });
  ShowState();
  ShowPoint();
  ShowParameters();
}

// Lays out the whole window from top to bottom: the point and what belongs to it, the tube's row,
// the parameters' rows, then the curves' rows. Call it after anything that changes a height or
// shows or hides a control, since the parts below do not move by themselves.
void TCurveWindow::ShowParameters() {
  const int rowsTop = LayOutPoint();
  const int bottom = ShowCurveRows(ShowParameterRows(ShowTubeRow(rowsTop)));
  // As tall as what it shows.
  const int height = bottom + (bottom > rowsTop ? kRowsBottom : 0);
  if (ClientHeight() != height) SetClientHeight(height);
}

// Places everything from the file's name down to the special points and returns the top for the
// rows. A label without text is hidden and takes no room.
int TCurveWindow::LayOutPoint() {
  constexpr int kGap = 4;
  int top = FileLabel->Top() + FileLabel->Height() + kGap;
  for (forms::TStaticText* label : {NoteLabel, PlotNoteLabel}) {
    const bool says = !label->Caption().empty();
    label->SetVisible(says);
    if (!says) continue;
    label->SetTop(top);
    top += label->Height() + kGap;
  }
  // The point's controls keep their places to one another, as the definition has them.
  const int shift = top - PointSlider->Top();
  if (shift != 0)
    for (forms::TControl* control : std::initializer_list<forms::TControl*>{
             PointLabel, PointSlider, PointBox, PlayButton, LapLabel, LapBox, CopyButton, Readout})
      control->SetTop(control->Top() + shift);
  // Under the readout: the totals and the chart, then the special points.
  return LayOutSpecialList(LayOutChart(Readout->Top() + Readout->Height() + kGap));
}

// The way for a change made in one go, such as a button's: the field is set before the step is
// recorded, so the step holds the new text. Boxes that are typed into use TakeBox, which records
// only when the typing ends.
void TCurveWindow::Change(scene::TFieldRef field, const std::string& text) {
  Document->Set(field, text);
  Document->Record();
  Document->RequestPlot();
}

// Gives a box its handlers for one field. The handlers hold a reference to the box, so it has to
// last as long as they can be called. With `plot` false, a finished change is recorded without
// asking for a plot.
void TCurveWindow::TakeBox(forms::TEdit& box, scene::TFieldRef field, bool plot,
                           std::string (*hint)(const forms::TEdit&)) {
  // Each keystroke is the field's, as in the panel's boxes; leaving the box or Enter makes what
  // was typed a step, and a plot.
  box.OnTextChanged = [this, &box, field, hint] {
    box.SetHint(hint(box));
    Document->Set(field, box.Text());
  };
  box.OnExit = box.OnEnter = [this, &box, field, plot](forms::TObject*) {
    // Compared with the last recorded step, not with the sketch, which already has each keystroke.
    // Enter followed by leaving the box thus makes one step, and leaving an untouched box makes
    // none.
    if (field.Of(Document->History.Recorded()) == box.Text()) return;
    Document->Set(field, box.Text());
    Document->Record();
    if (plot) Document->RequestPlot();
  };
}

// True while the box has the focus and its text is not yet recorded, that is, between the first
// keystroke and Enter or leaving it.
bool TCurveWindow::Typing(const forms::TEdit& box, scene::TFieldRef field) const {
  return FocusedControl() == &box && field.Of(Document->History.Recorded()) != box.Text();
}

void TCurveWindow::ShowText(forms::TEdit& box, scene::TFieldRef field) {
  const std::string& text = field.Of(Document->Sketch());
  // A change from elsewhere must not replace what a person is halfway through typing. The box
  // catches up at a later call, once its text is recorded or the focus has gone.
  if (box.Text() != text && !Typing(box, field)) box.SetText(text);
}

// Shows the file's name, its title and note, and whether there are unsaved changes. Title and note
// are taken in the language that Language() finds.
void TCurveWindow::ShowState() {
  const std::string& path = Document->Path();
  const std::string name = path.empty() ? forms::Tr("untitled") : FileName(path);
  SetCaption(name + "[*] \u2014 spacecurve");
  SetModified(Document->Unsaved());
  const std::string title = scene::Translated(Document->Saved(), "title", Language());
  // A file knot.curve with the title "Knot" reads "Knot (knot.curve)"; without a title the name
  // stands alone.
  FileLabel->SetCaption(title.empty() ? name : title + " (" + name + ")");
  NoteLabel->SetCaption(scene::Translated(Document->Saved(), "note", Language()));
}

// An empty path opens the curve as untitled and leaves the list of recent files alone.
void TCurveWindow::Adopt(const scene::TCurve& curve, const std::string& path) {
  if (!path.empty()) session::RememberRecent(path);
  Document->Open(curve, path);
}

// True means that the caller may replace the curve. It has to be asked before the document is
// touched.
bool TCurveWindow::AskFirst() {
  if (!Document->Unsaved()) return true;
  switch (forms::Application->AskUnsavedChanges(
      forms::Tr("The curve has changes that are not saved. Save them first?"))) {
    case forms::TAnswer::Save:
      // Save's own result counts: a dismissed file dialog or a failed write returns false, so the
      // caller stops and the changes are not lost.
      return Save();
    case forms::TAnswer::Discard:
      return true;
    case forms::TAnswer::Cancel:
      return false;
  }
  // An answer that is none of the three is taken as Cancel.
  return false;
}

void TCurveWindow::Open() {
  const std::string& open = Document->Path();
  // The dialog starts in the folder of the open file; an untitled curve gives it an empty folder.
  const std::string folder =
      open.empty() ? std::string() : std::filesystem::path(open).parent_path().string();
  const std::string path =
      forms::AskOpenFileName(this, forms::Tr("Open a curve"), folder, forms::Tr(kCurveFilter));
  if (!path.empty()) OpenFile(path);
}

// Returns true only when the curve was read and opened. A refusal at the question and a file that
// cannot be read both leave the document as it was.
bool TCurveWindow::OpenFile(const std::string& path, bool keep) {
  if (!AskFirst()) return false;
  scene::TCurve curve;
  std::string error;
  // Read into a local curve first, so that a failure halfway leaves the document's own curve
  // untouched.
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

// Unlike OpenFile, a file that cannot be read shows no box here and the call simply ends.
void TCurveWindow::Resume(const std::string& path) {
  scene::TCurve onDisk;
  std::string error;
  // A file that is gone or no longer reads leaves the work untitled: Save asks for a name.
  if (path.empty() || !scene::ReadCurveFile(path, onDisk, error)) return;
  Document->Resume(path, onDisk);
}

bool TCurveWindow::WriteTo(const std::string& path) {
  std::string error, text;
  // The text is made in full before the file is opened for writing: if the curve cannot be put
  // into text, the second call is not reached and an older file keeps its contents. Either failure
  // fills `error` for the box.
  if (!scene::CurveFileText(Document->Curve(), text, error, path) ||
      !picture::WriteWholeFile(text, path, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot save the curve to %1:\n%2", {path, error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  // Only after a complete write, so that a failed one does not make the document count as saved.
  Document->SavedAs(path);
  session::RememberRecent(path);
  return true;
}

bool TCurveWindow::Save() {
  const std::string path = Document->Path();
  // An untitled curve has nowhere to go yet, so Save becomes SaveAs.
  return path.empty() ? SaveAs() : WriteTo(path);
}

bool TCurveWindow::SaveAs() {
  const std::string& open = Document->Path();
  const std::string suggested = open.empty() ? std::string("curve.curve") : open;
  const std::string path =
      forms::AskSaveFileName(this, forms::Tr("Save the curve"), suggested, forms::Tr(kCurveFilter));
  // A dismissed dialog gives an empty path and false, which AskFirst passes on as a reason to
  // stop.
  return !path.empty() && WriteTo(path);
}

void TCurveWindow::ExportPicture() {
  PictureCommands.exportPicture();
}

// Asks for the motion and the timing, then for a file, and refuses an ending it cannot write
// before any frame is drawn. Dismissing either dialog ends it without a file.
void TCurveWindow::ExportAnimation() {
  using forms::Tr;
  forms::TChoiceQuestion question;
  question.title = Tr("Export animation");
  question.choiceLabel = Tr("Motion");
  // The places in this list are read back by number below: 0 is the turn, 1 the point, and 2 + k
  // the parameter swept[k].
  question.choices = {Tr("The view turns once around"), Tr("The point runs from t1 to t2")};
  // And a sweep of each parameter the expressions read (not n, which is whole).
  std::string swept;
  // A parameter's letter and its choice are added together, so the two lists keep step. With swept
  // "rc", choice 3 means swept.at(1), which is c.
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
  // The motion exported last is offered again. If that was a sweep of a parameter whose row is no
  // longer shown, the first choice, the turn, is offered instead.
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
  // Kept as soon as the question is answered, so the settings are offered again even when the file
  // dialog is dismissed.
  animation_ = animation;
  // Only the ending is exchanged: knot.curve suggests "knot.gif", and an untitled curve
  // "curve.gif".
  const std::string suggested =
      (Document->Path().empty() ? std::string("curve")
                                : std::filesystem::path(Document->Path()).stem().string()) +
      ".gif";
  // The kind of file is the name's ending; videos where this build can write them.
  const std::string filters = picture::VideosBuilt()
                                  ? Tr("GIF animation (*.gif)") + ";;" + Tr("WebM video (*.webm)") +
                                        ";;" + Tr("MP4 video (*.mp4)")
                                  : Tr("GIF animation (*.gif)");
  const std::string path = forms::AskSaveFileName(this, Tr("Export animation"), suggested, filters);
  if (path.empty()) return;
  const std::string ending = picture::LowerEnding(path);
  const bool video = picture::VideoKindOfName(path) != picture::TVideoKind::None;
  // A GIF always passes; a video's ending passes only where videos are built in. The box tells the
  // two refusals apart: a .webm without video support is a matter of the build, a .txt is a matter
  // of the name.
  if (ending != "gif" && (!video || !picture::VideosBuilt())) {
    const std::string why =
        video ? Tr("this build of spacecurve has no video: it was made without FFmpeg's libraries")
              : Tr("its ending is none of .gif, .webm, .mp4");
    forms::Application->MessageBox(forms::Tr("Cannot export the animation to %1:\n%2", {path, why}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return;
  }
  ExportAnimationTo(path, animation);
}

// Draws the frames on another thread and returns true when the file was written, even if some
// frame had a failure, which is then told in a box. False means that it was cancelled, could not
// start or could not be written.
bool TCurveWindow::ExportAnimationTo(const std::string& path, const scene::TAnimation& asked) {
  // A copy, so that the work off this thread reads a sketch of its own and not the document's.
  const scene::TSketch sketch = Document->Sketch();
  // The frames are the picture as the window shows it, of its size.
  scene::TAnimation animation = asked;
  // The asked size stays when the picture gives none.
  if (PictureCommands.size) std::tie(animation.width, animation.height) = PictureCommands.size();
  // The first failure of a frame, told once as the plot's box tells it.
  scene::TPlotResult failed;
  scene::TFrameFailures failures;
  failures.error = [&failed](const scene::TPlotResult& result) {
    if (failed.message.empty()) failed = result;
  };
  // Told on the work's thread: what it came from is put in words on this one, afterwards.
  struct TFault {
    std::exception_ptr fault;
    scene::TProgress progress;
    graph3d::TView3D view;
    double t = 0;
  };
  std::optional<TFault> firstFault;
  failures.fault = [&](const rtl::EMathError&, const scene::TProgress& progress,
                       const graph3d::TView3D& view, double t) {
    if (firstFault) return;
    // This has to be called while the fault is being handled, since std::current_exception returns
    // null elsewhere. The pointer keeps the exception alive, so it can be thrown again on this
    // thread after the work.
    firstFault.emplace().fault = std::current_exception();
    firstFault->progress = progress;
    firstFault->view.TakeStateOf(view);
    firstFault->t = t;
  };
  std::string error;
  bool written = false;
  // The words of every frame are made here: nothing off this thread translates.
  scene::TPlotOptions options;
  try {
    options = scene::PlotOptionsOf(sketch, PictureWords());
  } catch (const rtl::EMathError& f) {  // a number beyond the range: there is nothing to draw
    error = rtl::ErrorReportText(f.what());
  }
  if (!error.empty()) {
    forms::Application->MessageBox(
        forms::Tr("Cannot export the animation to %1:\n%2", {path, error}),
        forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  // Off the windows' thread, on every core, with the frames done in a dialog and Cancel.
  forms::TBackground state;
  state.count = animation.frames;
  scene::TAnimationWork work;
  // hardware_concurrency may return 0 when the number of cores is not known; there is then one
  // job.
  work.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  work.cancel = &state.cancel;
  work.progress = [&state](int done, int) { state.done = done; };
  picture::PrepareBitmapTexts();
  // The work writes `written` and `error` by reference and both are read right after this call, so
  // it must not return before the work has ended.
  forms::RunInBackground(
      this, forms::Tr("Export animation"), forms::Tr("Drawing the frames of %1", {path}), state,
      [&] {
        // Caught inside the work, where it is thrown, and turned into text: `written` stays false
        // and the box below shows the reason.
        try {
          written = scene::WriteAnimation(sketch, options, animation, path, failures,
                                          picture::DrawTextOnBitmap, error, work);
        } catch (const rtl::EMathError& f) {  // before any frame: a number beyond the range
          error = rtl::ErrorReportText(f.what());
        }
      },
      WhileExporting);
  // Tested before `written`, so that pressing Cancel does not bring up the box for a failed
  // export.
  if (state.cancel) return false;  // nothing written, an older file as it was
  if (!written) {
    forms::Application->MessageBox(
        forms::Tr("Cannot export the animation to %1:\n%2", {path, error}),
        forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  // The file exists by now. One box at most is shown: a failure in an expression comes before an
  // arithmetic fault.
  if (!failed.message.empty()) {
    const std::string& text = scene::ExpressionText(sketch, failed.expression, failed.curve);
    forms::Application->MessageBox(failed.message, forms::Tr("Error"), forms::TBoxKind::Error,
                                   ErrorDetail(failed, text));
  } else if (firstFault) {
    try {
      // Thrown again only to get back the typed exception, which FaultCause needs together with
      // the state saved when it happened.
      std::rethrow_exception(firstFault->fault);
    } catch (const rtl::EMathError& f) {
      forms::Application->MessageBox(
          rtl::ErrorReportText(f.what()) + "\n" +
              FaultCause(f, firstFault->progress, sketch, firstFault->view, firstFault->t),
          forms::Application->Title, forms::TBoxKind::Error);
    }
  }
  return true;
}

// Opens the last session's work without keeping its path, since that is where the session was
// stored and not the person's file; Resume then gives it the file it belonged to.
void TCurveWindow::ReopenLastSession() {
  const std::string path = session::LastSessionPath();
  if (path.empty()) return;
  // Resume runs only when the work was opened, so a refusal or a failed read does not tie the
  // present curve to another file.
  if (OpenFile(path, false)) Resume(session::LastSessionFile());
}

// Any text other than `on`, the empty one included, counts as off and becomes `on`: with "on", the
// field goes from "" to "on", then "off", then "on" again.
void TCurveWindow::Toggle(std::string scene::TSketch::*option, const char* on) {
  Change(option, Document->Sketch().*option == on ? "off" : on);
}

const forms::TFormDef& CurveWindowDefinition() {
  using forms::TControlKind;
  // Built once, at the first call; later calls return the same object.
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "CurveWindow";
    d.caption = "spacecurve";
    // To the right of the picture (600 wide at x = 50), level with its top.
    d.left = 670;
    d.top = 220;
    d.width = 364;
    d.height = 430;
    d.visible = true;
    d.font = {"MS Sans Serif", 10};
    // Closing hides the window and does not destroy it: the callbacks that Setup gave the document
    // still hold its pointer.
    d.closeAction = forms::TCloseAction::Hide;
    d.onCreate = forms::On<&TCurveWindow::Setup>();
    // The tops from here on are starting places. LayOutPoint moves the notes and shifts the
    // point's controls together, so only the distances among those last ones persist.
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
    // The slider counts steps from 0 to kSliderSteps, not values of t.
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
    readout.wordWrap = true;  // a long reason stays in the window
    // An assignment, so it has to come before the Add functions: they append to this list, and
    // what they had added earlier would be lost.
    d.controls = {file, note,     plotNote, pointLabel, slider, box,
                  play, lapLabel, lap,      copy,       readout};
    TCurveWindow::AddChartControls(d);
    // Tab goes through the controls as they are read: the point's, then the rows, each from
    // left to right (a row hidden is passed over).
    d.tabOrder = {"PointSlider", "PointBox", "PlayButton", "LapBox", "CopyButton"};
    // These calls come after the tab order is assigned, because the curves' rows append their
    // names to it and an assignment afterwards would drop them. The order of the calls is the
    // order in which Tab reaches the rows.
    TCurveWindow::AddSpecialPointControls(d);
    TCurveWindow::AddParameterRowControls(d);
    TCurveWindow::AddCurveRowControls(d);
    TCurveWindow::AddTubeRowControls(d);
    return d;
  }();
  return def;
}
