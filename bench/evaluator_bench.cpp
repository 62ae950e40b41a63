#include <benchmark/benchmark.h>

#include <muParser.h>

#include <array>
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

// The t of a column: near the single calls' one, each lane its own.
std::array<double, calcul::kColumnLanes> ColumnT() {
  std::array<double, calcul::kColumnLanes> t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = 0.8792 + static_cast<double>(i) / 1024;
  return t;
}

// A plot's way: one column of t at a time.
void EvaluateColumn(benchmark::State& state, std::string text) {
  calcul::TCalcul calc;
  const auto t = ColumnT();
  calcul::TColumn column;
  for (auto _ : state) {
    if (!calc.EvaluateColumn(text, t.data(), calcul::kColumnLanes, column))
      state.SkipWithError("not replayed");
    benchmark::DoNotOptimize(column.values.data());
    benchmark::ClobberMemory();
  }
  for (int i = 0; i < column.n; ++i)
    if (column.stopped[static_cast<size_t>(i)] != calcul::TColumn::kGoing)
      state.SkipWithError("a lane stopped");
}

// The peer on the same column of t, its compiled expression evaluated once for each.
void MuParserColumn(benchmark::State& state, std::string text) {
  mu::Parser parser;
  double t = 0;
  parser.DefineVar("t", &t);
  parser.SetExpr(text);
  const auto ts = ColumnT();
  std::array<double, calcul::kColumnLanes> values;
  for (auto _ : state) {
    for (size_t i = 0; i < ts.size(); ++i) {
      t = ts[i];
      values[i] = parser.Eval();
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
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
    benchmark::RegisterBenchmark(("EvaluateColumn/" + e.name).c_str(), EvaluateColumn, e.ours);
    benchmark::RegisterBenchmark(("MuParserColumn/" + e.name).c_str(), MuParserColumn, e.peer);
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
