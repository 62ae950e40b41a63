// The mesh files read back as a reader of each format reads them: every triangle, at its
// corners, with its outward normal (STL), its colour (PLY) and its object and material (OBJ).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/picture/meshfile.h"

namespace {

namespace fs = std::filesystem;
using TCorner = std::array<double, 3>;
using TTriangle = std::array<TCorner, 3>;

// A tetrahedron about `at`, its faces turning outward.
picture::TMesh Tetrahedron(const std::string& name, raster::TColor colour, double at) {
  picture::TMesh m;
  m.name = name;
  m.colour = colour;
  m.vertices = {{at, 0, 0}, {at + 1, 0, 0}, {at, 1, 0}, {at, 0, 1}};
  // Each face lists its corners anticlockwise as seen from outside, so the right-hand rule points
  // away from the solid. In {0, 2, 1} the edges from corner 0 are (0, 1, 0) and (1, 0, 0), whose
  // cross product is (0, 0, -1): down, out of the face at z = 0.
  m.triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  return m;
}

// Two colours, the first twice: the third mesh's indices follow seven vertices of the others.
std::vector<picture::TMesh> Fixture() {
  return {Tetrahedron("curve-1", {255, 0, 0}, 0), Tetrahedron("curve-2", {0, 128, 128}, 3),
          Tetrahedron("family-1", {255, 0, 0}, -3.25)};
}

// Flattens the meshes in their own order, with indices resolved to corners, so it gives the order
// in which the readers below must meet the triangles.
std::vector<TTriangle> TrianglesOf(const std::vector<picture::TMesh>& meshes) {
  std::vector<TTriangle> all;
  for (const picture::TMesh& m : meshes)
    for (const auto& t : m.triangles)
      all.push_back({m.vertices[t[0]], m.vertices[t[1]], m.vertices[t[2]]});
  return all;
}

// Compares position by position: a file with its triangles reordered, or a triangle starting at
// another corner, fails. The size check comes first because it guards the indexing, and on failure
// it leaves only this helper, not the calling test.
void ExpectSameTriangles(const std::vector<TTriangle>& read,
                         const std::vector<TTriangle>& written) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t k = 0; k < read.size(); ++k)
    for (int c = 0; c < 3; ++c)
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(read[k][c][d], written[k][c][d], 1e-6) << k;
}

// Reads one value and moves `at` past it, so calls must follow the file's field order. memcpy is
// used because a field may lie at an unaligned offset. Nothing here checks the end of `bytes`;
// callers assert the exact file size first.
template <class T>
T Take(const std::string& bytes, size_t& at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  at += sizeof(T);
  return value;
}

class MeshFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process reuse the name in turn, each finding the folder fresh because TearDown removes it.
    folder_ = fs::temp_directory_path() / ("meshfile-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Slurp(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder_;
};

TEST_F(MeshFile, StlIsBinaryWithEveryTriangleAndItsOutwardNormal) {
  const auto meshes = Fixture();
  const fs::path path = folder_ / "tubes.STL";  // the ending in any case
  std::string why;
  ASSERT_TRUE(picture::SaveMeshes(meshes, path, why)) << why;
  const std::string bytes = Slurp(path);
  // An 80-byte header and a 4-byte count, then 50 bytes a triangle: twelve floats (normal and
  // three corners) and a 16-bit attribute. Three meshes of four faces make 12 triangles.
  ASSERT_EQ(bytes.size(), 84u + 50u * 12u);
  EXPECT_NE(bytes.rfind("solid", 0), 0u);  // else readers take it for text
  size_t at = 80;
  ASSERT_EQ(Take<std::uint32_t>(bytes, at), 12u);
  std::vector<TTriangle> read;
  for (int k = 0; k < 12; ++k) {
    float n[3];
    for (float& c : n) c = Take<float>(bytes, at);
    TTriangle t;
    for (TCorner& corner : t)
      for (double& c : corner) c = Take<float>(bytes, at);
    EXPECT_EQ(Take<std::uint16_t>(bytes, at), 0);
    // Unit, and away from the tetrahedron's centre: a quarter each way from its corner, whose x
    // every face has.
    EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1, 1e-6);
    const double corner = std::min({t[0][0], t[1][0], t[2][0]});
    const double centre[3] = {corner + 0.25, 0.25, 0.25};
    double outward = 0;
    // The dot product of the normal with the way from the solid's centre to the face's centre,
    // positive when the normal points out. For the slanted face that way is 1/3 - 1/4 = 1/12 on
    // each axis and the normal 0.577 on each, giving about 0.144.
    for (int d = 0; d < 3; ++d) outward += n[d] * ((t[0][d] + t[1][d] + t[2][d]) / 3 - centre[d]);
    EXPECT_GT(outward, 0) << k;
    read.push_back(t);
  }
  ExpectSameTriangles(read, TrianglesOf(meshes));
}

