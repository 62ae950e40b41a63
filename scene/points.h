// Curves from tables of points: a table read once for each version of its file, the texts the
// evaluator reads its coordinates from, and its path as a curve file keeps it.
#pragma once

#include <memory>
#include <string>

#include "scene/sampling.h"
#include "scene/sketch.h"
#include "scene/spline.h"

namespace scene {

// The curve through the table at `path`: read when the file is new or changed since (its
// size, time of change and identity), else the one read before; null with why in `error`.
std::shared_ptr<const TSplineCurve> LoadPoints(const std::string& path, std::string& error);

// The texts the evaluator reads as the coordinates of the curve through the table at `path`;
// where it cannot be read, texts that fail with why, which is also put in `problem` when given.
sampling::TExpressions PointsExpressions(const std::string& path, std::string* problem = nullptr);
// The texts the evaluator reads as the coordinates of `curve`.
sampling::TExpressions ExpressionsOf(const std::shared_ptr<const TSplineCurve>& curve);

// A table's t as its box shows it: the shortest text that reads back as the same number, or,
// `outward` below 0 or above 0, one of kTDigits digits at most, below or above it.
inline constexpr int kTDigits = 6;
std::string TText(double t, int outward = 0);
// The sketch's t1 and t2 (`t1.k`, `t2.k` for curve k) set to the ends of its table's t, as
// opening the table sets them; false, with the sketch as it was, when it cannot be read.
bool TakeTableRange(TSketch& sketch, int curve, std::string& error);

// A path a curve file at `curveFile` gives, as read: a relative one from the curve file's
// folder, made whole.
std::string PointsPathFrom(const std::string& written, const std::string& curveFile);
// The path to write in a curve file at `curveFile`: relative to its folder where the table lies
// in it or below it (the two can move together), else whole.
std::string PointsPathFor(const std::string& path, const std::string& curveFile);

}  // namespace scene
