// COGO and Adjust on generated 3-D networks: a band ten points wide, 100 m apart, every point
// a setup observing its neighbours ahead with seeded noise, the four corners held. The fitted
// complexity should stay near linear in the number of points.
#include <cmath>
#include <numbers>
#include <random>

#include <benchmark/benchmark.h>

#include "TestNetwork.h"
#include "adjustengine/Move3.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using adjustengine::testing::TestNetwork;

TestNetwork Band(int points, const std::string& directory) {
  constexpr int kWidth = 10;
  constexpr double kSpacing = 100, kDegree = std::numbers::pi / 180;
  TestNetwork n(3, directory);
  int rows = points / kWidth;
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> relief(0, 30);
  int origin = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      bool corner = (row == 0 || row == rows - 1) && (column == 0 || column == kWidth - 1);
      auto hold = corner ? TestNetwork::Hold::PositionAndHeight : TestNetwork::Hold::None;
      std::string name = "P" + std::to_string(row * kWidth + column + 1);
      if (origin == 0) {
        origin = n.AddPoint(name, 50 * kDegree, 10 * kDegree, 200, hold);
        continue;
      }
      n.AddPlanePoint(name, origin, column * kSpacing, row * kSpacing, hold);
      n.truth.back().z() = 200 + relief(random);
      n.stations.back().Set(_STATION::Height, n.truth.back().z() + (corner ? 0.0 : 0.5));
    }
  }
  std::normal_distribution<double> noise(0, 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      int from = row * kWidth + column + 1;
      std::vector<int> targets;
      if (column + 1 < kWidth) targets.push_back(from + 1);
      if (row + 1 < rows) {
        for (int c = std::max(0, column - 1); c <= std::min(kWidth - 1, column + 1); ++c) {
          targets.push_back((row + 1) * kWidth + c + 1);
        }
      }
      if (row > 0) targets.push_back(from - kWidth);
      for (int to : targets) {
        _OBSERVATION& o = n.Observe(from, to, {0, 1, 2}, 1.5, 1.8);
        o.Set(_OBSERVATION::HzAngle, o.Get(_OBSERVATION::HzAngle) + 1.5e-5 * noise(random));
        o.Set(_OBSERVATION::SlopeDistance,
              o.Get(_OBSERVATION::SlopeDistance) + 0.002 * noise(random));
        o.Set(_OBSERVATION::ZenithAngle, o.Get(_OBSERVATION::ZenithAngle) + 2e-5 * noise(random));
        o.Set(_OBSERVATION::PolarSigma3, 1.5e-5);
        o.Set(_OBSERVATION::PolarSigma7, 0.002);
        o.Set(_OBSERVATION::PolarSigma5, 2e-5);
      }
    }
  }
  n.BuildObservations();
  return n;
}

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
  TestNetwork network = Band(int(state.range(0)), directory.Path());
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
  TestNetwork network = Band(int(state.range(0)), directory.Path());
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
