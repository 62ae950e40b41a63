#include <benchmark/benchmark.h>

#include <muParser.h>

#include <string>
#include <vector>

#include "bench/expressions.h"
#include "calcul/calcul.h"

namespace {

void Evaluate(benchmark::State& state, std::string text) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792;
  double value = 0;
  std::string message;
  for (auto _ : state) {
    calc.Evaluate(text, value, message);
    benchmark::DoNotOptimize(value);
  }
  if (!message.empty()) state.SkipWithError(message.c_str());
}

// The peer: muparser given the text and evaluating it on every call, as an evaluator that
// reads its expression afresh each time must.
void MuParserSetAndEval(benchmark::State& state, std::string text) {
  mu::Parser parser;
  double t = 0.8792;
  parser.DefineVar("t", &t);
  for (auto _ : state) {
    parser.SetExpr(text);
    benchmark::DoNotOptimize(parser.Eval());
  }
}

// The peer as a program that keeps its parsed expression: given the text once, then evaluated.
void MuParserCompiled(benchmark::State& state, std::string text) {
  mu::Parser parser;
  double t = 0.8792;
  parser.DefineVar("t", &t);
  parser.SetExpr(text);
  for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
}

// Evaluate when its kept texts never help: more texts in turn than it keeps, each read afresh.
void EvaluateCold(benchmark::State& state, std::string text) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792;
  // The same text with different whole numbers added, so every call is a text not kept.
  std::vector<std::string> texts;
  for (int k = 0; k < 9; ++k) texts.push_back(text + "+" + std::to_string(k));
  double value = 0;
  std::string message;
  size_t next = 0;
  for (auto _ : state) {
    calc.Evaluate(texts[next], value, message);
    next = (next + 1) % texts.size();
    benchmark::DoNotOptimize(value);
  }
  if (!message.empty()) state.SkipWithError(message.c_str());
}

// Expressions of growing length: 1+T+1+T... of `length` characters.
void EvaluateLength(benchmark::State& state) {
  std::string text = "1";
  while (static_cast<int>(text.size()) + 2 <= state.range(0))
    text += (text.size() % 4 == 1) ? "+T" : "*2";
  Evaluate(state, text);
  state.SetComplexityN(static_cast<int>(text.size()));
}

const bool registered = [] {
  for (const auto& e : bench::Expressions()) {
    benchmark::RegisterBenchmark(("Evaluate/" + e.name).c_str(), Evaluate, e.ours);
    benchmark::RegisterBenchmark(("MuParserSetAndEval/" + e.name).c_str(), MuParserSetAndEval,
                                 e.peer);
    benchmark::RegisterBenchmark(("EvaluateCold/" + e.name).c_str(), EvaluateCold, e.ours);
    benchmark::RegisterBenchmark(("MuParserCompiled/" + e.name).c_str(), MuParserCompiled, e.peer);
  }
  benchmark::RegisterBenchmark("EvaluateLength", EvaluateLength)
      ->Arg(10)
      ->Arg(50)
      ->Arg(100)
      ->Arg(150)
      ->Arg(200)
      ->Arg(250)
      ->Complexity(benchmark::oN);
  return true;
}();

}  // namespace
