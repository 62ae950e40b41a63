// Triangle meshes written for 3D printing and modelling: binary STL, binary PLY, or OBJ with its
// materials beside it. No Qt; every file is written whole or not at all (filewrite.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/colour.h"

namespace picture {

// One closed surface: its corners, and its triangles as indices of them, each counter-clockwise
// seen from outside, so that its normal points out.
struct TMesh {
  std::string name;  // letters, digits and dashes: a name every format keeps as it is
  raster::TColor colour;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

enum class TMeshKind { Obj, Stl, Ply };
// The kind a file name asks for by its ending (.obj, .stl, .ply); false for any other.
bool MeshKindOfName(const std::string& path, TMeshKind& kind);
// The OBJ's material file: its name with the ending .mtl instead of .obj.
std::string MaterialPath(const std::string& objPath);

// The files' contents. STL has no colours and no parts: all the meshes' triangles in one list.
// PLY keeps the colour on every vertex. OBJ names each mesh an object whose material is its
// colour's, one material for each colour, kept in the file `materialFile` names.
std::string StlBytes(const std::vector<TMesh>& meshes);
std::string PlyBytes(const std::vector<TMesh>& meshes);
std::string ObjText(const std::vector<TMesh>& meshes, const std::string& materialFile);
std::string MtlText(const std::vector<TMesh>& meshes);

// Writes the meshes to `path` as its ending asks; an OBJ's materials first, so that the OBJ
// never names a file that is not there. False with the reason in `error` when it fails, leaving
// any older file as it was.
bool SaveMeshes(const std::vector<TMesh>& meshes, const std::string& path, std::string& error);

}  // namespace picture
