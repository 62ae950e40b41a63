#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>

#include "graph3d/tube.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/words.h"
#include "scene/cues.h"
#include "scene/geometry.h"
#include "scene/landmarkmarks.h"
#include "scene/points.h"
#include "scene/samplecache.h"

namespace scene {

namespace {

using L = long double;
using raster::TColor;

constexpr TColor kBackground{255, 255, 255};
constexpr TColor kAxisColour{0, 0, 0};
constexpr TColor kFloorColour{0, 0, 255};
constexpr TColor kArcColour{255, 0, 255};
constexpr TColor kRadiusColour{0, 200, 0};
constexpr TColor kGuideColour{0, 0, 0};
constexpr TColor kCurveColour{255, 0, 0};
// A family's curves: a light tint of the curve's colour, behind it.
constexpr TColor kFamilyColour{255, 190, 190};
// The moving point's frame and circle, in colours the scene does not use.
constexpr TColor kTangentColour{255, 140, 0};
constexpr TColor kNormalColour{0, 150, 150};
constexpr TColor kBinormalColour{110, 40, 170};
constexpr TColor kCircleColour{128, 128, 128};
// The derived curves, the indicatrices in their vectors' colours; the unit sphere's outline and
// the osculating sphere's.
constexpr TColor kDerivedColours[kDerivedCount] = {{0, 120, 0},    {170, 90, 0},  {0, 90, 210},
                                                   kTangentColour, kNormalColour, kBinormalColour};
constexpr TColor kUnitSphereColour{190, 190, 190};
constexpr TColor kOsculatingSphereColour{130, 130, 40};  // apart from the floor shadow's blue
// The derived curves' legend: a line and a name each, up from the picture's lower left corner.
constexpr double kKeyLeft = 10, kKeyLine = 18, kKeyBottom = 16, kKeyStep = 16;
constexpr int kFramePen = 2;
// The frame's arrows are this share of the picture window's width long, their heads this
// share of an arrow.
constexpr double kArrowShare = 0.1;
constexpr double kHeadShare = 0.22;
// The osculating circle in chords that stray at most this far from it; past this many pixels of
// arc either side of the point, a large one is drawn only that far.
constexpr double kCircleStrayPixels = 0.25;
constexpr int kMostCircleChords = 512;
constexpr double kCircleReachPixels = 4000;
// The axes' labels: names at the ends, ticks at least this far apart with their numbers.
constexpr double kTickGapPixels = 45;
constexpr int kTickPixels = 4;  // on either side of the axis
constexpr int kNameSize = 15, kNumberSize = 11;
constexpr TColor kNumberColour{70, 70, 70};
// Arrowheads along the curve: this far apart on the picture, this long and wide.
constexpr double kArrowSpacing = 90;
constexpr double kArrowLength = 11, kArrowWidth = 8;
// The colour scale's legend: a bar in the picture's lower right corner.
constexpr double kLegendLeft = 440, kLegendRight = 580, kLegendTop = 574, kLegendBottom = 584;

// The axes' ends: x and y five units long, z ten.
constexpr graph3d::TPoint3D kAxisEnds[] = {{5, 0, 0}, {0, 5, 0}, {0, 0, 10}};
constexpr int kThinPen = 1;
constexpr int kArcPen = 2;  // the arc, and its radius and guide line
// The floor's shadow is drawn over one turn, the arc up to this t.
constexpr long double kFloorEnd = sampling::TwoPi;
// Refinement starts from the text's equal steps, at most this many of them.
constexpr long double kMostSteps = 1000;
// Curves are sampled ahead on workers when there are more than this many to sample.
constexpr size_t kFewestAhead = 3;

// One plot in its named steps; each returns false when an evaluation failed, with `result`
// saying where.
TPlotResult Failed(const std::string& message, char expression, double t) {
  TPlotResult result;
  result.message = message;
  result.expression = expression;
  result.t = t;
  return result;
}

class TScenePlot {
  // A curve's samples to draw: its pieces, their t, its colour.
  struct TStrand {
    std::vector<std::vector<graph3d::TPoint3D>> pieces;
    std::vector<std::vector<long double>> times;
    TColor colour;
  };

 public:
  TScenePlot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e,
             TProgress& progress, const TPlotOptions& options)
      : v_(view), calc_(calc), e_(e), progress_(progress), options_(options) {}
  // The tubes' patches are told even when the plot stops part-way, and the depths go with it.
  ~TScenePlot() {
    if (tubes_) tubes_->Flush();
    v_.Depth = nullptr;
  }
  TScenePlot(const TScenePlot&) = delete;
  TScenePlot& operator=(const TScenePlot&) = delete;

  // One sequence of steps for both ways of sampling. Each step samples its curve in the text's
  // equal steps, where a failure ends the plot, or refined to the pixel and broken where it is
  // undefined, which is told in the result rather than ending the plot.
  TPlotResult Run() {
    Prepare();
    SampleAhead();
    FamilyBeneath();
    DrawAxes();
    if (!FloorShadow() || !ArcWithRadiusAndGuide()) return result_;
    SampleFurtherAhead();
    if (!Curve()) return result_;
    if (!FurtherCurves() && !options_.adaptive) {
      result_ = failedFurther_.message.empty() ? result_ : failedFurther_;
      return result_;
    }
    if (tubes_) tubes_->Flush();
    Derived();
    PointOverlay();
    Labels();
    SpecialMarks();
    TPlotResult done = Finished();
    done.derivedGaps = std::move(derivedGaps_);
    return done;
  }

 private:
  void Prepare() {
    progress_.step = TProgress::TStep::Window;
    v_.ClearImage(kBackground);
    v_.SetWindow(v_.X1, v_.X2, v_.Y1, v_.Y2);
    progress_.step = TProgress::TStep::View;
    v_.SetViewAnyAngle(v_.Alpha, v_.Beta);
    v_.Perspective = options_.perspective;
    v_.Distance = options_.distance;
    progress_.step = TProgress::TStep::Drawing;
    if (options_.tube > 0) {
      v_.DepthMemory.Reset(v_.Bitmap.Width(), v_.Bitmap.Height());
      v_.Depth = &v_.DepthMemory;
      tubes_.emplace(v_, options_.tube, options_.fewShades);
    }
  }

  // Each piece as a tube in one colour.
  void TubePieces(const std::vector<std::vector<graph3d::TPoint3D>>& pieces, TColor colour) {
    for (const std::vector<graph3d::TPoint3D>& piece : pieces) tubes_->Tube(piece, {&colour, 1});
  }

