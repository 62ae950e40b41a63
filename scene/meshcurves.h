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

// A curve's centre lines: its stretches where it is defined, from t1 to t2, each sampled until
// its points stray from the true curve and turn from point to point little enough for a tube of
// the radius; a stretch is cut where the curve is undefined or runs beyond `far` from the
// origin (toward a pole). `tube` > 0 is the radius, else it is kTubeShareOfExtent of the
// extent; `radius` receives it (0 when the curve has no extent, and no lines). A single line
// from t1 to t2 whose ends meet within a quarter of the radius or a hundredth of the
// extent is closed.
std::vector<TCentreLine> TubeCentreLines(calcul::TCalcul& calc, const sampling::TExpressions& e,
                                         double t1, double t2, double tube, double far,
                                         double& radius);

// The meshes of every curve the sketch shows: the panel's, each further one that is not hidden,
// and the family's, each in its colour. False with `problem` saying why when the sketch is
// refused (its parameters, a further curve) or no curve has a stretch to make a tube of. A
// number beyond the double range faults (rtl::EMathError).
bool SketchMeshes(const TSketch& sketch, calcul::TCalcul& calc, std::vector<picture::TMesh>& meshes,
                  std::string& problem);

}  // namespace scene
