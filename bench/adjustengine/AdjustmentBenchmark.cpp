// COGO and Adjust (with the cofactors and tests) on generated 3-D networks (TestNetwork::Band)
// of 100, 1,000 and 10,000 points. The fitted complexity should stay near linear.
#include <benchmark/benchmark.h>

#include "TestNetwork.h"
#include "adjustengine/Move3.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using adjustengine::testing::TestNetwork;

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

void BM_Cogo(benchmark::State& state) {
  win::testing::ScopedTempDir directory;
  TestNetwork network = TestNetwork::Band(int(state.range(0)), directory.Path());
  std::vector<_STATION> stations;
  std::vector<_OBSERVATION> observations;
  _SETTINGS settings;
  for (auto _ : state) {
    state.PauseTiming();
    Load(network, stations, observations, settings);
    state.ResumeTiming();
    if (Move3::COGO(0) != 1) state.SkipWithError("COGO failed");
    state.PauseTiming();
    Move3::Release();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_Adjust(benchmark::State& state) {
  win::testing::ScopedTempDir directory;
  TestNetwork network = TestNetwork::Band(int(state.range(0)), directory.Path());
  std::vector<_STATION> stations;
  std::vector<_OBSERVATION> observations;
  _SETTINGS settings;
  _STATISTICS statistics;
  for (auto _ : state) {
    state.PauseTiming();
    Load(network, stations, observations, settings);
    if (Move3::COGO(0) != 1) state.SkipWithError("COGO failed");
    state.ResumeTiming();
    if (Move3::Adjust(statistics, 0) != 1) state.SkipWithError("Adjust failed");
    state.PauseTiming();
    Move3::Release();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Cogo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Adjust)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