  // With whatever pen width the previous plot left (LastPenWidth).
  void DrawAxes() {
    v_.BeginLayer("axes");
    segStart_ = {0, 0, 0};
    for (const graph3d::TPoint3D& end : kAxisEnds) {
      segEnd_ = end;
      v_.DrawSegment(segStart_, segEnd_, kAxisColour, v_.LastPenWidth);
    }
  }

  // Samples t from T1 while t <= bound with the pen `width`, then draws what was sampled
  // (unless `draw` is false).
  bool SampleThenDraw(long double bound, bool withZ, TColor colour, int width, bool draw = true) {
    v_.LastPenWidth = width;
    Evaluating('x');
    run_ = EqualSteps(e_, v_.T1, dt_, bound, withZ);
    if (!run_.error.empty()) {
      result_ = Failed(run_.error, run_.failed, calc_.VarT);
      return false;
    }
    progress_.step = TProgress::TStep::Drawing;
    if (draw) v_.DrawPolyline(points_, static_cast<std::uint16_t>(run_.n), colour, width);
    return true;
  }

  // Drawn whole: with equal steps, no message and what the family left out; refined, what was
  // left out, or the error box of the first failure when nothing at all could be drawn.
  TPlotResult Finished() {
    if (!options_.adaptive) {
      TPlotResult done;
      done.family = result_.family;
      done.membersLeftOut = std::move(result_.membersLeftOut);
      return done;
    }
    using TPart = TPlotResult::TPart;
    if (floor_.pieces.empty() && arc_.pieces.empty() && curve_.pieces.empty()) {
      const adaptive::TUndefined& first = floor_.undefined.front();
      return Failed(first.message, first.expression, static_cast<double>(first.from));
    }
    if (floor_.pieces.empty()) result_.leftOut.push_back(TPart::FloorShadow);
    if (arc_.pieces.empty()) result_.leftOut.push_back(TPart::Arc);
    result_.arcEnd = options_.t0;
    // The radius is drawn wherever the arc ends; the guide line needs the curve there too.
    if (!guided_) result_.leftOut.push_back(arc_.endDefined ? TPart::Guide : TPart::RadiusAndGuide);
    if (curve_.pieces.empty()) result_.leftOut.push_back(TPart::Curve);
    return std::move(result_);
  }

  // The one step of all three curves is found once the floor's pen is set.
  bool FloorShadow() {
    v_.BeginLayer("floor");
    v_.LastPenWidth = kThinPen;
    dt_ = sampling::Step(v_.T1, v_.T2);
    if (options_.adaptive) {
      floor_ = Refined(kFloorEnd, false);
      adaptive::DrawPieces(v_, floor_, kFloorColour, kThinPen);
      return true;
    }
    return SampleThenDraw(kFloorEnd, false, kFloorColour, kThinPen);
  }

  // The arc up to t0, the radius to its end, and the guide line from the curve down to it: they
  // end at the last sample not beyond t0. z is taken one step back from where the arc's loop
  // stopped: up to rounding, the last sample's t.
  bool ArcWithRadiusAndGuide() {
    v_.BeginLayer("arc");
    if (options_.adaptive) return RefinedArcWithRadiusAndGuide();
    if (!SampleThenDraw(options_.t0, false, kArcColour, kArcPen)) return false;
    segEnd_ = points_[run_.n - 1];
    v_.DrawSegment(segStart_, segEnd_, kRadiusColour, kArcPen);
    segStart_ = points_[run_.n - 1];
    calc_.VarT = rtl::StoreDouble(L{run_.next} - dt_);
    std::string message;
    Evaluating('z');
    calc_.Evaluate(e_.z, segStart_.z, message);
    if (!message.empty()) {
      result_ = Failed(message, 'z', calc_.VarT);
      return false;
    }
    progress_.step = TProgress::TStep::Drawing;
    v_.DrawSegment(segStart_, segEnd_, kGuideColour, kArcPen);
    return true;
  }

  // Refined, the radius goes to the arc's last defined point, and the guide line up to the curve
  // at that t, where the curve is defined there.
  bool RefinedArcWithRadiusAndGuide() {
    v_.LastPenWidth = kArcPen;
    arc_ = Refined(options_.t0, false);
    adaptive::DrawPieces(v_, arc_, kArcColour, kArcPen);
    if (!arc_.endDefined) return true;
    segStart_ = {0, 0, 0};
    segEnd_ = arc_.end;
    // A far-off end is cut as the curve is.
    adaptive::DrawSegment(v_, segStart_, segEnd_, kRadiusColour, kArcPen);
    segStart_ = arc_.end;
    // The curve above the arc's end: the one value t = endT.
    const adaptive::TSampled top = Sampled(e_, arc_.endT, arc_.endT, 0, true);
    if (top.endDefined) {
      segStart_.z = top.end.z;
      adaptive::DrawSegment(v_, segStart_, segEnd_, kGuideColour, kArcPen);
      guided_ = true;
    }
    Collect(top);
    return true;
  }

  // The family's curves in a light tint, each at one of its values; the current value is set
  // again after them. A member whose evaluation fails is left out, with a note.
  // The family first, so that the axes and the point's lines are drawn over its tint (a
  // member may lie on an axis); its step is the curve's.
  void FamilyBeneath() {
    if (!options_.family) return;
    v_.BeginLayer("family");
    dt_ = sampling::Step(v_.T1, v_.T2);
    Family();
  }

  void Family() {
    if (!options_.family) return;
    result_.family = options_.family;
    const TParameters current = options_.parameters;
    for (const double value : options_.familyValues) {
      TParameters member = current;
      SetParameter(member, options_.family, value);
      SetParameters(member, calc_);
      // Coloured by depth, the members are drawn with the curve, sorted with it.
      const bool sorted = options_.colourBy == TPlotOptions::TColourBy::Depth;
      if (options_.adaptive) {
        const adaptive::TSampled curve = Refined(v_.T2, true);
        result_.unproven |= curve.unproven;
        if (sorted)
          familyPieces_.insert(familyPieces_.end(), curve.pieces.begin(), curve.pieces.end());
        else if (tubes_)
          TubePieces(curve.pieces, kFamilyColour);
        else
          adaptive::DrawPieces(v_, curve, kFamilyColour, kThinPen);
        // Where it fails (a pole of the member is drawn to its edge, as the curve's is).
        for (const adaptive::TUndefined& u : curve.undefined)
          if (!u.pole) {
            result_.membersLeftOut.push_back({value, u.message});
            break;
          }
        continue;
      }
      Evaluating('x');
      const sampling::TSampleRun run = EqualSteps(e_, v_.T1, dt_, v_.T2, true);
      progress_.step = TProgress::TStep::Drawing;
      if (!run.error.empty()) {
        result_.membersLeftOut.push_back({value, run.error});
        continue;
      }
      if (sorted)
        familyPieces_.emplace_back(points_.begin(), points_.begin() + run.n);
      else if (tubes_)
        TubePieces({{points_.begin(), points_.begin() + run.n}}, kFamilyColour);
      else
        v_.DrawPolyline(points_, static_cast<std::uint16_t>(run.n), kFamilyColour, kThinPen);
    }
    SetParameters(current, calc_);
  }

