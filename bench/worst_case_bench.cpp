// The slowest texts we know how to build within the evaluator's length limit, and the plot
// that evaluates the slowest of them as often as a plot can. No text may freeze the window.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/worst_cases.h"
#include "calcul/calcul.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/startup.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/rtl/fpfault.h"
#include "scene/geometry.h"

namespace {

void WorstCase(benchmark::State& state, std::string text) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792;
  double value = 0;
  std::string message;
  for (auto _ : state) {
    try {
      calc.Evaluate(text, value, message);
    } catch (const rtl::EMathError&) {
    }
    benchmark::DoNotOptimize(value);
  }
}

// t1 = t2: the step is 0, so every loop runs to the points' capacity (5,608 evaluations).
void KrivkaWorstCase(benchmark::State& state) {
  TProgram program;
  forms::TApplication app;
  app.MessageSink = [](forms::TBoxKind, const std::string&, const std::string&) {};
  StartUp(program);
  const std::string text = bench::SlowestText();
  Control_Panel->EditRovX->SetText(text);
  Control_Panel->EditRovY->SetText(text);
  Control_Panel->EditRovZ->SetText(text);
  Control_Panel->EditT2->SetText("0");
  for (auto _ : state) Control_Panel->Krivka(nullptr);
}

// The readout of a curve whose speed is nowhere smooth for long (ABS of a deep nest of sines):
// the arc length halves its intervals up to its limit, each node three jets of the longest text.
void ReadoutWorstCase(benchmark::State& state) {
  const std::string x = "ABS(" + bench::Nest("SIN(", "10*T", ")", 78) + "-0.05)";
  const sampling::TExpressions e{x, "T", "ABS(COS(7*T))"};
  calcul::TCalcul calc;
  for (auto _ : state) benchmark::DoNotOptimize(scene::Geometry(calc, e, 12.56, 0, true));
}

const bool registered = [] {
  for (const auto& [name, text] : bench::WorstCases())
    benchmark::RegisterBenchmark(("WorstCase/" + name).c_str(), WorstCase, text);
  benchmark::RegisterBenchmark("KrivkaWorstCase", KrivkaWorstCase)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("ReadoutWorstCase", ReadoutWorstCase)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  return true;
}();

}  // namespace
