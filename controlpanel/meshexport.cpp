// File > Export mesh: the shown curves' tubes in a file to print.
#include <filesystem>

#include "controlpanel/curvewindow.h"
#include "platform/forms/application.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "platform/picture/meshfile.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/text.h"
#include "scene/meshcurves.h"

void TCurveWindow::ExportMesh() {
  using forms::Tr;
  const std::string suggested =
      (Document->Path().empty() ? std::string("curve")
                                : std::filesystem::path(Document->Path()).stem().string()) +
      ".stl";
  const std::string path = forms::AskSaveFileName(
      this, Tr("Export mesh"), suggested,
      Tr("STL mesh, binary (*.stl);;OBJ mesh with colours (*.obj);;PLY mesh with colours (*.ply)"));
  if (!path.empty()) ExportMeshTo(path);
}

bool TCurveWindow::ExportMeshTo(const std::string& path) {
  using forms::Tr;
  std::string why;
  std::vector<picture::TMesh> meshes;
  std::vector<std::string> notes;
  // A mesh is written in the kind its name says, or not at all.
  if (picture::TMeshKind kind; !picture::MeshKindOfName(path, kind)) {
    why = Tr("its ending is none of .stl, .obj, .ply");
  } else {
    try {
      calcul::TCalcul calc;
      if (scene::SketchMeshes(Document->Sketch(), calc, meshes, why, &notes)) why.clear();
    } catch (const rtl::EMathError& fault) {  // a number beyond the range: nothing to make
      why = rtl::ErrorReportText(fault.what());
    }
  }
  if (why.empty() && picture::SaveMeshes(meshes, path, why)) {
    // Written, but coarser than asked somewhere: said, so that nobody prints it unawares.
    std::string told;
    for (const std::string& note : notes) told.append(told.empty() ? "" : "\n").append(note);
    if (!told.empty())
      forms::Application->MessageBox(told, forms::Application->Title, forms::TBoxKind::Information);
    return true;
  }
  forms::Application->MessageBox(Tr("Cannot export the mesh to %1:\n%2", {path, why}),
                                 forms::Application->Title, forms::TBoxKind::Error);
  return false;
}