  // Coloured by depth, the family and the further curves are drawn with it, sorted: one part.
  bool Curve() {
    v_.BeginLayer("curve");
    v_.CurveRed = kCurveColour.red;
    v_.CurveGreen = kCurveColour.green;
    v_.CurveBlue = kCurveColour.blue;
    if (options_.adaptive) {
      v_.LastPenWidth = kThinPen;
      curve_ = Refined(v_.T2, true);
      if (Cued())
        CuedCurve(curve_.pieces, curve_.times);
      else if (tubes_)
        TubePieces(curve_.pieces, {v_.CurveRed, v_.CurveGreen, v_.CurveBlue});
      else
        adaptive::DrawPieces(v_, curve_, {v_.CurveRed, v_.CurveGreen, v_.CurveBlue}, kThinPen);
      for (const adaptive::TSampled* s : {&floor_, &arc_, &curve_}) Collect(*s);
      return true;
    }
    if (!Cued() && tubes_) {
      if (!SampleThenDraw(v_.T2, true, {}, kThinPen, false)) return false;
      TubePieces({{points_.begin(), points_.begin() + run_.n}},
                 {v_.CurveRed, v_.CurveGreen, v_.CurveBlue});
      return true;
    }
    if (!Cued())
      return SampleThenDraw(v_.T2, true, {v_.CurveRed, v_.CurveGreen, v_.CurveBlue}, kThinPen);
    if (!SampleThenDraw(v_.T2, true, {}, kThinPen, false)) return false;
    // The samples' t as the loop stepped it.
    std::vector<long double> times(run_.n);
    double t = v_.T1;
    for (int k = 0; k < run_.n; ++k, t = rtl::StoreDouble(L{t} + dt_)) times[k] = t;
    CuedCurve({std::vector<graph3d::TPoint3D>(points_.begin(), points_.begin() + run_.n)}, {times});
    return true;
  }

  // Curves 2 to 8 after the panel's, each in its colour, its own t coloured along its own range
  // and arrowed as the first. With equal steps, a failure ends the plot as the first curve's
  // does, naming the curve; refined, an undefined stretch is a note naming it.
  bool FurtherCurves() {
    // Coloured by depth, they were sampled before the first curve and drawn sorted with it.
    if (Sorted()) return furtherFailed_ == 0;
    for (const TFurtherCurve& c : options_.furtherCurves) {
      TStrand strand;
      if (!SampleFurther(c, strand)) return false;
      v_.BeginLayer("curve-" + std::to_string(c.number));
      DrawStrand(strand.pieces, strand.times, c.t1, c.t2, c.colour);
    }
    return true;
  }

  // Coloured by depth, the segments of every curve are drawn together, far to near.
  bool Sorted() const {
    return options_.colourBy == TPlotOptions::TColourBy::Depth && !options_.furtherCurves.empty();
  }

  // The further curves sampled ahead of the first, to be sorted with it; a failure is kept to
  // end the plot once the first is drawn.
  void SampleFurtherAhead() {
    if (!Sorted()) return;
    for (const TFurtherCurve& c : options_.furtherCurves) {
      TStrand strand;
      if (!SampleFurther(c, strand)) {
        furtherFailed_ = c.number;
        failedFurther_ = result_;
        result_ = {};
        return;
      }
      strand.colour = c.colour;
      furtherStrands_.push_back(std::move(strand));
    }
  }

  // A further curve's samples: equal steps (false, with the failure in result_, when one fails)
  // or refined, its undefined stretches noted.
  bool SampleFurther(const TFurtherCurve& c, TStrand& strand) {
    const double dt = sampling::Step(c.t1, c.t2);
    if (options_.adaptive) {
      const adaptive::TSampled s = Sampled(c.e, c.t1, c.t2, StepsTo(c.t1, c.t2, dt), true);
      result_.unproven |= s.unproven;
      for (const adaptive::TUndefined& u : s.undefined)
        result_.furtherUndefined.push_back({c.number, u});
      strand.pieces = s.pieces;
      strand.times = s.times;
      return true;
    }
    Evaluating('x');
    progress_.curve = c.number;  // a fault is this curve's
    const sampling::TSampleRun run = EqualSteps(c.e, c.t1, dt, c.t2, true);
    progress_.curve = 1;
    if (!run.error.empty()) {
      result_ = Failed(run.error, run.failed, calc_.VarT);
      result_.curve = c.number;
      return false;
    }
    progress_.step = TProgress::TStep::Drawing;
    strand.pieces.emplace_back(points_.begin(), points_.begin() + run.n);
    strand.times.emplace_back();
    double t = c.t1;
    for (int k = 0; k < run.n; ++k, t = rtl::StoreDouble(L{t} + dt))
      strand.times.back().push_back(t);
    return true;
  }

  // A further curve's pieces: in its colour, or coloured along its t (by depth, sorted among
  // its own segments), with arrows when asked.
  void DrawStrand(const std::vector<std::vector<graph3d::TPoint3D>>& pieces,
                  const std::vector<std::vector<long double>>& times, double t1, double t2,
                  TColor colour) {
    using TColourBy = TPlotOptions::TColourBy;
    std::vector<cues::TSegment3D> segments;
    std::vector<double> shares;
    if (options_.colourBy == TColourBy::None && tubes_) {
      TubePieces(pieces, colour);
    } else if (options_.colourBy == TColourBy::None) {
      // In its colour, each piece one polyline.
      for (const std::vector<graph3d::TPoint3D>& piece : pieces)
        v_.DrawPolyline(piece, colour, kThinPen);
    } else {
      for (size_t p = 0; p < pieces.size(); ++p)
        for (size_t k = 0; k + 1 < pieces[p].size(); ++k) {
          segments.push_back({pieces[p][k], pieces[p][k + 1]});
          const long double middle = (times[p][k] + times[p][k + 1]) / 2;
          shares.push_back(t2 > t1 ? static_cast<double>((middle - t1) / (L{t2} - t1)) : 0);
        }
    }
    std::vector<int> order(segments.size());
    std::iota(order.begin(), order.end(), 0);
    if (options_.colourBy == TColourBy::Depth) order = cues::FarToNear(v_, segments);
    if (tubes_ && options_.colourBy != TColourBy::None) {
      // Each piece a tube, each segment in its colour on the scale.
      size_t k = 0;
      for (const std::vector<graph3d::TPoint3D>& piece : pieces) {
        std::vector<TColor> colours;
        for (size_t s = 0; s + 1 < piece.size(); ++s, ++k)
          colours.push_back(options_.colourBy == TColourBy::T ? cues::AlongT(shares[k]) : colour);
        tubes_->Tube(piece, colours);
      }
    } else if (options_.colourBy == TColourBy::T) {
      for (const int k : order)
        DrawPiece({segments[k].a, segments[k].b}, cues::AlongT(shares[k]), kThinPen);
    } else if (options_.colourBy == TColourBy::Depth) {
      // In its own colour, by depth too: told apart from the others, drawn far to near.
      for (const int k : order) DrawPiece({segments[k].a, segments[k].b}, colour, kThinPen);
    }
    if (options_.arrows)
      for (size_t p = 0; p < pieces.size(); ++p)
        for (const cues::TArrow& arrow : cues::ArrowsAlong(v_, pieces[p], times[p], kArrowSpacing))
          v_.FillScreenPolygon(cues::ArrowHead(arrow, kArrowLength, kArrowWidth),
                               options_.colourBy == TColourBy::T && t2 > t1
                                   ? cues::AlongT((arrow.t - t1) / (t2 - t1))
                                   : colour);
  }

