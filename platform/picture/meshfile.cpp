/*
 * Turns triangle meshes into the bytes of binary STL, binary PLY or OBJ with its MTL, and writes
 * them to disk. SaveMeshes picks the format from the path's ending, has the matching function
 * build the whole content in memory, and hands that to WriteWholeFile. The builders keep no state
 * between calls. Triangle indices are local to their mesh, so STL resolves them to coordinates,
 * while PLY and OBJ shift them by the vertices already written.
 */
#include "platform/picture/meshfile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files/filewrite.h"
#include "platform/picture/picturefile.h"

namespace picture {

namespace {

// Both binary formats are little-endian, as this machine is.
static_assert(std::endian::native == std::endian::little);

// Appends the value's raw bytes, so the argument's type fixes the field's width in the file. The
// casts at the calls are therefore part of the format.
template <class T>
void Put(std::string& bytes, T value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  bytes.append(raw, sizeof(T));
}

// Narrows each coordinate to a float: 12 bytes a point, as the size sums in StlBytes and PlyBytes
// expect.
void PutPoint(std::string& bytes, const std::array<double, 3>& p) {
  for (const double c : p) Put(bytes, static_cast<float>(c));
}

// The unit normal of a triangle as its corners turn; nought for one without area, which STL
// readers take as "work it out".
std::array<double, 3> Normal(const std::array<double, 3>& a, const std::array<double, 3>& b,
                             const std::array<double, 3>& c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // The cross product u × v: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping the last
  // two turns it to (0,0,-1).
  std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
  const double length = std::hypot(n[0], n[1], n[2]);
  // Written as a negation so that a NaN length also ends here instead of being divided by.
  if (!(length > 0)) return {0, 0, 0};
  for (double& c : n) c /= length;
  return n;
}

size_t TriangleCount(const std::vector<TMesh>& meshes) {
  size_t count = 0;
  for (const TMesh& m : meshes) count += m.triangles.size();
  return count;
}

// A colour's material: named by its hex digits, so that one colour is one material.
std::string MaterialName(raster::TColor colour) {
  char name[32];
  // Red 255, green 128, blue 0 gives "colour-ff8000". ObjText and MtlText both take the name from
  // here, which keeps usemtl and newmtl in step.
  std::snprintf(name, sizeof name, "colour-%02x%02x%02x", colour.red, colour.green, colour.blue);
  return name;
}

// A number as short as it is exact to a float's precision.
void AppendNumber(std::string& text, double value) {
  char digits[32];
  // The leading space separates the number from the keyword or number before it, so callers add
  // none.
  std::snprintf(digits, sizeof digits, " %.9g", value);
  text.append(digits);
}

}  // namespace

// The ending is compared in lower case, so "KNOT.STL" is STL. On false, `kind` keeps the caller's
// value.
bool MeshKindOfName(const std::string& path, TMeshKind& kind) {
  const std::string ending = LowerEnding(path);
  if (ending == "obj")
    kind = TMeshKind::Obj;
  else if (ending == "stl")
    kind = TMeshKind::Stl;
  else if (ending == "ply")
    kind = TMeshKind::Ply;
  else
    return false;
  return true;
}

std::string MaterialPath(const std::string& objPath) {
  const size_t dot = objPath.find_last_of('.');
  const size_t slash = objPath.find_last_of('/');
  // A dot before the last slash belongs to a directory: "a.b/knot" becomes "a.b/knot.mtl", not
  // "a.mtl".
  const bool ended = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (ended ? objPath.substr(0, dot) : objPath) + ".mtl";
}

std::string StlBytes(const std::vector<TMesh>& meshes) {
  std::string bytes;
  const size_t count = TriangleCount(meshes);
  // 80 bytes of header and 4 of count, then 50 a triangle: four points of 12 bytes and a 2-byte
  // field.
  bytes.reserve(84 + 50 * count);
  // The header is free text that must not start with "solid", which would make it ASCII STL.
  std::string header = "spacecurve tubes, binary STL";
  // Exactly 80 bytes, since readers look for the triangle count right after them.
  header.resize(80, ' ');
  bytes += header;
  Put(bytes, static_cast<std::uint32_t>(count));
  for (const TMesh& m : meshes)
    for (const auto& t : m.triangles) {
      // Indices are not checked here: each must be below its own mesh's vertex count.
      const auto &a = m.vertices[t[0]], &b = m.vertices[t[1]], &c = m.vertices[t[2]];
      PutPoint(bytes, Normal(a, b, c));
      PutPoint(bytes, a);
      PutPoint(bytes, b);
      PutPoint(bytes, c);
      // The attribute byte count that ends every STL triangle; without it the following records
      // would be read out of place.
      Put(bytes, std::uint16_t{0});
    }
  return bytes;
}

std::string PlyBytes(const std::vector<TMesh>& meshes) {
  // The header states both totals ahead of the data, so they are summed first and must equal what
  // the loops below write.
  size_t vertices = 0;
  for (const TMesh& m : meshes) vertices += m.vertices.size();
  const size_t triangles = TriangleCount(meshes);
  std::string bytes =
      "ply\nformat binary_little_endian 1.0\ncomment spacecurve tubes, one closed mesh a curve\n"
      "element vertex " +
      std::to_string(vertices) +
      "\nproperty float x\nproperty float y\nproperty float z\n"
      "property uchar red\nproperty uchar green\nproperty uchar blue\n"
      "element face " +
      std::to_string(triangles) + "\nproperty list uchar int vertex_indices\nend_header\n";
  // A vertex takes 15 bytes (three floats, three colour bytes), a face 13 (the corner count and
  // three 4-byte indices).
  bytes.reserve(bytes.size() + 15 * vertices + 13 * triangles);
  for (const TMesh& m : meshes)
    for (const auto& v : m.vertices) {
      PutPoint(bytes, v);
      // The order of these fields is the order of the properties declared in the header.
      Put(bytes, m.colour.red);
      Put(bytes, m.colour.green);
      Put(bytes, m.colour.blue);
    }
  // A mesh's indices follow the vertices of the meshes before it.
  std::uint32_t first = 0;
  for (const TMesh& m : meshes) {
    for (const auto& t : m.triangles) {
      Put(bytes, std::uint8_t{3});
      // After a first mesh of 8 vertices, the second mesh's corner 0 is written as 8.
      for (const std::uint32_t k : t) Put(bytes, static_cast<std::int32_t>(first + k));
    }
    first += static_cast<std::uint32_t>(m.vertices.size());
  }
  return bytes;
}

std::string ObjText(const std::vector<TMesh>& meshes, const std::string& materialFile) {
  std::string text = "# spacecurve tubes, one closed mesh a curve\nmtllib " + materialFile + "\n";
  // OBJ counts vertices from 1 over the whole file.
  size_t first = 1;
  for (const TMesh& m : meshes) {
    text.append("o ").append(m.name).append("\nusemtl ").append(MaterialName(m.colour));
    text.push_back('\n');
    for (const auto& v : m.vertices) {
      text.push_back('v');
      for (const double c : v) AppendNumber(text, c);
      text.push_back('\n');
    }
    for (const auto& t : m.triangles)
      text.append("f ")
          .append(std::to_string(first + t[0]))
          .append(" ")
          .append(std::to_string(first + t[1]))
          .append(" ")
          .append(std::to_string(first + t[2]))
          .push_back('\n');
    // Moved on only once the mesh's faces are written: after a first mesh of 8 vertices, the next
    // one's triangle {0, 1, 2} reads "f 9 10 11".
    first += m.vertices.size();
  }
  return text;
}

std::string MtlText(const std::vector<TMesh>& meshes) {
  std::string text = "# spacecurve tubes' colours\n";
  std::vector<std::uint32_t> written;
  for (const TMesh& m : meshes) {
    // Meshes that share a colour share one material, written where the colour first occurs.
    if (std::find(written.begin(), written.end(), m.colour.Word()) != written.end()) continue;
    written.push_back(m.colour.Word());
    text.append("newmtl ").append(MaterialName(m.colour)).append("\nKd");
    // Bytes become fractions of one: 255 gives 1, 128 gives 0.501960784.
    for (const std::uint8_t c : {m.colour.red, m.colour.green, m.colour.blue})
      AppendNumber(text, c / 255.0);
    // A little shine, no glow, opaque.
    text.append("\nKa 0 0 0\nKs 0.2 0.2 0.2\nNs 20\nd 1\nillum 2\n");
  }
  return text;
}

bool SaveMeshes(const std::vector<TMesh>& meshes, const std::string& path, std::string& error) {
  TMeshKind kind = TMeshKind::Stl;
  if (!MeshKindOfName(path, kind)) {
    error = "the ending is none of .obj, .stl, .ply";
    return false;
  }
  if (kind == TMeshKind::Stl) return WriteWholeFile(StlBytes(meshes), path, error);
  if (kind == TMeshKind::Ply) return WriteWholeFile(PlyBytes(meshes), path, error);
  const std::string materials = MaterialPath(path);
  const size_t slash = materials.find_last_of('/');
  // The OBJ names its materials without a directory, as both files lie side by side:
  // "out/knot.obj" refers to "knot.mtl".
  const std::string materialFile =
      slash == std::string::npos ? materials : materials.substr(slash + 1);
  if (!CanWriteWholeFile(materials, error)) {
    error = materials + ": " + error;
    return false;
  }
  if (!WriteWholeFile(MtlText(meshes), materials, error)) {
    error = materials + ": " + error;
    return false;
  }
  return WriteWholeFile(ObjText(meshes, materialFile), path, error);
}

}  // namespace picture
