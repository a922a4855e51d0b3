// Storing an import's measurements and setups in one write each, as the setups step does: a
// survey of placed points, then 100,000 or 1,000,000 measurements (each from its setup's station
// to another point, with the values a total station gives) and their setups (a station and ten
// measurements each). Reports rows a second of each write; the objects are made outside the
// timing. The objects are Calcora's, registered as a host finds them.
#include <benchmark/benchmark.h>

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/SurveyClassOfKind.h"
#include "com/ClassRegistry.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using bench::Check;
using bench::ClassOfKind;

// These two constants fix the size of the survey: 100,000 measurements make 10,000 setups and
// 40,000 points.
constexpr int kMeasurementsPerSetup = 10;
constexpr int kPointsPerSetup = 4;

// Takes the class itself, not its kind, so that callers look it up once and not for each of up to
// a million objects. The plain pointer is wrapped in a ComPtr to ask it for ICreate, which must be
// the creating interface of that class.
template <class ICreate>
com::ComPtr<ISurveyObject> NewObject(ISurveyClass* objectClass, ISurvey* survey) {
  com::ComPtr<ISurveyObject> made;
  Check(com::ComPtr<ISurveyClass>(objectClass)
            .As<ICreate>()
            ->CreateObject(survey, made.ReleaseAndGetAddressOf()));
  return made;
}

// Writes all the objects in one call through a cache of its own. The array holds plain pointers
// without references, so the vector passed in must keep the objects alive until the call returns.
// The count goes over as a 32-bit integer, which the million measurements of the larger run fit
// easily.
void StoreAll(ISurveyDataset* dataset, const std::vector<com::ComPtr<ISurveyObject>>& objects) {
  com::ComPtr<IInsertCache> cache;
  Check(dataset->InsertCache(-1, cache.ReleaseAndGetAddressOf()));
  std::vector<IUnknown*> all;
  all.reserve(objects.size());
  for (const auto& object : objects) all.push_back(object.Get());
  Check(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()));
}

// A new file's survey of `count` placed points, stored.
std::vector<com::ComPtr<ISurveyObject>> StoredPoints(ISurveyDataset* dataset, ISurvey* survey,
                                                     int count) {
  const com::ComPtr<ISurveyClass> pointClass = ClassOfKind(dataset, surveycore::kSurveyPointKind);
  std::vector<com::ComPtr<ISurveyObject>> points;
  for (int i = 0; i < count; ++i) {
    points.push_back(NewObject<ISurveyPointClass>(pointClass.Get(), survey));
    // Names are numbers counting up from 1000, so each is different.
    Check(points.back().As<ITLSurveyPoint>()->SetName(com::Bstr(std::to_string(1000 + i))));
    com::ComPtr<IPoint> at;
    Check(com::CreateObject(geometry::kClsidPoint, &at));
    // Rows of 400 points, 7.5 meters apart both ways: point 401 is the second of the second row,
    // at 500,007.5 and 5,300,007.5.
    Check(at->PutCoords(500000.0 + 7.5 * (i % 400), 5300000.0 + 7.5 * (i / 400)));
    Check(points.back().As<ISurveyGraphicsObject>()->SetShape(at.As<IGeometry>().Get()));
  }
  // The points are stored before they are returned, so the measurements and setups made later
  // relate to points already in the dataset.
  StoreAll(dataset, points);
  return points;
}