  bool Cued() const {
    return options_.colourBy != TPlotOptions::TColourBy::None || options_.arrows;
  }

  // The space curve's pieces in the colours of its scale (the farther first, by depth), then
  // the arrowheads and the scale's legend.
  void CuedCurve(const std::vector<std::vector<graph3d::TPoint3D>>& pieces,
                 const std::vector<std::vector<long double>>& times) {
    using TColourBy = TPlotOptions::TColourBy;
    const TColor red{v_.CurveRed, v_.CurveGreen, v_.CurveBlue};
    // Each segment, and its place on the colour scale.
    std::vector<cues::TSegment3D> segments;
    std::vector<double> shares;
    for (size_t p = 0; p < pieces.size(); ++p)
      for (size_t k = 0; k + 1 < pieces[p].size(); ++k) {
        segments.push_back({pieces[p][k], pieces[p][k + 1]});
        const long double middle = (times[p][k] + times[p][k + 1]) / 2;
        shares.push_back(v_.T2 > v_.T1 ? static_cast<double>((middle - v_.T1) / (L{v_.T2} - v_.T1))
                                       : 0);
      }
    // The family's segments, coloured by depth, join the curve's: after them, each in the tint
    // of its depth's colour.
    const size_t curveSegments = segments.size();
    for (const std::vector<graph3d::TPoint3D>& piece : familyPieces_)
      for (size_t k = 0; k + 1 < piece.size(); ++k) {
        segments.push_back({piece[k], piece[k + 1]});
        shares.push_back(0);
      }
    // The further curves' segments, coloured by depth: sorted with the others, each in its
    // curve's colour.
    const size_t familySegments = segments.size();
    std::vector<TColor> strandColours;
    for (const TStrand& strand : furtherStrands_)
      for (const std::vector<graph3d::TPoint3D>& piece : strand.pieces)
        for (size_t k = 0; k + 1 < piece.size(); ++k) {
          segments.push_back({piece[k], piece[k + 1]});
          shares.push_back(0);
          strandColours.push_back(strand.colour);
        }
    std::vector<int> order(segments.size());
    std::iota(order.begin(), order.end(), 0);
    if (options_.colourBy == TColourBy::Depth) {
      // The farther first, so that at a crossing the nearer strand lies on top.
      std::vector<double> nearness;
      order = cues::FarToNear(v_, segments, &nearness);
      const auto [farthest, nearest] = std::minmax_element(nearness.begin(), nearness.end());
      for (size_t k = 0; k < shares.size(); ++k)
        shares[k] = *nearest > *farthest ? (nearness[k] - *farthest) / (*nearest - *farthest) : 1;
    }
    const auto colourOf = [&](double s) {
      return options_.colourBy == TColourBy::T       ? cues::AlongT(s)
             : options_.colourBy == TColourBy::Depth ? cues::ByDepth(s)
                                                     : red;
    };
    const auto colourAt = [&](size_t at) {
      return at >= familySegments ? strandColours[at - familySegments]
             : at < curveSegments ? colourOf(shares[at])
                                  : cues::Tint(colourOf(shares[at]));
    };
    if (options_.colourBy == TColourBy::None && tubes_) {
      TubePieces(pieces, red);
    } else if (options_.colourBy == TColourBy::None) {
      adaptive::TSampled whole;
      whole.pieces = pieces;
      adaptive::DrawPieces(v_, whole, red, kThinPen);
    } else if (tubes_) {
      // The depths sort the tubes: each piece in the order its segments were gathered.
      size_t at = 0;
      const auto tube = [&](const std::vector<graph3d::TPoint3D>& piece) {
        std::vector<TColor> colours;
        for (size_t s = 0; s + 1 < piece.size(); ++s) colours.push_back(colourAt(at++));
        tubes_->Tube(piece, colours);
      };
      for (const std::vector<graph3d::TPoint3D>& piece : pieces) tube(piece);
      for (const std::vector<graph3d::TPoint3D>& piece : familyPieces_) tube(piece);
      for (const TStrand& strand : furtherStrands_)
        for (const std::vector<graph3d::TPoint3D>& piece : strand.pieces) tube(piece);
    } else {
      for (const int k : order)
        DrawPiece({segments[k].a, segments[k].b}, colourAt(static_cast<size_t>(k)), kThinPen);
    }
    if (options_.arrows) {
      for (size_t p = 0; p < pieces.size(); ++p)
        for (const cues::TArrow& arrow :
             cues::ArrowsAlong(v_, pieces[p], times[p], kArrowSpacing)) {
          double s = 1;
          if (options_.colourBy == TColourBy::T && v_.T2 > v_.T1)
            s = (arrow.t - v_.T1) / (v_.T2 - v_.T1);
          v_.FillScreenPolygon(cues::ArrowHead(arrow, kArrowLength, kArrowWidth), colourOf(s));
        }
    }
    if (options_.colourBy != TColourBy::None) Legend(colourOf);
  }

