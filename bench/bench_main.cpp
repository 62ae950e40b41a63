// Benchmarks of the evaluator and the picture, with the peers a user could pick instead in the
// same run, and the targets checked as ratios of that run: the machine is noisy, absolute
// times mean little. Run by hand from a Release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/adaptive_suite.h"
#include "platform/forms/platform.h"

namespace {

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        // Work on several threads is timed by the wall's clock.
        const bool wall = run.benchmark_name().ends_with("/real_time");
        times[run.benchmark_name()] = wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        for (const auto& [name, counter] : run.counters)
          counts[run.benchmark_name() + ":" + name] = counter.value;
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> counts;  // each run's counters, as "run:counter"
};

// Prints one target; false when it does not hold.
bool Ratio(const TRatioReporter& r, const std::string& ours, const std::string& peer, double max) {
  const auto a = r.times.find(ours), b = r.times.find(peer);
  if (a == r.times.end() || b == r.times.end()) return true;  // filtered out
  const double ratio = a->second / b->second;
  const bool ok = ratio <= max;
  std::printf("%-40s / %-28s = %8.4f  (target <= %g) %s\n", ours.c_str(), peer.c_str(), ratio, max,
              ok ? "ok" : "MISSED");
  return ok;
}

// Prints a ratio that has no target, as it falls.
void Show(const TRatioReporter& r, const std::string& ours, const std::string& peer) {
  const auto a = r.times.find(ours), b = r.times.find(peer);
  if (a == r.times.end() || b == r.times.end()) return;
  std::printf("%-40s / %-28s = %8.4f  (shown, no target)\n", ours.c_str(), peer.c_str(),
              a->second / b->second);
}

// Prints one absolute limit for the slowest of the runs whose names start with `prefix`, in
// the runs' own time unit; false when it does not hold.
bool Limit(const TRatioReporter& r, const std::string& prefix, double max, const char* unit) {
  double worst = -1;
  std::string worstName;
  for (const auto& [name, time] : r.times)
    if (name.rfind(prefix, 0) == 0 && time > worst) {
      worst = time;
      worstName = name;
    }
  if (worst < 0) return true;  // filtered out
  const bool ok = worst <= max;
  std::printf("%-71s = %8.4g %s (limit %g) %s\n", ("slowest " + worstName).c_str(), worst, unit,
              max, ok ? "ok" : "MISSED");
  return ok;
}

