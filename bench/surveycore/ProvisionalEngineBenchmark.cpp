// The provisional coordinates engine placing networks shaped as the generated field books hand
// it: setups on known points, each measuring new points by tape distance and the angle from the
// previous sight, and one free station with many single shots to known points (about 400 of
// them in a 10 MB book, 4,000 in a 100 MB one). Reports observations a second, so that the sizes
// show whether a run, and the handing over before it, grow linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "com/ClassRegistry.h"
#include "surveycore/ProvisionalEngine.h"

namespace {

using com::ComPtr;
using namespace surveycore;

constexpr int kTargetsPerSetup = 30;
constexpr double kSpacing = 100.0;  // between known points, in meters

void Check(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("the engine refused the generated network");
}

// Clockwise from north.
double Azimuth(double x0, double y0, double x1, double y1) {
  return std::atan2(x1 - x0, y1 - y0);
}

class Network {
 public:
  Network() {
    Check(com::CreateObject(kClsidProvisionalEngine, &engine_));
    Check(com::CreateObject(kClsidSurveyDataObjectFactory, &factory_));
    Check(engine_->SetMode(2));
    ComPtr<IAdjustmentDataContainer> container;
    Check(engine_->DataContainer(container.ReleaseAndGetAddressOf()));
    Check(container->Observations(collection_.ReleaseAndGetAddressOf()));
  }

  // A point at (x, y); known or to be placed.
  std::string Point(double x, double y, bool known) {
    const std::string name = "Pt-" + std::to_string(next_);
    ComPtr<IUnknown> point;
    Check(factory_->MakeSurveyPoint(kGridPointKind, point.ReleaseAndGetAddressOf()));
    point.As<IEngineSurveyPoint>()->SetName(com::Bstr(name));
    if (known) {
      auto grid = point.As<IGridPoint>();
      grid->SetEasting(x);
      grid->SetNorthing(y);
      grid->SetKnown(1);
    }
    Add(point);
    return name;
  }
  void TotalStation(const std::string& station, const std::string& target, double direction,
                    double distance) {
    auto shot = Observation<ITotalStationObservation>(kTotalStationObservationKind);
    shot->SetStation(com::Bstr(station));
    shot->SetTarget(com::Bstr(target));
    shot->SetKind(2);
    shot->SetDirection(direction);
    shot->SetDistance(distance);
  }
  void Tape(const std::string& from, const std::string& to, double distance) {
    auto shot = Observation<ITapeDistanceObservation>(kTapeDistanceObservationKind);
    shot->SetFromPoint(com::Bstr(from));
    shot->SetToPoint(com::Bstr(to));
    shot->SetDistance(distance);
  }
  void Angle(const std::string& station, const std::string& back, const std::string& fore,
             double angle) {
    auto shot = Observation<IAngleObservation>(kAngleObservationKind);
    shot->SetStation(com::Bstr(station));
    shot->SetBacksight(com::Bstr(back));
    shot->SetForesight(com::Bstr(fore));
    shot->SetAngle(angle);
  }

  void Run() { Check(engine_->Run(0)); }
  int32_t Items() const { return next_; }

 private:
  void Add(const ComPtr<IUnknown>& item) { Check(collection_->Add(next_++, item.Get())); }
  template <class I>
  ComPtr<I> Observation(int32_t kind) {
    ComPtr<IUnknown> made;
    Check(factory_->MakeObservation(kind, made.ReleaseAndGetAddressOf()));
    Add(made);
    return made.As<I>();
  }

  int32_t next_ = 0;
  ComPtr<IProvisionalEngine> engine_;
  ComPtr<ISurveyDataObjectFactory> factory_;
  ComPtr<IObservationCollection> collection_;
};

// `setups` setups on known points, each to kTargetsPerSetup new points, and a free station with
// `singleShots` shots to known points.
void Build(Network& net, int setups, int singleShots) {
  for (int s = 0; s < setups; ++s) {
    const double sx = kSpacing * (s % 100), sy = kSpacing * (s / 100);
    const std::string station = net.Point(sx, sy, true);
    const std::string back = net.Point(sx, sy + kSpacing, true);
    std::string previous = back;
    double previousAzimuth = 0.0;
    for (int t = 0; t < kTargetsPerSetup; ++t) {
      const double azimuth = 2 * std::numbers::pi * (t + 0.5) / kTargetsPerSetup;
      const double distance = 10.0 + t;
      const std::string target = net.Point(0, 0, false);
      net.Tape(station, target, distance);
      net.Angle(station, previous, target, azimuth - previousAzimuth);
      previous = target;
      previousAzimuth = azimuth;
    }
  }
  const double fx = -kSpacing / 2, fy = -kSpacing / 2;
  const std::string free = net.Point(0, 0, false);
  for (int i = 0; i < singleShots; ++i) {
    const double x = kSpacing * (i % 100), y = -kSpacing * (1 + i / 100);
    const std::string target = net.Point(x, y, true);
    net.TotalStation(free, target, Azimuth(fx, fy, x, y) - 0.3, std::hypot(x - fx, y - fy));
  }
}

void BM_ProvisionalRun(benchmark::State& state) {
  Network net;
  Build(net, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) net.Run();
  state.SetItemsProcessed(state.iterations() * net.Items());
}
// About what a 10 MB and a 100 MB book hand the engine.
BENCHMARK(BM_ProvisionalRun)->Args({3000, 400})->Args({30000, 4000})->Unit(benchmark::kMillisecond);

// Handing the same networks over: each point and observation made, added and told its values.
void BM_ProvisionalHandOver(benchmark::State& state) {
  int32_t items = 0;
  for (auto _ : state) {
    Network net;
    Build(net, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    items = net.Items();
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_ProvisionalHandOver)
    ->Args({3000, 400})
    ->Args({30000, 4000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
