// Refined samples kept from one plot to the next. A curve's refinement depends on its three
// texts (two for a shadow on the floor), the values of the variables they read, its range and
// first steps, and the camera and picture it is refined on: nothing else. So a slider's step
// samples again only the curves that read its parameter, and the rest is drawn from what the
// last plot found, the very same numbers. Safe to share between threads.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/adaptive.h"
#include "scene/sampling.h"

namespace scene {

class TSampleCache {
 public:
  // What adaptive::Sample would return for the same arguments, and VarT left where it would
  // leave it. A fault or a cancellation passes through, and nothing is kept of it.
  adaptive::TSampled Sample(calcul::TCalcul& calc, const sampling::TExpressions& e,
                            const graph3d::TView3D& view, long double t1, long double bound,
                            int steps, bool withZ);

  // Whether Sample would have to sample: nothing is kept for these arguments.
  bool Missing(const calcul::TCalcul& calc, const sampling::TExpressions& e,
               const graph3d::TView3D& view, long double t1, long double bound, int steps,
               bool withZ) const;

  // What sampling::Sample would give for the same arguments, the points, VarT and
  // `evaluating` left as it leaves them. Equal steps do not depend on the camera or the
  // picture, so a turn of the view only projects them again. A fault or a cancellation passes
  // through, and nothing is kept of it; a table's texts are sampled every time, as the text
  // does not say which points it holds.
  sampling::TSampleRun Equal(calcul::TCalcul& calc, graph3d::TPointArray& points,
                             const sampling::TExpressions& e, double t1, double dt,
                             long double bound, bool withZ, char* evaluating);

  // The curves kept, and how many of them were found rather than sampled.
  size_t Size() const;
  size_t Hits() const;
  // The same for the runs of equal steps.
  size_t EqualSize() const;
  size_t EqualHits() const;

 private:
  struct TKey {
    std::string x, y, z;            // z empty on the floor
    std::vector<double> variables;  // the values the texts read, T aside, in letter order
    graph3d::TCamera camera;
    int width = 0, height = 0;
    long double t1 = 0, bound = 0;
    int steps = 0;
    bool withZ = false;
    bool operator==(const TKey& other) const;
  };
  struct TEntry {
    TKey key;
    adaptive::TSampled sampled;
    double varT = 0;
    size_t samples = 0;  // points kept, for the bound on memory
  };
  static TKey KeyOf(const calcul::TCalcul& calc, const sampling::TExpressions& e,
                    const graph3d::TView3D& view, long double t1, long double bound, int steps,
                    bool withZ);

  // A run of equal steps depends on its texts, every variable's value (reading which ones
  // the texts use would cost more than the run saves) and its steps.
  struct TEqualKey {
    std::string x, y, z;
    std::array<double, 8> variables{};
    double t1 = 0, dt = 0;
    long double bound = 0;
    bool withZ = false;
    bool operator==(const TEqualKey& other) const;
  };
  struct TEqualEntry {
    TEqualKey key;
    sampling::TSampleRun run;
    std::vector<graph3d::TPoint3D> points;  // with the failing sample, where one failed
    double varT = 0;
    char evaluating = 0;
  };

  mutable std::mutex mutex_;
  std::list<TEntry> entries_;  // the most recently used first
  size_t samples_ = 0, hits_ = 0;
  std::list<TEqualEntry> equal_;  // the most recently used first
  size_t equalHits_ = 0;
};

}  // namespace scene