  // The scale as a bar of its steps, with its ends named: t1 and t2, or near and far.
  template <class F>
  void Legend(const F& colourOf) {
    const bool alongT = options_.colourBy == TPlotOptions::TColourBy::T;
    const double width = (kLegendRight - kLegendLeft) / cues::kScaleSteps;
    for (int k = 0; k < cues::kScaleSteps; ++k) {
      // Depth runs from near, at the left, to far.
      const double s = static_cast<double>(k) / (cues::kScaleSteps - 1);
      const double left = kLegendLeft + k * width;
      v_.FillScreenPolygon({{left, kLegendTop},
                            {left + width, kLegendTop},
                            {left + width, kLegendBottom},
                            {left, kLegendBottom}},
                           colourOf(alongT ? s : 1 - s));
    }
    const auto end = [](double t) {
      char text[32];
      std::snprintf(text, sizeof text, "%.4g", t);
      return std::string(text);
    };
    const std::string first = alongT ? "t = " + end(v_.T1) : options_.nearWord;
    const std::string last = alongT ? end(v_.T2) : options_.farWord;
    v_.DrawText({{kLegendLeft, kLegendTop - 3}, first, kNumberColour, kNumberSize, -1, 1});
    v_.DrawText({{kLegendRight, kLegendTop - 3}, last, kNumberColour, kNumberSize, 1, 1});
  }

  // The axes' names at their ends, and numbered ticks where they do not crowd.
  void Labels() {
    if (!options_.labels) return;
    v_.BeginLayer("labels");
    const char* names[] = {"x", "y", "z"};
    const graph3d::TPoint3D units[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
      const graph3d::TPoint3D& end = kAxisEnds[a];
      const double length = end.x + end.y + end.z;
      const picture::TPointF o = PictureOf({0, 0, 0}), e = PictureOf(end);
      const double dx = e.x - o.x, dy = e.y - o.y, pixels = std::hypot(dx, dy);
      // Along the axis on the picture, and across it.
      const picture::TPointF along =
          pixels > 0 ? picture::TPointF{dx / pixels, dy / pixels} : picture::TPointF{0, -1};
      const picture::TPointF across{-along.y, along.x};
      // A name far off the picture is left out: no one would see it, and Qt's text does not
      // take coordinates of any size.
      const double margin = 4 * kNameSize;
      if (e.x > -margin && e.x < v_.Bitmap.Width() + margin && e.y > -margin &&
          e.y < v_.Bitmap.Height() + margin)
        v_.DrawText({{e.x + 12 * along.x, e.y + 12 * along.y},
                     names[a],
                     kAxisColour,
                     kNameSize,
                     0,
                     0,
                     true});
      const std::vector<double> ticks = cues::Ticks(v_, units[a], length, kTickGapPixels);
      const double step = ticks.size() >= 2 ? ticks[1] - ticks[0] : ticks.empty() ? 1 : ticks[0];
      for (const double value : ticks) {
        const picture::TPointF at{o.x + dx * value / length, o.y + dy * value / length};
        const auto pixel = [](double x, double y) {
          return raster::TPixel{static_cast<std::int32_t>(std::floor(x)),
                                static_cast<std::int32_t>(std::floor(y))};
        };
        v_.DrawScreenSegment(pixel(at.x - kTickPixels * across.x, at.y - kTickPixels * across.y),
                             pixel(at.x + kTickPixels * across.x, at.y + kTickPixels * across.y),
                             kAxisColour, kThinPen);
        // The number beyond the tick, anchored on its side away from the axis.
        const int ax = across.x > 0.38 ? -1 : across.x < -0.38 ? 1 : 0;
        const int ay = across.y > 0.38 ? -1 : across.y < -0.38 ? 1 : 0;
        v_.DrawText({{at.x + (kTickPixels + 3) * across.x, at.y + (kTickPixels + 3) * across.y},
                     cues::TickText(value, step),
                     kNumberColour,
                     kNumberSize,
                     ax,
                     ay});
      }
    }
  }

  // Where p lies in picture coordinates (a pixel's square [x, x + 1)).
  picture::TPointF PictureOf(const graph3d::TPoint3D& p) const {
    const picture::TPointF at = v_.Camera().Point(p);
    return {at.x + 0.5, at.y + 0.5};
  }

  // The curves made from the curve and from the further curves, each sampled as its curve is,
  // with the unit sphere under the indicatrices and a legend naming each.
  void Derived() {
    const auto& further = options_.furtherDerived;
    const bool onSphere =
        std::any_of(options_.derived.begin(), options_.derived.end(), OnUnitSphere) ||
        std::any_of(further.begin(), further.end(), [](const TPlotOptions::TDerivedOf& of) {
          return std::any_of(of.derived.begin(), of.derived.end(), OnUnitSphere);
        });
    if (onSphere) {
      v_.BeginLayer("unit-sphere");
      SphereOutline({0, 0, 0}, 1, kUnitSphereColour);
    }
    std::vector<std::pair<TColor, std::string>> legend;
    if (!options_.derived.empty()) {
      std::vector<std::string> words;
      for (const TDerived d : options_.derived)
        words.push_back(options_.derivedWords[static_cast<size_t>(d)]);
      DerivedOf(1, e_, v_.T1, v_.T2, dt_, options_.derived, words, nullptr, legend);
    }
    for (const TPlotOptions::TDerivedOf& of : further)
      for (const TFurtherCurve& c : options_.furtherCurves)
        if (c.number == of.number)
          DerivedOf(c.number, c.e, c.t1, c.t2, sampling::Step(c.t1, c.t2), of.derived, of.words,
                    &c.colour, legend);
    if (!legend.empty()) v_.BeginLayer("legend");
    for (size_t k = 0; k < legend.size(); ++k) {
      const double y = v_.Bitmap.Height() - kKeyBottom - kKeyStep * static_cast<double>(k);
      const auto pixel = [](double x, double at) {
        return raster::TPixel{static_cast<std::int32_t>(x), static_cast<std::int32_t>(at)};
      };
      v_.DrawScreenSegment(pixel(kKeyLeft, y), pixel(kKeyLeft + kKeyLine, y), legend[k].first,
                           kArcPen);
      v_.DrawText(
          {{kKeyLeft + kKeyLine + 6, y}, legend[k].second, kNumberColour, kNumberSize, -1, 0});
    }
  }

