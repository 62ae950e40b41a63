#include "scene/points.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace scene {

namespace {

// A version of a file: a change of its contents changes one of these.
struct TVersion {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long changed = 0;  // ns
  bool operator==(const TVersion&) const = default;
};

// What was read lately, the newest last: the curve (held by the evaluator's kept curves, not
// here, so that memory stays theirs to bound) or why it could not be read.
struct TRead {
  TVersion version;
  std::weak_ptr<const TSplineCurve> curve;
  std::string error;
};
constexpr size_t kMostRead = 16;
std::mutex readLock;
std::vector<TRead> reads;

}  // namespace

std::shared_ptr<const TSplineCurve> LoadPoints(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  const TVersion version{path, info.st_dev, info.st_ino, info.st_size,
                         info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
  {
    const std::lock_guard<std::mutex> hold(readLock);
    for (const TRead& r : reads)
      if (r.version == version) {
        if (!r.error.empty()) {
          error = r.error;
          return nullptr;
        }
        if (auto curve = r.curve.lock()) return curve;
      }
  }
  TPointTable table;
  std::shared_ptr<const TSplineCurve> curve;
  if (ReadPointTable(path, table, error)) {
    curve = std::make_shared<const TSplineCurve>(table);
    if (!curve->Bounded()) {
      error = path + ": the curve through these points goes beyond the numbers a double holds " +
              "(values too large, or too far apart for points so close in t)";
      curve = nullptr;
    }
  }
  const std::lock_guard<std::mutex> hold(readLock);
  std::erase_if(reads, [&path](const TRead& r) { return r.version.path == path; });
  reads.push_back({version, curve, curve ? std::string() : error});
  if (reads.size() > kMostRead) reads.erase(reads.begin());
  return curve;
}

sampling::TExpressions ExpressionsOf(const std::shared_ptr<const TSplineCurve>& curve) {
  const std::array<std::string, 3> texts = calcul::GivenTexts(curve);
  return {texts[0], texts[1], texts[2]};
}

sampling::TExpressions PointsExpressions(const std::string& path, std::string* problem) {
  std::string error;
  const std::shared_ptr<const TSplineCurve> curve = LoadPoints(path, error);
  if (curve) return ExpressionsOf(curve);
  if (problem) *problem = error;
  const std::array<std::string, 3> texts = calcul::FailingTexts(error);
  return {texts[0], texts[1], texts[2]};
}

std::string TText(double t, int outward) {
  char text[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, t);
    double read = std::strtod(text, nullptr);
    if (read == t) break;
    // Six digits a person reads at a glance do, beyond the table's end: the curve rests there.
    if (digits != kTDigits || outward == 0 || !std::isfinite(t) || t == 0) continue;
    if (outward > 0 ? read < t : read > t) {
      // Its last digit one further out.
      const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(read))) - (digits - 1));
      std::snprintf(text, sizeof text, "%.*g", digits, read + outward * unit);
      read = std::strtod(text, nullptr);
    }
    if (outward > 0 ? read > t : read < t) break;
  }
  return text;
}

bool TakeTableRange(TSketch& sketch, int curve, std::string& error) {
  const std::string& path = curve < 2 ? sketch.points : sketch.curves.at(curve - 2).points;
  const std::shared_ptr<const TSplineCurve> table = LoadPoints(path, error);
  if (!table) return false;
  // The ends exactly: an end rounded outward lies past the table, where the curve rests and
  // every quantity of the point is undefined.
  (curve < 2 ? sketch.t1 : sketch.curves[curve - 2].t1) = TText(table->First());
  (curve < 2 ? sketch.t2 : sketch.curves[curve - 2].t2) = TText(table->Last());
  return true;
}

std::string PointsPathFrom(const std::string& written, const std::string& curveFile) {
  const std::filesystem::path p(written);
  if (written.empty() || p.is_absolute()) return written;
  // Whole, so that it still names the table once the working folder changes.
  std::error_code failed;
  const std::filesystem::path from = std::filesystem::path(curveFile).parent_path() / p;
  const std::filesystem::path whole = std::filesystem::absolute(from, failed);
  return (failed ? from : whole).lexically_normal().string();
}

std::string PointsPathFor(const std::string& path, const std::string& curveFile) {
  if (path.empty()) return path;
  std::error_code failed;
  const std::filesystem::path whole = std::filesystem::absolute(path, failed).lexically_normal();
  const std::filesystem::path folder =
      std::filesystem::absolute(curveFile, failed).lexically_normal().parent_path();
  if (failed) return path;
  const std::filesystem::path relative = whole.lexically_relative(folder);
  const bool inside = !relative.empty() && *relative.begin() != "..";
  return inside ? relative.string() : whole.string();
}

}  // namespace scene
