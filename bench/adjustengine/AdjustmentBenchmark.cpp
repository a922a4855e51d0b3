// COGO and Adjust (with the cofactors and tests) on generated networks: 3-D bands
// (TestNetwork::Band) of 100, 1,000 and 10,000 points, whose fill stays near linear, and 2-D
// square grids (TestNetwork::Grid) of 1,024, 3,136 and 10,000 points, whose factor fills more.
// Adjust reports the resident memory of its first adjustment (see ResidentMemory.h); the later
// ones run on the heap the first left, as a session's next adjustment does.
#include <cstdio>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "../common/ResidentMemory.h"
#include "adjustengine/Move3.h"
#include "adjustengine/testing/TestNetwork.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using adjustengine::testing::TestNetwork;
using Shape = TestNetwork (*)(int, const std::filesystem::path&);

// Loads a fresh copy of the network into the engine (the engine writes into the records).
void Load(const TestNetwork& network, std::vector<_STATION>& stations,
          std::vector<_OBSERVATION>& observations, _SETTINGS& settings) {
  stations = network.stations;
  observations = network.observations;
  settings = network.settings;
  if (Move3::Initialize(settings) != 1 ||
      Move3::SetStations(stations.data(), int32_t(stations.size())) != 1 ||
      Move3::SetObservations(observations.data(), int32_t(observations.size() - 2)) != 1) {
    throw std::runtime_error("the engine refused the generated network");
  }
}

// Ends the benchmark with the engine's reason.
void Fail(benchmark::State& state, const TestNetwork& network, const char* call) {
  // The library keeps the pointer, not a copy, until it reports.
  static std::string reason;
  reason = std::string(call) + " failed: " + network.WorkFile("AdjErr.txt");
  std::fprintf(stderr, "%s\n", reason.c_str());  // the library may fail before it reports
  state.SkipWithError(reason.c_str());
}

void Cogo(benchmark::State& state, Shape shape) {
  win::testing::ScopedTempDir directory;
  TestNetwork network = shape(int(state.range(0)), directory.Path());
  std::vector<_STATION> stations;
  std::vector<_OBSERVATION> observations;
  _SETTINGS settings;
  for (auto _ : state) {
    state.PauseTiming();
    Load(network, stations, observations, settings);
    state.ResumeTiming();
    if (Move3::COGO(0) != 1) return Fail(state, network, "COGO");
    state.PauseTiming();
    Move3::Release();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void Adjust(benchmark::State& state, Shape shape) {
  win::testing::ScopedTempDir directory;
  TestNetwork network = shape(int(state.range(0)), directory.Path());
  std::vector<_STATION> stations;
  std::vector<_OBSERVATION> observations;
  _SETTINGS settings;
  _STATISTICS statistics;
  bench::ResidentMemory memory;
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    Load(network, stations, observations, settings);
    if (Move3::COGO(0) != 1) return Fail(state, network, "COGO");
    if (first) memory.Start();
    state.ResumeTiming();
    if (Move3::Adjust(statistics, 0) != 1) return Fail(state, network, "Adjust");
    state.PauseTiming();
    if (first) memory.Stop();
    first = false;
    Move3::Release();
    state.ResumeTiming();
  }
  memory.Report(state);
  state.SetComplexityN(state.range(0));
}

void BM_Cogo(benchmark::State& state) {
  Cogo(state, TestNetwork::Band);
}
void BM_Adjust(benchmark::State& state) {
  Adjust(state, TestNetwork::Band);
}
void BM_AdjustGrid(benchmark::State& state) {
  Adjust(state, TestNetwork::Grid);
}

BENCHMARK(BM_Cogo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Adjust)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AdjustGrid)
    ->Arg(1024)
    ->Arg(3136)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