  // Curve `number`'s derived curves over [t1, t2] from steps of `dt` (refined as the curves
  // are), their gaps kept and a legend row each. A further curve's are in their own colours
  // blended with the curve's, told apart from the first's.
  void DerivedOf(int number, const sampling::TExpressions& e, double t1, double t2, double dt,
                 const std::vector<TDerived>& derived, const std::vector<std::string>& words,
                 const TColor* curveColour, std::vector<std::pair<TColor, std::string>>& legend) {
    const long double n = dt > 0 ? std::ceil((L{t2} - t1) / dt) : 0;
    const int steps = static_cast<int>(std::clamp<long double>(n, 1, kMostSteps));
    progress_.step = TProgress::TStep::Evaluating;
    progress_.expression = 'x';
    progress_.curve = number;
    const TDerivedSampling sampled =
        SampleDerived(calc_, e, v_, derived, t1, t2, options_.t0, steps, options_.adaptive);
    progress_.curve = 1;
    progress_.step = TProgress::TStep::Drawing;
    const auto colour = [curveColour](TDerived d) {
      const TColor own = kDerivedColours[static_cast<size_t>(d)];
      if (!curveColour) return own;
      const auto half = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a + b + 1) / 2);
      };
      return TColor{half(own.red, curveColour->red), half(own.green, curveColour->green),
                    half(own.blue, curveColour->blue)};
    };
    for (const TDerivedCurve& c : sampled.curves) {
      result_.unproven |= c.sampled.unproven;
      // Named as the field names it, a further curve's with its number.
      std::string name(DerivedName(c.curve));
      v_.BeginLayer(number > 1 ? name + "-" + std::to_string(number) : name);
      adaptive::DrawPieces(v_, c.sampled, colour(c.curve), kThinPen);
    }
    for (TDerivedGap gap : sampled.gaps) {
      gap.number = number;
      derivedGaps_.push_back(gap);
    }
    for (size_t k = 0; k < derived.size() && k < words.size(); ++k)
      legend.emplace_back(colour(derived[k]), words[k]);
  }

  // A sphere's outline: its great circle across the line of sight.
  void SphereOutline(const graph3d::TPoint3D& centre, double radius, TColor colour) {
    graph3d::TPoint3D u{v_.XtoU, v_.YtoU, v_.ZtoU}, v{v_.XtoV, v_.YtoV, v_.ZtoV};
    const double lu = std::hypot(u.x, u.y, u.z), lv = std::hypot(v.x, v.y, v.z);
    if (!(lu > 0) || !(lv > 0)) return;
    u = u * (1 / lu);
    v = v * (1 / lv);
    const double pixels = radius * std::fabs(v_.ScaleX);
    const double chord = std::sqrt(8 * kCircleStrayPixels / std::max(pixels, 1e-9));
    const int chords = static_cast<int>(
        std::clamp<double>(std::ceil(2 * std::acos(-1.0) / chord), 16, kMostCircleChords));
    std::vector<graph3d::TPoint3D> points;
    points.reserve(chords + 1);
    for (int k = 0; k <= chords; ++k) {
      const double phi = 2 * std::acos(-1.0) * k / chords;
      points.push_back(centre + (u * std::cos(phi) + v * std::sin(phi)) * radius);
    }
    DrawPiece(std::move(points), colour, kThinPen);
  }

  // The frame (T, N, B), the osculating circle and sphere at t0 exactly, each where it is
  // defined.
  void PointOverlay() {
    if (!options_.frame && !options_.circle && !options_.sphere) return;
    v_.BeginLayer("point");
    progress_.step = TProgress::TStep::Evaluating;
    const TGeometry g = Geometry(calc_, e_, options_.t0, v_.T1, false);
    progress_.step = TProgress::TStep::Drawing;
    const double size = kArrowShare * (v_.X2 - v_.X1);
    if (options_.frame && g.tangentWhy.Defined()) Arrow(g.point, g.tangent, size, kTangentColour);
    if (options_.frame && g.normalWhy.Defined()) {
      Arrow(g.point, g.normal, size, kNormalColour);
      Arrow(g.point, g.binormal, size, kBinormalColour);
    }
    if (options_.circle && g.normalWhy.Defined() && g.curvature > 0) OsculatingCircle(g);
    if (options_.sphere && g.sphereWhy.Defined())
      SphereOutline(g.sphereCentre, g.sphereRadius, kOsculatingSphereColour);
  }

  // The curve's special points, marked where the picture shows them.
  void SpecialMarks() {
    if (!options_.specialMarks) return;
    progress_.step = TProgress::TStep::Evaluating;
    DrawSpecialMarks(v_, calc_, e_);
    progress_.step = TProgress::TStep::Drawing;
  }

  // The direction of sight: what projects to a single pixel.
  graph3d::TPoint3D Sight() const {
    const graph3d::TPoint3D u{v_.XtoU, v_.YtoU, v_.ZtoU}, v{v_.XtoV, v_.YtoV, v_.ZtoV};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  }

  void DrawPiece(std::vector<graph3d::TPoint3D> points, TColor colour, int width) {
    adaptive::TSampled piece;
    piece.pieces.push_back(std::move(points));
    adaptive::DrawPieces(v_, piece, colour, width);
  }

  // From `from` along the unit vector `d`, with a head spread across the line of sight.
  void Arrow(const graph3d::TPoint3D& from, const graph3d::TPoint3D& d, double size,
             TColor colour) {
    const auto at = [&from](const graph3d::TPoint3D& dir, double k) {
      return graph3d::TPoint3D{from.x + k * dir.x, from.y + k * dir.y, from.z + k * dir.z};
    };
    const graph3d::TPoint3D tip = at(d, size);
    DrawPiece({from, tip}, colour, kFramePen);
    // Across: perpendicular to the arrow and to the sight, so that the head shows open.
    const graph3d::TPoint3D s = Sight();
    graph3d::TPoint3D across{d.y * s.z - d.z * s.y, d.z * s.x - d.x * s.z, d.x * s.y - d.y * s.x};
    const double length = std::hypot(across.x, across.y, across.z);
    if (!(length > 1e-3)) return;  // pointing at the viewer: a head would be a dot
    const double head = kHeadShare * size, spread = head * 0.45 / length;
    const graph3d::TPoint3D back = at(d, size - head);
    const auto side = [&](double k) {
      return graph3d::TPoint3D{back.x + k * spread * across.x, back.y + k * spread * across.y,
                               back.z + k * spread * across.z};
    };
    DrawPiece({side(1), tip, side(-1)}, colour, kFramePen);
  }

  // Radius 1/kappa about the point + N/kappa, in the plane of T and N.
  void OsculatingCircle(const TGeometry& g) {
    const double radius = 1 / g.curvature;
    const graph3d::TPoint3D centre{g.point.x + radius * g.normal.x, g.point.y + radius * g.normal.y,
                                   g.point.z + radius * g.normal.z};
    const double pixels = radius * std::fabs(v_.ScaleX);
    const double reach = std::min<double>(std::acos(-1.0), kCircleReachPixels / pixels);
    // A chord of angle a strays pixels * a^2 / 8 from its arc.
    const double chord = std::sqrt(8 * kCircleStrayPixels / pixels);
    const int chords =
        static_cast<int>(std::clamp<double>(std::ceil(2 * reach / chord), 16, kMostCircleChords));
    std::vector<graph3d::TPoint3D> points;
    points.reserve(chords + 1);
    for (int k = 0; k <= chords; ++k) {
      const double phi = -reach + 2 * reach * k / chords;
      const double c = std::cos(phi), s = std::sin(phi);
      // phi = 0 is the point itself: the centre minus N.
      points.push_back({centre.x + radius * (s * g.tangent.x - c * g.normal.x),
                        centre.y + radius * (s * g.tangent.y - c * g.normal.y),
                        centre.z + radius * (s * g.tangent.z - c * g.normal.z)});
    }
    DrawPiece(std::move(points), kCircleColour, kThinPen);
  }

  // Equal steps into points_, kept from plot to plot where the plot keeps curves.
  sampling::TSampleRun EqualSteps(const sampling::TExpressions& e, double t1, double dt,
                                  long double bound, bool withZ) {
    if (options_.samples)
      return options_.samples->Equal(calc_, points_, e, t1, dt, bound, withZ,
                                     &progress_.expression);
    return sampling::Sample(calc_, points_, e, t1, dt, bound, withZ, &progress_.expression);
  }

  // One curve from T1 up to `bound`, in as many equal steps to begin with as the text's step
  // makes.
  adaptive::TSampled Refined(long double bound, bool withZ) {
    return Sampled(e_, v_.T1, bound, StepsTo(v_.T1, bound, dt_), withZ);
  }

  // The equal steps refinement starts from: as many as `dt` makes from t1 to bound, within
  // reason.
  static int StepsTo(long double t1, long double bound, double dt) {
    const long double n = dt > 0 ? std::ceil((bound - t1) / dt) : 0;
    return static_cast<int>(std::clamp<long double>(n, 1, kMostSteps));
  }

  // Refined, with kept curves and workers: every curve the steps below refine (the point above
  // the arc's end aside) is sampled at once on the workers, each with an evaluator of its own,
  // into the kept ones, where the steps then find it. What they find is what they would sample,
  // so the picture does not depend on the workers; what fails here (a fault, a cancellation) is
  // met again in its place by the step it belongs to.
  void SampleAhead() {
    if (!options_.adaptive || !options_.samples || !options_.workers) return;
    struct TJob {
      calcul::TCalcul calc;
      const sampling::TExpressions* e;
      long double t1, bound;
      int steps;
      bool withZ;
    };
    std::vector<TJob> jobs;
    try {
      const auto job = [&](const sampling::TExpressions& e, long double t1, long double bound,
                           int steps, bool withZ, const TParameters& parameters) {
        TJob j{calc_, &e, t1, bound, steps, withZ};
        SetParameters(parameters, j.calc);
        if (options_.samples->Missing(j.calc, e, v_, t1, bound, steps, withZ))
          jobs.push_back(std::move(j));
      };
      const TParameters& current = options_.parameters;
      const double dt = sampling::Step(v_.T1, v_.T2);
      const long double t1 = v_.T1, t2 = v_.T2;
      if (options_.family)
        for (const double value : options_.familyValues) {
          TParameters member = current;
          SetParameter(member, options_.family, value);
          job(e_, t1, t2, StepsTo(t1, t2, dt), true, member);
        }
      job(e_, t1, kFloorEnd, StepsTo(t1, kFloorEnd, dt), false, current);
      job(e_, t1, options_.t0, StepsTo(t1, options_.t0, dt), false, current);
      job(e_, t1, t2, StepsTo(t1, t2, dt), true, current);
      for (const TFurtherCurve& c : options_.furtherCurves)
        job(c.e, c.t1, c.t2, StepsTo(c.t1, c.t2, sampling::Step(c.t1, c.t2)), true, current);
    } catch (...) {
      return;  // the step that meets it tells it
    }
    // One curve's floor, arc and curve (a slider's step) are sampled in their places: waking
    // workers for them costs about what they save.
    if (jobs.size() <= kFewestAhead) return;
    options_.workers(static_cast<int>(jobs.size()), [this, &jobs](int k) {
      TJob& j = jobs[static_cast<size_t>(k)];
      try {
        options_.samples->Sample(j.calc, *j.e, v_, j.t1, j.bound, j.steps, j.withZ);
      } catch (...) {  // met again in its place
      }
    });
  }

  // Refined on the picture, or found as an earlier plot refined it.
  adaptive::TSampled Sampled(const sampling::TExpressions& e, long double t1, long double bound,
                             int steps, bool withZ) {
    if (options_.samples) return options_.samples->Sample(calc_, e, v_, t1, bound, steps, withZ);
    return adaptive::Sample(calc_, e, v_, t1, bound, steps, withZ);
  }

  // The stretches where an expression is undefined, each told once however many curves meet it.
  void Collect(const adaptive::TSampled& s) {
    result_.unproven |= s.unproven;
    for (const adaptive::TUndefined& u : s.undefined) {
      auto& all = result_.undefined;
      // A pole is a place found to the bisection's reach: near enough is the same one.
      const auto same = std::find_if(all.begin(), all.end(), [&u](const adaptive::TUndefined& o) {
        const long double reach =
            (u.pole || o.pole) ? 1e-6L * std::max(1.0L, std::fabs(u.from)) : 0.0L;
        return o.expression == u.expression && u.from <= o.to + reach && o.from <= u.to + reach;
      });
      if (same == all.end()) {
        all.push_back(u);
        continue;
      }
      same->from = std::min(same->from, u.from);
      same->to = std::max(same->to, u.to);
      // Undefined where another curve runs off: told as undefined, with its message.
      if (same->pole && !u.pole) {
        same->pole = false;
        same->message = u.message;
      }
    }
    std::sort(result_.undefined.begin(), result_.undefined.end(),
              [](const adaptive::TUndefined& a, const adaptive::TUndefined& b) {
                return a.expression != b.expression ? a.expression < b.expression : a.from < b.from;
              });
  }

  void Evaluating(char expression) {
    progress_.step = TProgress::TStep::Evaluating;
    progress_.expression = expression;
  }

  graph3d::TView3D& v_;
  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  TProgress& progress_;
  const TPlotOptions& options_;
  sampling::TSampleRun run_;
  // The plot's scratch: the samples of the curve being drawn, their step, and the ends of the
  // segment being drawn.
  graph3d::TPointArray points_{};
  double dt_ = 0;
  graph3d::TPoint3D segStart_, segEnd_;
  // A family coloured by depth, kept to be drawn sorted with the curve.
  std::vector<std::vector<graph3d::TPoint3D>> familyPieces_;
  // The further curves coloured by depth, sampled ahead to be sorted with the first; the one
  // that failed (0: none) and its failure.
  std::vector<TStrand> furtherStrands_;
  int furtherFailed_ = 0;
  TPlotResult failedFurther_;
  // Refined, the floor's, the arc's and the curve's samples, and whether the guide line was
  // drawn: what the picture leaves out is read from them at the end.
  adaptive::TSampled floor_, arc_, curve_;
  bool guided_ = false;
  std::vector<TDerivedGap> derivedGaps_;
  TPlotResult result_;
  // With tubes, the tubes drawn.
  std::optional<graph3d::TTubeDrawing> tubes_;
};

}  // namespace