TEST_F(MeshFile, PlyHasItsHeaderAndColoursOnTheVertices) {
  const auto meshes = Fixture();
  const fs::path path = folder_ / "tubes.ply";
  std::string why;
  ASSERT_TRUE(picture::SaveMeshes(meshes, path, why)) << why;
  const std::string bytes = Slurp(path);
  const size_t end = bytes.find("end_header\n");
  ASSERT_NE(end, std::string::npos);
  std::istringstream header(bytes.substr(0, end));
  std::vector<std::string> lines;
  // Comment lines are free text, so they are dropped before the exact comparison.
  for (std::string line; std::getline(header, line);)
    if (line.rfind("comment", 0) != 0) lines.push_back(line);
  const std::vector<std::string> expected = {"ply",
                                             "format binary_little_endian 1.0",
                                             "element vertex 12",
                                             "property float x",
                                             "property float y",
                                             "property float z",
                                             "property uchar red",
                                             "property uchar green",
                                             "property uchar blue",
                                             "element face 12",
                                             "property list uchar int vertex_indices"};
  EXPECT_EQ(lines, expected);
  size_t at = end + std::strlen("end_header\n");
  // A vertex takes three floats and three colour bytes, 15 in all; a face takes a count byte and
  // three 32-bit indices, 13 in all.
  ASSERT_EQ(bytes.size(), at + 12 * 15 + 12 * 13);
  std::vector<TCorner> corners;
  std::vector<raster::TColor> colours;
  for (int k = 0; k < 12; ++k) {
    TCorner c;
    for (double& d : c) d = Take<float>(bytes, at);
    corners.push_back(c);
    raster::TColor colour;
    colour.red = Take<std::uint8_t>(bytes, at);
    colour.green = Take<std::uint8_t>(bytes, at);
    colour.blue = Take<std::uint8_t>(bytes, at);
    colours.push_back(colour);
  }
  EXPECT_EQ(colours[0], (raster::TColor{255, 0, 0}));
  // Each mesh has four vertices, so 0, 4 and 11 fall in the first, second and third mesh.
  EXPECT_EQ(colours[4], (raster::TColor{0, 128, 128}));
  EXPECT_EQ(colours[11], (raster::TColor{255, 0, 0}));
  std::vector<TTriangle> read;
  for (int k = 0; k < 12; ++k) {
    ASSERT_EQ(Take<std::uint8_t>(bytes, at), 3);
    TTriangle t;
    // Indices count through the whole file, not within a mesh: the second mesh's begin at 4. at()
    // throws on an index out of range, and a negative one becomes a huge size_t and throws too.
    for (TCorner& c : t) c = corners.at(static_cast<size_t>(Take<std::int32_t>(bytes, at)));
    read.push_back(t);
  }
  ExpectSameTriangles(read, TrianglesOf(meshes));
}

TEST_F(MeshFile, ObjHasAnObjectEachAndAMaterialEachColourBesideIt) {
  const auto meshes = Fixture();
  const fs::path path = folder_ / "my tubes.obj";
  std::string why;
  ASSERT_TRUE(picture::SaveMeshes(meshes, path, why)) << why;
  // The materials: one a colour, its diffuse colour the curve's.
  std::map<std::string, std::array<double, 3>> materials;
  {
    std::istringstream mtl(Slurp(folder_ / "my tubes.mtl"));
    std::string current;
    for (std::string word; mtl >> word;) {
      if (word == "newmtl") mtl >> current;
      if (word == "Kd")
        mtl >> materials[current][0] >> materials[current][1] >> materials[current][2];
    }
  }
  // Three meshes but two colours: the red one is shared.
  ASSERT_EQ(materials.size(), 2u);
  std::istringstream obj(Slurp(path));
  std::vector<TCorner> corners;
  std::vector<TTriangle> read;
  std::vector<std::string> objects, used;
  std::string library;
  for (std::string line; std::getline(obj, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    // The rest of the line is taken, since the name holds a space and >> would stop at "my".
    if (word == "mtllib") std::getline(words >> std::ws, library);
    if (word == "o") objects.emplace_back(), words >> objects.back();
    if (word == "usemtl") used.emplace_back(), words >> used.back();
    if (word == "v")
      corners.emplace_back(), words >> corners.back()[0] >> corners.back()[1] >> corners.back()[2];
    if (word == "f") {
      TTriangle t;
      for (TCorner& c : t) {
        size_t k = 0;
        words >> k;
        // OBJ counts vertices from 1 through the whole file. If no number was read, k is 0, k - 1
        // wraps round and at() throws.
        c = corners.at(k - 1);
      }
      read.push_back(t);
    }
  }
  EXPECT_EQ(library, "my tubes.mtl");
  EXPECT_EQ(objects, (std::vector<std::string>{"curve-1", "curve-2", "family-1"}));
  ASSERT_EQ(used.size(), 3u);
  EXPECT_EQ(used[0], used[2]);
  EXPECT_EQ(materials.at(used[0]), (std::array<double, 3>{1, 0, 0}));
  EXPECT_NEAR(materials.at(used[1])[2], 128 / 255.0, 1e-6);
  ExpectSameTriangles(read, TrianglesOf(meshes));
}

// A file that cannot be written leaves nothing; an OBJ whose materials cannot be written is not
// written either, and an older one stays as it was.
TEST_F(MeshFile, AFailedWriteLeavesNothingNew) {
  std::string why;
  // The folder "none" was never made, so the file can't be opened there.
  EXPECT_FALSE(picture::SaveMeshes(Fixture(), (folder_ / "none" / "x.stl").string(), why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(picture::SaveMeshes(Fixture(), (folder_ / "x.png").string(), why));
  const fs::path obj = folder_ / "old.obj";
  std::ofstream(obj) << "older";
  // A folder already bearing the material file's name makes that write fail whatever the user's
  // permissions.
  fs::create_directory(folder_ / "old.mtl");
  // Cleared so that the text searched below comes from this call and not from the refusals above.
  why.clear();
  EXPECT_FALSE(picture::SaveMeshes(Fixture(), obj.string(), why));
  EXPECT_NE(why.find("old.mtl"), std::string::npos) << why;
  EXPECT_EQ(Slurp(obj), "older");
  // The dot in a folder's name doesn't count as an ending; a real ending is replaced, whatever its
  // case.
  EXPECT_EQ(picture::MaterialPath("a.b/c"), "a.b/c.mtl");
  EXPECT_EQ(picture::MaterialPath("a.b/c.OBJ"), "a.b/c.mtl");
}

}  // namespace
