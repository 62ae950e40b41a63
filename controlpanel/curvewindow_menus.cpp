/*
 * Builds the menu bar and the picture window's own menu as lists of items whose actions, ticks,
 * captions and greying are closures. MakeMenus assembles both and gets the derived-curve submenus
 * from DerivedItems. The state lives in the document's sketch: an action changes one of its fields
 * through Toggle or Change, and the tick reads the same field back, so no item keeps a state of
 * its own. The document and the window must therefore outlive the menus.
 */
#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "controlpanel/curvewindow_parts.h"
#include "graph3d/window_fit.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "platform/rtl/numconv.h"
#include "scene/derived.h"
#include "session/session.h"

using namespace curvewindow;

// Each item edits one text field that holds the whole list of derived curves: its action writes
// the list back with one kind toggled, and its tick asks whether that kind is listed. The field is
// a parameter, so the same six items serve whichever curve's list the caller names.
std::vector<forms::TMenuItem> TCurveWindow::DerivedItems(scene::TFieldRef field) {
  using forms::Tr;
  using D = scene::TDerived;
  const auto item = [this, field](D d, std::string caption) {
    // These closures outlive this call, so they copy `field` and `d`; the list itself is read from
    // the sketch at the time of use, which keeps it right after an undo or a load.
    return forms::Checkable(
        std::move(caption),
        [this, field, d] { Change(field, scene::ToggledDerived(field.Of(Document->Sketch()), d)); },
        [this, field, d] { return scene::ListsDerived(field.Of(Document->Sketch()), d); });
  };
  return {
      item(D::Evolute, Tr("&Evolute")),
      item(D::Focal, Tr("&Focal curve")),
      item(D::Involute, Tr("&Involute")),
      item(D::TangentIndicatrix, Tr("&Tangent indicatrix")),
      item(D::NormalIndicatrix, Tr("&Normal indicatrix")),
      item(D::BinormalIndicatrix, Tr("&Binormal indicatrix")),
  };
}