void SetParameters(const TParameters& parameters, calcul::TCalcul& calc) {
  calc.VarR = parameters.r;
  calc.VarS = parameters.s;
  calc.VarC = parameters.c;
  calc.VarJ = parameters.j;
  calc.VarN = parameters.n;
}

bool ReadCurve(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e,
               calcul::TCalcul& calc) {
  ReadSketch(sketch, view, e);
  TParameters parameters;
  if (std::string problem; !ReadParameters(sketch, parameters, problem)) return false;
  SetParameters(parameters, calc);
  return true;
}

TPlotResult Plot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e,
                 TProgress& progress, const TPlotOptions& options) {
  if (!options.parameterProblem.empty()) return Failed(options.parameterProblem, 'p', 0);
  if (!options.curvesProblem.empty()) return Failed(options.curvesProblem, 'p', 0);
  if (!options.derivedProblem.empty()) return Failed(options.derivedProblem, 'p', 0);
  SetParameters(options.parameters, calc);
  TScenePlot plot(view, calc, e, progress, options);
  TPlotResult result = plot.Run();
  result.curvesLeftOut = options.curvesLeftOut;
  return result;
}

namespace {

// The tube's radius and the projection, a radius below 0 or an eye at no distance refused.
void ReadBody(const TSketch& sketch, TPlotOptions& options) {
  options.tube = rtl::TextToReal(sketch.tube);
  options.perspective = sketch.projection == "perspective";
  options.distance = rtl::TextToReal(sketch.distance);
  std::string problem;
  if (!(options.tube >= 0) || !std::isfinite(options.tube))
    problem = rtl::Tr("A tube's radius is 0 or more, not %1", {sketch.tube});
  else if (options.perspective && !(options.distance > 0 && std::isfinite(options.distance)))
    problem = rtl::Tr("The eye's distance is a number above 0, not %1", {sketch.distance});
  if (options.parameterProblem.empty()) options.parameterProblem = problem;
}

}  // namespace

