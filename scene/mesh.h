// A tube around a curve's centre line as one closed, consistently oriented triangle mesh: a
// capped tube for an open line, a ring for a closed one. Pure code, no window.
#pragma once

#include <vector>

#include "graph3d/point3d.h"
#include "platform/picture/meshfile.h"

namespace scene {

// Corners around the tube: a polygon of this many sides strays at most 1 - cos(pi / 32), under
// half a percent of the radius, inside the round tube.
inline constexpr int kTubeSides = 32;

// A stretch of the centre line; `closed`: its last point goes on to its first.
struct TCentreLine {
  std::vector<graph3d::TPoint3D> points;
  bool closed = false;
};

// Adds the tube of `radius` around `line` to `mesh`, as a surface of its own: rings of
// kTubeSides corners at the line's points, each square to the line there and turned as little
// as it can from the ring before (a closed ring's twist spread evenly, so that it meets its
// first ring), an open tube closed by a flat cap at either end. Points that coincide are taken
// once; a line of fewer than two points, or of no length, adds nothing.
void AddTube(const TCentreLine& line, double radius, picture::TMesh& mesh);

}  // namespace scene
