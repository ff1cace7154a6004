// Micro-benchmarks of the import's per-line and per-face steps, built once
// per module like the tests.
#include "import/ImportProgress.h"
#include "import/IsBinaryStl.h"
#include "import/ParseVertexLine.h"
#include "output/EnsureLayer.h"
#include "output/InsertFace.h"
#include "standin/host/Host.h"
#include "standin/host/StatusBar.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void parseOneVertexLine(benchmark::State& state) {
  const char line[] = "      vertex -1.234568e+00 2.718282e+00 3.141593e-01";
  double x = 0, y = 0, z = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseVertexLine(line, x, y, z));
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(parseOneVertexLine);

void classifyAsciiFile(benchmark::State& state) {
  const std::string start = "solid bumpy_torus\n  facet normal 0 0 1\n    outer loop\n";
  for (auto _ : state) {
    std::istringstream stream(start);
    benchmark::DoNotOptimize(isBinaryStl(stream));
  }
}
BENCHMARK(classifyAsciiFile);

// The drawing grows by one face per iteration, as in an import.
void insertOneFace(benchmark::State& state) {
  standin::ScriptInput input({});
  std::ostringstream transcript, errors;
  standin::Host host(input, transcript, errors);
  const LayerName layer(ACRX_T("stl_layer"));
  ensureLayer(narrowLayerName(layer));
  const AcGePoint3d a(1.0, 2.0, 3.0), b(4.0, 5.0, 6.0), c(7.0, 8.0, 9.5);
  for (auto _ : state) benchmark::DoNotOptimize(insertFace(a, b, c, layer));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(insertOneFace);

// What the progress meter and the break check add to each facet, with the
// meter drawn as on a terminal: compare with insertOneFace.
void trackProgressOfOneFacet(benchmark::State& state) {
  standin::ScriptInput input({});
  std::ostringstream transcript, terminal;
  standin::Host host(input, transcript, terminal);
  host.statusBar().setTerminal(&terminal);
  ImportProgress progress(1 << 30);
  int facet = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(progress.stopsBefore(facet, [facet] { return facet; }));
    facet = (facet + 1) & ((1 << 30) - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(trackProgressOfOneFacet);

} // namespace

BENCHMARK_MAIN();
