// The special points marked on the picture: a small diamond at each, with a label in the
// notation of curves (κ max, τ = 0, ×), which needs no translation.
#pragma once

#include <string>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/landmarks.h"
#include "scene/sampling.h"

namespace scene {

// The label of a point of `kind` on the picture; empty for a stretch that has none.
std::string SpecialMarkLabel(TSpecialPoint::TKind kind);

// Marks the special points of `e` over the view's T1 to T2 (the crossings of its projection
// too) on its picture. The evaluator's VarT is left changed.
void DrawSpecialMarks(graph3d::TView3D& view, calcul::TCalcul& calc,
                      const sampling::TExpressions& e);

}  // namespace scene
