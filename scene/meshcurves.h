// The sketch's curves as tubes to print: each shown curve sampled in its own units, fine enough
// that its tube's mesh lies within a percent of the radius of the true tube, one closed mesh a
// curve. Pure code, no window.
#pragma once

#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "platform/picture/meshfile.h"
#include "scene/mesh.h"
#include "scene/sampling.h"
#include "scene/sketch.h"

namespace scene {

// Unless the sketch's `tube` sets one, the radius is this share of the curve's extent (its
// bounding box's diagonal).
inline constexpr double kTubeShareOfExtent = 0.02;

// One curve is sampled at this many points at most: one that turns too finely for its tube is
// meshed coarser rather than taking the memory (a ring of 32 corners a point, about 3 kB of a
// file).
inline constexpr int kMostPointsACurve = 1 << 14;

struct TTubeLines {
  std::vector<TCentreLine> lines;
  double radius = 0;  // 0 when the curve has no extent, and no lines
  // Somewhere the points ran out before the curve was followed within a percent of the radius.
  bool coarse = false;
};
// A curve's centre lines: its stretches where it is defined, from t1 to t2, each sampled until
// its points stray from the true curve and turn from point to point little enough for a tube of
// the radius, at `most` points more than the first look's; a stretch is cut where the curve is
// undefined or runs beyond `far` from the origin (toward a pole). `tube` > 0 is the radius, else
// it is kTubeShareOfExtent of the extent. A single line from t1 to t2 whose ends meet within a
// quarter of the radius or a hundredth of the extent is closed.
TTubeLines TubeCentreLines(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1,
                           double t2, double tube, double far, int most = kMostPointsACurve);

// The meshes of every curve the sketch shows: the panel's, each further one that is not hidden,
// and the family's, each in its colour, all of them at 2^16 points at most. False with `problem`
// saying why when the sketch is refused (its parameters, a further curve) or no curve has a
// stretch to make a tube of. `notes`, when given, receives a line for each tube that follows
// its curve coarser than it should. A number beyond the double range faults (rtl::EMathError).
bool SketchMeshes(const TSketch& sketch, calcul::TCalcul& calc, std::vector<picture::TMesh>& meshes,
                  std::string& problem, std::vector<std::string>* notes = nullptr);

}  // namespace scene
