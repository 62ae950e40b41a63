// A curve from a table of points: File → Open points… for the panel's curve, a row's "…" for a
// further one.
#include <cctype>
#include <filesystem>
#include <string>

#include "controlpanel/curvewindow.h"
#include "platform/forms/application.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "scene/points.h"

namespace {

const char kPointsFilter[] = "Table of points (*.csv *.tsv *.txt);;Any file (*)";
// The endings of a table of points, as the filter names them.
constexpr const char* kTableEndings[] = {".csv", ".tsv", ".txt"};

}  // namespace

void TCurveWindow::OpenPoints(int curve) {
  // Where the open curve lies: its tables are likely beside it.
  const std::string& open = Document->Path();
  const std::string folder =
      open.empty() ? std::string() : std::filesystem::path(open).parent_path().string();
  const std::string path = forms::AskOpenFileName(this, forms::Tr("Open a table of points"), folder,
                                                  forms::Tr(kPointsFilter));
  if (!path.empty()) OpenPointsFile(path, curve);
}

bool TCurveWindow::OpenPointsFile(const std::string& path, int curve) {
  scene::TSketch sketch = Document->Sketch();
  std::error_code failed;
  const std::filesystem::path whole = std::filesystem::absolute(path, failed);
  (curve < 2 ? sketch.points : sketch.curves.at(static_cast<size_t>(curve - 2)).points) =
      failed ? path : whole.lexically_normal().string();
  std::string error;
  if (!scene::TakeTableRange(sketch, curve, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot open the points:\n%1", {error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  Document->Load(sketch);
  Document->Record("Open points");
  Document->RequestPlot();
  return true;
}

void TCurveWindow::OpenDropped(const std::string& path) {
  std::string ending = std::filesystem::path(path).extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* table : kTableEndings)
    if (ending == table) {
      OpenPointsFile(path, 1);
      return;
    }
  OpenFile(path);
}