// Prints one count a run made, which must reach `least`; false when it does not.
bool AtLeast(const TRatioReporter& r, const std::string& count, double least) {
  const auto a = r.counts.find(count);
  if (a == r.counts.end()) return true;  // filtered out
  const bool ok = a->second >= least;
  std::printf("%-71s = %8.4g (at least %g) %s\n", count.c_str(), a->second, least,
              ok ? "ok" : "MISSED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  // The panel's plot is measured without a display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  forms::TPlatform platform(qtArgc, argv, "spacecurve_bench", "");
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nTargets:\n");
  bool ok = true;
  for (const char* e : {"x", "y", "z"}) {
    const std::string name = std::string("default_") + e;
    ok &= Ratio(reporter, "Evaluate/" + name, "MuParserSetAndEval/" + name, 0.1);
    // The kept texts against a peer that keeps its compiled expression too.
    ok &= Ratio(reporter, "Evaluate/" + name, "MuParserCompiled/" + name, 2);
    // Shown as it falls: Evaluate reading every text afresh against the peer doing the same.
    Show(reporter, "EvaluateCold/" + name, "MuParserSetAndEval/" + name);
    // A plot's way, a column of t at a time, against the peer's compiled expression at the same
    // t one call each: the dispatch paid once a column, the lanes' arithmetic side by side.
    ok &= Ratio(reporter, "EvaluateColumn/" + name, "MuParserColumn/" + name, 1);
  }
  // The longer texts, where the functions weigh: 1.9 to 2.6 times the peer since the functions
  // settle their doubles without the library's extended routines (3.5 to 4.6 before).
  for (const char* e : {"100", "170", "250"}) {
    const std::string name = std::string("mixed_") + e;
    ok &= Ratio(reporter, "Evaluate/" + name, "MuParserCompiled/" + name, 3.5);
    // In columns the functions' own arithmetic is what is left: 1.15 to 1.55 times the peer.
    ok &= Ratio(reporter, "EvaluateColumn/" + name, "MuParserColumn/" + name, 2);
  }
  // A whole plot against the memory's own speed and against the same plot in plain code. The
  // plain code itself takes about 2.8 times the memset; the plot 4.3 to 4.8 since its equal
  // steps are evaluated in columns (5.3 to 5.6 before).
  ok &= Ratio(reporter, "KrivkaDefaultScene", "MemsetPicture", 6);
  Show(reporter, "PlainCodePlot", "MemsetPicture");
  ok &= Ratio(reporter, "KrivkaDefaultScene", "PlainCodePlot", 4);
  ok &= Ratio(reporter, "ClearImage", "MemsetPicture", 2);
  // Any size: the exact picture at 1200 x 1200 within 4 times the 600 x 600 one, and the smooth
  // one of a 600 x 600 window at a ratio of 2 within a frame of a drag.
  ok &= Ratio(reporter, "DefaultSceneAt/1200", "DefaultSceneAt/600", 4);
  // A parameter's slider step: one plot, no dearer than the default one.
  ok &= Ratio(reporter, "ParameterScene", "DefaultScene", 1.2);
  ok &= Ratio(reporter, "FamilyScene", "DefaultScene", 8);
  ok &= Ratio(reporter, "EightCurvesScene", "DefaultScene", 6);
  ok &= Limit(reporter, "SmoothDefaultScene", 8, "ms");
  // A frame of the moving point (scene, frame, circle and readout) against a plot of the
  // default scene; in the window, where Qt shows the readout, as it falls.
  ok &= Ratio(reporter, "PointFrameScene", "DefaultScene", 2);
  Show(reporter, "PointFrameSceneFromNothing", "DefaultScene");
  Show(reporter, "PointFrame", "KrivkaDefaultScene");
  // A full lesson: a slider's step within a frame at 60 Hz, the whole scene within two, exact and
  // smooth; one curve's step within a share of a frame.
  ok &= Limit(reporter, "ClassroomStep/", 16, "ms");
  ok &= Limit(reporter, "ClassroomScene/", 33, "ms");
  ok &= Limit(reporter, "OneCurveStep/", 2, "ms");
  // And in the windows, on this machine's cores: the pictures shown in a second of a drag.
  ok &= AtLeast(reporter, "ClassroomDrag/iterations:1:pictures", 30);
  // No text may freeze the window: absolute limits, whatever the machine's load.
  ok &= Limit(reporter, "WorstCase/", 20000, "ns");
  ok &= Limit(reporter, "KrivkaWorstCase", 150, "ms");
  ok &= Limit(reporter, "ReadoutWorstCase", 150, "ms");
  // All six curves made from the default helix: the plot with them within the plot itself and
  // three more, with equal steps and refined alike.
  ok &= Ratio(reporter, "DerivedScene", "DefaultScene", 4);
  ok &= Ratio(reporter, "DerivedAdaptiveScene", "AdaptiveScene", 4);
  // A refined plot of any of the stiff curves, and the samples refinement saves.
  ok &= Limit(reporter, "AdaptivePlot/", 8, "ms");
  // The default helix's tube to print, made and as a file's bytes.
  ok &= Limit(reporter, "MeshDefaultHelix", 50, "ms");
  // The chart's redraw at each step of a drag of t0, within a frame.
  ok &= Limit(reporter, "ChartRedraw/", 8, "ms");
  // The special points of the default helix and of each example, crossings included.
  ok &= Limit(reporter, "SpecialPoints/", 50, "ms");
  // The default helix as a tube: the exact picture within 4 default plots, and the smooth one
  // at 1200 x 1200 device pixels within 10 ms.
  ok &= Ratio(reporter, "TubeScene", "DefaultScene", 4);
  ok &= Limit(reporter, "TubeSmoothScene", 10, "ms");
  std::printf("\nSamples of a refined space curve against the fewest equal steps within 0.5 px:\n");
  for (const bench::TSampleCount& c : bench::CountSamples()) {
    const double share = static_cast<double>(c.adaptive) / c.equal;
    const bool held = share <= 1.5;
    ok &= held;
    std::printf(
        "%-20s refined %6d (largest deviation %.3f px), equal steps %8d: %.3f "
        "(target <= 1.5) %s\n",
        c.key.c_str(), c.adaptive, c.deviation, c.equal, share, held ? "ok" : "MISSED");
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
