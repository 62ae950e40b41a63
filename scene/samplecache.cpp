#include "scene/samplecache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "calcul/given.h"

namespace scene {

namespace {

// At most this many curves are kept, and this many points in all (some 40 MB): a drag over a
// slider's whole range keeps the curves of its last steps and the ones that do not move.
constexpr size_t kMostEntries = 64;
constexpr size_t kMostSamples = size_t{1} << 20;

// The variables a text may read besides T, in the order they are kept.
constexpr char kLetters[] = "XYZJRSCN";

// Equal as numbers and in sign, so that -0 is not 0 (1/t tells them apart); a NaN is never
// equal, which only samples again.
bool Same(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

bool TSampleCache::TKey::operator==(const TKey& o) const {
  static_assert(std::is_trivially_copyable_v<graph3d::TCamera>);
  // Byte for byte: every field of the camera counts, and -0 is not 0.
  return withZ == o.withZ && steps == o.steps && width == o.width && height == o.height &&
         Same(t1, o.t1) && Same(bound, o.bound) &&
         std::memcmp(&camera, &o.camera, sizeof camera) == 0 &&
         variables.size() == o.variables.size() &&
         (variables.empty() || std::memcmp(variables.data(), o.variables.data(),
                                           variables.size() * sizeof(double)) == 0) &&
         x == o.x && y == o.y && z == o.z;
}

TSampleCache::TKey TSampleCache::KeyOf(const calcul::TCalcul& calc, const sampling::TExpressions& e,
                                       const graph3d::TView3D& view, long double t1,
                                       long double bound, int steps, bool withZ) {
  TKey key;
  key.x = e.x;
  key.y = e.y;
  if (withZ) key.z = e.z;
  std::string read = calc.VariablesRead(e.x) + calc.VariablesRead(e.y);
  if (withZ) read += calc.VariablesRead(e.z);
  for (const char* letter = kLetters; *letter; ++letter)
    if (read.find(*letter) != std::string::npos) key.variables.push_back(calc.Variable(*letter));
  key.camera = view.Camera();
  key.width = view.Bitmap.Width();
  key.height = view.Bitmap.Height();
  key.t1 = t1;
  key.bound = bound;
  key.steps = steps;
  key.withZ = withZ;
  return key;
}

adaptive::TSampled TSampleCache::Sample(calcul::TCalcul& calc, const sampling::TExpressions& e,
                                        const graph3d::TView3D& view, long double t1,
                                        long double bound, int steps, bool withZ) {
  TKey key = KeyOf(calc, e, view, t1, bound, steps, withZ);
  {
    const std::lock_guard lock(mutex_);
    for (auto at = entries_.begin(); at != entries_.end(); ++at)
      if (at->key == key) {
        entries_.splice(entries_.begin(), entries_, at);
        ++hits_;
        calc.VarT = at->varT;
        return at->sampled;
      }
  }
  // Sampled outside the lock: another thread's curves need not wait for this one.
  TEntry entry{std::move(key), adaptive::Sample(calc, e, view, t1, bound, steps, withZ), calc.VarT};
  for (const auto& piece : entry.sampled.pieces) entry.samples += piece.size();
  const std::lock_guard lock(mutex_);
  if (entry.samples > kMostSamples) return std::move(entry.sampled);
  samples_ += entry.samples;
  entries_.push_front(entry);
  while (entries_.size() > kMostEntries || samples_ > kMostSamples) {
    samples_ -= entries_.back().samples;
    entries_.pop_back();
  }
  return std::move(entry.sampled);
}

bool TSampleCache::Missing(const calcul::TCalcul& calc, const sampling::TExpressions& e,
                           const graph3d::TView3D& view, long double t1, long double bound,
                           int steps, bool withZ) const {
  const TKey key = KeyOf(calc, e, view, t1, bound, steps, withZ);
  const std::lock_guard lock(mutex_);
  return std::none_of(entries_.begin(), entries_.end(),
                      [&key](const TEntry& entry) { return entry.key == key; });
}

bool TSampleCache::TEqualKey::operator==(const TEqualKey& o) const {
  // Bit for bit: -0 is not 0, and a NaN is what it was.
  return withZ == o.withZ && std::memcmp(&t1, &o.t1, sizeof t1) == 0 &&
         std::memcmp(&dt, &o.dt, sizeof dt) == 0 && Same(bound, o.bound) &&
         std::memcmp(variables.data(), o.variables.data(), sizeof variables) == 0 && x == o.x &&
         y == o.y && z == o.z;
}

sampling::TSampleRun TSampleCache::Equal(calcul::TCalcul& calc, graph3d::TPointArray& points,
                                         const sampling::TExpressions& e, double t1, double dt,
                                         long double bound, bool withZ, char* evaluating) {
  if (calcul::IsGiven(e.x) || calcul::IsGiven(e.y) || (withZ && calcul::IsGiven(e.z)))
    return sampling::Sample(calc, points, e, t1, dt, bound, withZ, evaluating);
  TEqualKey key{e.x, e.y, withZ ? e.z : std::string(), {}, t1, dt, bound, withZ};
  for (size_t k = 0; k < key.variables.size(); ++k) key.variables[k] = calc.Variable(kLetters[k]);
  {
    const std::lock_guard lock(mutex_);
    for (auto at = equal_.begin(); at != equal_.end(); ++at)
      if (at->key == key) {
        equal_.splice(equal_.begin(), equal_, at);
        ++equalHits_;
        std::copy(at->points.begin(), at->points.end(), points.begin());
        calc.VarT = at->varT;
        if (evaluating) *evaluating = at->evaluating;
        return at->run;
      }
  }
  // Told straight to the caller's: a fault must leave it naming the expression that faulted.
  char evaluated = 0;
  char* const where = evaluating ? evaluating : &evaluated;
  TEqualEntry entry{std::move(key),
                    sampling::Sample(calc, points, e, t1, dt, bound, withZ, where),
                    {},
                    calc.VarT,
                    *where};
  const auto n = static_cast<size_t>(entry.run.n) + (entry.run.error.empty() ? 0 : 1);
  entry.points.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  const std::lock_guard lock(mutex_);
  equal_.push_front(std::move(entry));
  if (equal_.size() > kMostEntries) equal_.pop_back();
  return equal_.front().run;
}

size_t TSampleCache::EqualSize() const {
  const std::lock_guard lock(mutex_);
  return equal_.size();
}

size_t TSampleCache::EqualHits() const {
  const std::lock_guard lock(mutex_);
  return equalHits_;
}

size_t TSampleCache::Size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

size_t TSampleCache::Hits() const {
  const std::lock_guard lock(mutex_);
  return hits_;
}

}  // namespace scene