// Fills PictureMenu and then sets the menu bar. The View entries and the history items are made
// once as local helpers and put into both menus, so a switch added to `switches` appears in each.
void TCurveWindow::MakeMenus() {
  using forms::Tr;
  // Document must be set before this runs. The closures below keep this reference, so pointing
  // Document at another object later would leave them on the old one.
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
  // Reads each example to get its title in the current language, and shows the file's name when it
  // has none. A file that cannot be read is left out without a message. The curve read here serves
  // only the caption: choosing the entry opens the path again, with `keep` false.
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
           "\"name = value\" for each box (x, y, z, t1, t2, x1, x2, y1, alpha, beta), for "
           "what the View menu, the point, the parameters and the further curves set (by the "
           "names of spacecurve-render's options: t0, adaptive, r, x.2, …) and a title and a "
           "note. See spacecurve(1)."),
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
      toggle("Osculatin&g sphere", &S::sphere, "on"),
      Submenu(Tr("Der&ived curves"), [this] { return DerivedItems(&S::derived); }),
      Separator(),
      toggle("&Labels and ticks", &S::labels, "on"),
      toggle("Colour by &t", &S::colourBy, "t"),
      toggle("Colour by &depth", &S::colourBy, "depth"),
      toggle("Dir&ection arrows", &S::arrows, "on"),
      toggle("Special poi&nts", &S::specialMarks, "on"),
      toggle("&Smooth picture", &S::smooth, "on"),
      // The family of the first parameter the expressions read (r when none).
      Checkable(
          Tr("Famil&y of curves"),
          [this, &doc] {
            std::string letter = "r";
            // The rows' visibility tells which parameters are read: if the first two rows are
            // hidden and the third is shown, the third's letter is taken.
            for (const TParameterRow& row : rows_)
              if (row.slider->Visible()) {
                letter.assign(1, row.letter);
                break;
              }
            // Passing "off" as the `on` value turns the family off whatever its letter: with
            // family at "a", Toggle finds something other than "off" and writes "off".
            Toggle(&S::family, doc.Sketch().family == "off" ? letter.c_str() : "off");
          },
          [&doc] { return doc.Sketch().family != "off"; }),
      // Curves with body: a tube of a fiftieth of the picture window's width, or lines again;
      // the view in perspective or parallel.
      Checkable(
          Tr("T&ube"),
          [this, &doc] {
            const scene::TSketch& sketch = doc.Sketch();
            if (HasTube(sketch.tube)) return Change(&S::tube, "0");
            // The absolute value keeps the radius positive when x1 is the larger end. With x1 = -5
            // and x2 = 5 the width is 10, so TypedNumber gets 0.2 and 0.002.
            const double width = std::fabs(rtl::TextToReal(sketch.x2) - rtl::TextToReal(sketch.x1));
            Change(&S::tube, graph3d::TypedNumber(width / 50, width / 5000));
          },
          [&doc] { return HasTube(doc.Sketch().tube); }),
      Checkable(
          Tr("Perspecti&ve"),
          [this, &doc] {
            // Change is used because this field's other value is "parallel", where Toggle would
            // write "off".
            Change(&S::projection,
                   doc.Sketch().projection == "perspective" ? "parallel" : "perspective");
          },
          [&doc] { return doc.Sketch().projection == "perspective"; }),
      Separator(),
      Command(
          Tr("&Play or pause the point"), [this] { PlayOrPause(); }, "", "Space"),
      Command(
          Tr("Point &back"), [this] { Step(-1); }, "", "Left"),
      Command(
          Tr("Point for&ward"), [this] { Step(1); }, "", "Right"),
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
  view.push_back(Separator());
  view.push_back(ChartMenu());
  // Undo and Redo, named by their steps, in the menu bar and the picture's menu: each its
  // caption with and without the step's name, whether there is a step and its name, what it
  // does; its keys in the menu bar, only their hint in the picture's menu (so that the two
  // menus do not claim them twice).
  struct THistoryCommand {
    const char *plain, *named;
    bool (document::TDocument::*can)() const;
    std::string (document::TDocument::*name)() const;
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
    // The step's name is asked for only when there is a step. It goes through Tr, so steps are
    // recorded under their untranslated names.
    item.captionNow = [&doc, c] {
      return (doc.*c.can)() ? Tr(c.named, {Tr((doc.*c.name)().c_str())}) : Tr(c.plain);
    };
    item.enabled = [&doc, can = c.can] { return (doc.*can)(); };
    return item;
  };
  const THistoryCommand undoCommand{"&Undo",
                                    "&Undo %1",
                                    &document::TDocument::CanUndo,
                                    &document::TDocument::UndoName,
                                    &document::TDocument::Undo,
                                    "Ctrl+Z",
                                    "Ctrl+Z"};
  const THistoryCommand redoCommand{"&Redo",
                                    "&Redo %1",
                                    &document::TDocument::CanRedo,
                                    &document::TDocument::RedoName,
                                    &document::TDocument::Redo,
                                    "Ctrl+Shift+Z;Ctrl+Y",
                                    "Ctrl+Shift+Z"};
  // These two capture locals by reference and may be called only within MakeMenus; the items they
  // return hold copies.
  const auto undoItem = [&](bool inMenuBar) { return historyItem(undoCommand, inMenuBar); };
  const auto redoItem = [&](bool inMenuBar) { return historyItem(redoCommand, inMenuBar); };
  std::vector<forms::TMenuItem> context = {undoItem(false), redoItem(false), Separator()};
  context.insert(context.end(), switches.begin(), switches.end());
  PictureMenu = context;
  // Greyed once all eight are there, saying why.
  forms::TMenuItem addCurve = Command(Tr("&Add curve"), [this] {
    if (!AddCurve()) forms::Application->Beep();
  });
  addCurve.enabled = [&doc] {
    const auto& curves = doc.Sketch().curves;
    // One free place among the curves is enough, wherever it lies, since a removed curve can leave
    // a gap.
    return std::any_of(curves.begin(), curves.end(),
                       [](const scene::TCurveFields& c) { return !scene::CurveExists(c); });
  };
  addCurve.whyDisabled = Tr("Eight curves are the most a picture has: remove one to add another");
  // The panel's curve from its expressions again, where it is drawn through points.
  const auto expressionsAgain = [this, &doc] {
    forms::TMenuItem item = Command(Tr("C&urve from the expressions"), [this] {
      // Works on a copy and loads it whole: the points are cleared first, then the step is
      // recorded from the changed document, then the plot is asked for.
      scene::TSketch sketch = Document->Sketch();
      sketch.points.clear();
      Document->Load(sketch);
      Document->Record("Curve from the expressions");
      Document->RequestPlot();
    });
    item.enabled = [&doc] { return !doc.Sketch().points.empty(); };
    return item;
  };
  // `recent` and `examples` are handed over uncalled, so their lists can be made when the submenu
  // asks for them, while expressionsAgain() is called here for its single item.
  SetMenuBar({
      {Tr("&File"),
       {
           Command(
               Tr("&Open…"), [this] { Open(); }, "Ctrl+O"),
           Command(Tr("Open &points…"), [this] { OpenPoints(1); }),
           expressionsAgain(),
           Submenu(Tr("Open &recent"), recent),
           Submenu(Tr("&Examples"), examples),
           Separator(),
           Command(
               Tr("&Save"), [this] { Save(); }, "Ctrl+S"),
           Command(
               Tr("Save &as…"), [this] { SaveAs(); }, "Ctrl+Shift+S"),
           Command(
               Tr("Export pic&ture…"), [this] { ExportPicture(); }, "Ctrl+E"),
           Command(Tr("Export a&nimation…"), [this] { ExportAnimation(); }),
           Command(Tr("Export &mesh…"), [this] { ExportMesh(); }),
           Separator(),
           Command(Tr("Reopen &last session"), [this] { ReopenLastSession(); }),
           Separator(),
           Command(Tr("E&xit"), [this] { PictureCommands.exit(); }),
       }},
      {Tr("&Edit"), {undoItem(true), redoItem(true), Separator(), addCurve}},
      {Tr("&View"), view},
      {Tr("&Help"), {Command(Tr("&Curve files"), helpOnFiles)}},
  });
}
