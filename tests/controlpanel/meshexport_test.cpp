// File > Export mesh: the panel's sketch as tubes in the kind of file its name asks for, with
// the tube's radius from the sketch; a name, a place or a sketch that cannot give a mesh, one box
// each and nothing written.
#include <QAction>
#include <QMenu>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "controlpanel/curvewindow.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

class MeshExportTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("meshes-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ProgramTest::SetUp();
    window = program->curveWindow;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    fs::remove_all(folder);
  }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder;
  TCurveWindow* window = nullptr;
};

TEST_F(MeshExportTest, TheShownCurvesAreWrittenAsTheNameSays) {
  // The File menu offers it.
  bool offered = false;
  for (QMenu* menu : window->Widget()->findChildren<QMenu*>())
    for (QAction* action : menu->actions()) offered |= action->text() == "Export &mesh…";
  EXPECT_TRUE(offered);

  ASSERT_TRUE(window->ExportMeshTo((folder / "helix.stl").string()));
  const std::string stl = Slurp(folder / "helix.stl");
  ASSERT_GT(stl.size(), 84u);
  std::uint32_t triangles = 0;
  std::memcpy(&triangles, stl.data() + 80, 4);
  EXPECT_EQ(stl.size(), 84 + 50 * static_cast<size_t>(triangles));
  EXPECT_GT(triangles, 1000u);
  // A second curve is a second object of an OBJ, with its colour beside it.
  using scene::TCurveFields;
  for (auto [part, text] : {std::pair{&TCurveFields::x, "cos(t)"},
                            {&TCurveFields::y, "sin(t)"},
                            {&TCurveFields::z, "0"},
                            {&TCurveFields::colour, "#12ab9f"}})
    Doc().Set({2, part}, text);
  ASSERT_TRUE(window->ExportMeshTo((folder / "two.obj").string()));
  const std::string obj = Slurp(folder / "two.obj");
  EXPECT_NE(obj.find("o curve-1\n"), std::string::npos);
  EXPECT_NE(obj.find("o curve-2\n"), std::string::npos);
  EXPECT_NE(Slurp(folder / "two.mtl").find("newmtl colour-12ab9f"), std::string::npos);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MeshExportTest, WhatCannotBeWrittenIsOneBox) {
  EXPECT_FALSE(window->ExportMeshTo((folder / "helix.png").string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("none of .stl, .obj, .ply"), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(window->ExportMeshTo((folder / "no" / "helix.ply").string()));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text.rfind("Cannot export the mesh to ", 0), 0u) << boxes[1].text;
  Doc().Set(&scene::TSketch::x, "ln(-1-t*t)");
  EXPECT_FALSE(window->ExportMeshTo((folder / "none.ply").string()));
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[2].text.find("no tube to make"), std::string::npos) << boxes[2].text;
  EXPECT_FALSE(fs::exists(folder / "none.ply"));
}

}  // namespace
