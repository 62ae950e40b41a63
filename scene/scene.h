// One plot of the demonstration scene, without a window: the axes, the floor curve, the arc
// with its radius and vertical line, and the space curve, drawn into a view whose picture
// window, angles and parameter limits are set. What the segments are drawn into is the view's
// destination: the exact bitmap, or a vector writer.
#pragma once

#include <string>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/sampling.h"

namespace scene {

// Clears the view's picture and draws the scene of `view`'s X1, X2, Y1, Y2, Alpha, Beta, T1
// and T2 with the expressions `e` (Windows-1250 bytes), evaluated by `calc`. Returns the
// message of the evaluation that ended the plot, empty when it was drawn whole; what was drawn
// before stays. Faults (rtl::EMathError) pass through, as from any of its steps.
std::string Plot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e);

}  // namespace scene