void WriteMeasurementsAndSetups(benchmark::State& state) {
  hosts::testing::ScopedServerRegistration calcora(CALCORA_PATH);
  if (!calcora.Registered()) {
    state.SkipWithError("Calcora could not be registered");
    return;
  }
  const auto count = static_cast<int>(state.range(0));
  // Both sizes are multiples of ten, so the division leaves no measurement without a setup.
  const int setupCount = count / kMeasurementsPerSetup;
  double measurementSeconds = 0, setupSeconds = 0;
  for (auto _ : state) {
    // All of the preparation, from the new file to the last relation, happens with the timing
    // paused.
    state.PauseTiming();
    // Declared first in the iteration and so destroyed last, after the references to the workspace
    // and dataset inside it are released.
    win::testing::ScopedTempDir directory;
    com::ComPtr<ISpatialReferenceFactory> factory;
    com::ComPtr<IProjectedCoordinateSystem> utm;
    Check(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory));
    Check(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()));
    auto workspace = gdb::CreateWorkspace(directory.File("survey.gpkg"));
    auto dataset = surveycore::CreateSurveyDataset(workspace.Get(), "Survey",
                                                   utm.As<ISpatialReference>().Get());
    com::ComPtr<ISurvey> survey;
    Check(dataset->CreateSurvey("A", "Job A", survey.ReleaseAndGetAddressOf()));
    const auto points = StoredPoints(dataset.Get(), survey.Get(), setupCount * kPointsPerSetup);
    const auto measurementClass = ClassOfKind(dataset.Get(), surveycore::kMeasurementKind);
    const auto setupClass = ClassOfKind(dataset.Get(), surveycore::kSetupKind);
    std::vector<com::ComPtr<ISurveyObject>> measurements, setups;
    measurements.reserve(static_cast<size_t>(count));
    for (int s = 0; s < setupCount; ++s) {
      // Every fourth point is a station: setup 2 stands on point 8. No two setups share one.
      const auto& station = points[static_cast<size_t>(s * kPointsPerSetup)];
      setups.push_back(NewObject<ISurveySetupClass>(setupClass.Get(), survey.Get()));
      Check(setups.back().As<IQMXSetup>()->SetName(com::Bstr("S" + std::to_string(s))));
      Check(setups.back().As<IInstrumentSetup>()->SetInstrumentHeight(com::Variant(1.55)));
      Check(setups.back().As<ISurveyRelationsEdit>()->AddRelated(station.Get(), 1, -1));
      for (int m = 0; m < kMeasurementsPerSetup; ++m) {
        // Steps of 37 spread the targets over the points, and the remainder wraps the last setups
        // round to the start. Setup 2, measurement 3 aims at 8 + 1 + 111 = 120; with 40,000
        // points, setup 9,999, measurement 9 gives 40,330 and so 330. The offset from the station
        // runs from 1 to 334, less than the number of points, so a station never aims at itself.
        const size_t target =
            (static_cast<size_t>(s * kPointsPerSetup + 1 + m * 37)) % points.size();
        auto measurement = NewObject<ISurveyMeasurementClass>(measurementClass.Get(), survey.Get());
        auto polar = measurement.As<IPolarMeasurement>();
        // The angle changes with both setup and measurement, so the rows don't all hold the same
        // values: setup 2, measurement 3 gets 0.302.
        Check(polar->SetHzAngle(com::Variant(0.1 * m + 0.001 * s)));
        Check(polar->SetVAngle(com::Variant(1.5)));
        Check(polar->SetSlopeDistance(com::Variant(25.0 + m)));
        Check(polar->SetRodHeight(com::Variant(1.553)));
        Check(polar->SetHzAngleType(survey::kHzAngleClockwise));
        Check(polar->SetVAngleType(survey::kVAngleZenith));
        Check(measurement.As<ICorrectionValues>()->SetCompensatorOn(0));
        Check(measurement.As<ICorrectionValues>()->SetAngleCorrectionOn(0));
        auto relations = measurement.As<ISurveyRelationsEdit>();
        // The measurement is related to its station with 1 and to its target with 2, and the setup
        // is then related to the measurement. These links are made between objects in memory,
        // before either list is stored.
        Check(relations->AddRelated(station.Get(), 1, -1));
        Check(relations->AddRelated(points[target].Get(), 2, -1));
        Check(setups.back().As<ISurveyRelationsEdit>()->AddRelated(measurement.Get(), 2, -1));
        measurements.push_back(std::move(measurement));
      }
    }
    state.ResumeTiming();
    // Each write's own CPU time: the process runs on one thread.
    const std::clock_t t0 = std::clock();
    // Measurements go first because the setups relate to them. Reading the clock between the two
    // writes gives each its own time, which the benchmark's single timer could not.
    StoreAll(dataset.Get(), measurements);
    const std::clock_t t1 = std::clock();
    StoreAll(dataset.Get(), setups);
    const std::clock_t t2 = std::clock();
    measurementSeconds += static_cast<double>(t1 - t0) / CLOCKS_PER_SEC;
    setupSeconds += static_cast<double>(t2 - t1) / CLOCKS_PER_SEC;
    state.PauseTiming();
    // Releasing up to a million objects takes time of its own, so it is done while the timing is
    // paused.
    measurements.clear();
    setups.clear();
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  // Plain values, not kIsRate counters, since that rate would divide by the time of both writes
  // together. One iteration of 100,000 measurements written in 2 seconds gives 50,000.
  state.counters["measurements/s"] = count * iterations / measurementSeconds;
  state.counters["setups/s"] = setupCount * iterations / setupSeconds;
}

// A single iteration for each size, because the untimed preparation would be repeated for every
// further one.
BENCHMARK(WriteMeasurementsAndSetups)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