TPlotOptions PlotOptionsOf(const TSketch& sketch, const TPictureWords& words,
                           bool leaveOutBadCurves) {
  TPlotOptions options;
  options.nearWord = words.nearWord;
  // A family's size as typed, or refused: never a number it was not.
  std::string familyProblem;
  if (sketch.family != "off" && sketch.family.size() == 1) {
    const char letter = sketch.family[0];
    if (FindParameter(letter)) {
      double low = 0, high = 0;
      ParameterRange(sketch, letter, low, high);
      const std::optional<std::int32_t> size = rtl::ParseWhole(sketch.familySize);
      constexpr double kLeastN = std::numeric_limits<std::int32_t>::min(),
                       kMostN = std::numeric_limits<std::int32_t>::max();
      if (!size || *size < kFamilyFewest || *size > kFamilyMost) {
        const std::string fewest = std::to_string(kFamilyFewest);
        const std::string most = std::to_string(kFamilyMost);
        familyProblem =
            rtl::Tr("A family has %1 to %2 curves, not %3", {fewest, most, sketch.familySize});
      } else if (letter == 'n' && (std::round(low) < kLeastN || std::round(high) > kMostN)) {
        char end[400];  // a double's whole digits, as n would be typed
        std::snprintf(end, sizeof end, "%.0f", std::round(low) < kLeastN ? low : high);
        familyProblem = rtl::Tr("The parameter n takes a whole number from %1 to %2, not %3",
                                {"-2147483648", "2147483647", end});
      } else {
        options.family = letter;
        for (int k = 0; k < *size; ++k) {
          const double v = static_cast<double>(L{low} + (L{high} - low) * k / (*size - 1));
          options.familyValues.push_back(letter == 'n' ? std::round(v) : v);
        }
      }
    }
  }
  options.farWord = words.farWord;
  options.adaptive = IsOn(sketch.adaptive);
  options.t0 = rtl::TextToReal(sketch.t0);
  options.frame = IsOn(sketch.frame);
  options.circle = IsOn(sketch.circle);
  options.labels = IsOn(sketch.labels);
  options.colourBy = sketch.colourBy == "t"       ? TPlotOptions::TColourBy::T
                     : sketch.colourBy == "depth" ? TPlotOptions::TColourBy::Depth
                                                  : TPlotOptions::TColourBy::None;
  options.arrows = IsOn(sketch.arrows);
  options.specialMarks = IsOn(sketch.specialMarks);
  if (ReadParameters(sketch, options.parameters, options.parameterProblem))
    options.parameterProblem = familyProblem;
  ReadFurtherCurves(sketch, options.furtherCurves, options.curvesProblem,
                    leaveOutBadCurves ? &options.curvesLeftOut : nullptr);
  // A table of points that cannot be read refuses the plot before it starts.
  if (!sketch.points.empty() && options.curvesProblem.empty())
    PointsExpressions(sketch.points, &options.curvesProblem);
  std::erase_if(options.furtherCurves, [](const TFurtherCurve& c) { return c.hidden; });
  ReadBody(sketch, options);
  if (std::string word; !ReadDerived(sketch.derived, options.derived, word))
    options.derivedProblem = rtl::Tr("No curve made from the curve is called %1", {word});
  options.derivedWords = words.derivedWords;
  options.sphere = IsOn(sketch.sphere);
  for (const TFurtherCurve& c : options.furtherCurves) {
    TPlotOptions::TDerivedOf of{c.number, {}, {}};
    const std::string& text = sketch.curves[static_cast<size_t>(c.number - 2)].derived;
    if (std::string word; !ReadDerived(text, of.derived, word) && options.derivedProblem.empty())
      options.derivedProblem = rtl::Tr("No curve made from the curve is called %1", {word});
    for (const TDerived d : of.derived)
      of.words.push_back(rtl::Tr("%1 of curve %2", {words.derivedWords[static_cast<size_t>(d)],
                                                    std::to_string(c.number)}));
    if (!of.derived.empty()) options.furtherDerived.push_back(std::move(of));
  }
  return options;
}

}  // namespace scene
