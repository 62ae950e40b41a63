// The tubes to print: the default helix's mesh, made from its sketch, and the same as the bytes
// of a binary STL.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/picture/meshfile.h"
#include "scene/meshcurves.h"

namespace {

void MeshDefaultHelix(benchmark::State& state) {
  calcul::TCalcul calc;
  const scene::TSketch sketch;
  std::vector<picture::TMesh> meshes;
  std::string problem;
  size_t triangles = 0;
  for (auto _ : state) {
    scene::SketchMeshes(sketch, calc, meshes, problem);
    triangles = meshes.at(0).triangles.size();
    benchmark::DoNotOptimize(meshes.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(MeshDefaultHelix)->Unit(benchmark::kMillisecond);

void MeshDefaultHelixAsStl(benchmark::State& state) {
  calcul::TCalcul calc;
  std::vector<picture::TMesh> meshes;
  std::string problem;
  for (auto _ : state) {
    scene::SketchMeshes(scene::TSketch{}, calc, meshes, problem);
    const std::string bytes = picture::StlBytes(meshes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(MeshDefaultHelixAsStl)->Unit(benchmark::kMillisecond);

}  // namespace
