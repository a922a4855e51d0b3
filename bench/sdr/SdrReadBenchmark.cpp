// Reading an SDR33 field book of 100,000 and a million records (a seeded mix of stations, target
// heights, coordinates and observations) into the data sets of an import: MB/s of the file,
// records a second and the resident memory (see ResidentMemory.h). Fieldora is registered as a
// host finds it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "../common/ResidentMemory.h"
#include "../common/StartedServer.h"
#include "SdrReader.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/common/ServerModule.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"
#include "win/testing/ScopedTempDir.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

void Check(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("import setup failed");
}

// An SDR33 book of `records` records (meters and degrees), drawn from a fixed seed: stations
// with their instrument heights, targets and points, and observations from the last station.
std::string SdrBook(int records) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> kind(0, 99), point(1, 5000);
  std::uniform_real_distribution<double> angle(0, 359.9), distance(1, 500);
  // Version at column 4, date at 24, angle and distance codes at 40 and 41.
  std::string book = "00NMSDR33 V04-04.02";
  book.resize(24, ' ');
  book += "Jan-05-07 14:30X11\r\n";
  int station = point(random);
  for (int i = 1; i < records; ++i) {
    const int k = kind(random);
    char line[160];
    if (k < 3 || i == 1) {
      station = point(random);
      std::snprintf(line, sizeof line, "02NM%-16d%-16.3f%-16.3f%-16.3f%-16.3f\r\n", station,
                    distance(random) * 10, distance(random) * 10, distance(random), 1.5);
    } else if (k < 8) {
      std::snprintf(line, sizeof line, "03NM%-16.3f\r\n", distance(random) / 100);
    } else if (k < 25) {
      std::snprintf(line, sizeof line, "08KI%-16d%-16.3f%-16.3f%-16.3f\r\n", point(random),
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else {
      std::snprintf(line, sizeof line, "09F1%-16d%-16d%-16.3f%-16.4f%-16.4f\r\n", station,
                    point(random), distance(random), 90.0, angle(random));
    }
    book += line;
  }
  return book;
}

void ReadSdrBook(benchmark::State& benchmarkState) {
  hosts::testing::ScopedServerRegistration fieldora(FIELDORA_PATH);
  if (!fieldora.Registered()) {
    benchmarkState.SkipWithError("Fieldora could not be registered");
    return;
  }
  const bench::StartedServer started;
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("book.sdr");
  const std::string book = SdrBook(static_cast<int>(benchmarkState.range(0)));
  std::ofstream(path, std::ios::binary) << book;

  com::ComPtr<IScalarReferenceEnvironment> environment;
  com::ComPtr<IScalarReference> meter, radians;
  com::ComPtr<ISpatialReferenceFactory> factory;
  com::ComPtr<IProjectedCoordinateSystem> utm;
  com::ComPtr<surveycore::CancelTracker> tracker;
  Check(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment));
  Check(environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf()));
  Check(
      environment->PredefinedReference(surveycore::kUnitRadian, radians.ReleaseAndGetAddressOf()));
  Check(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory));
  Check(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()));
  Check(com::MakeObject(&tracker));

  bench::ResidentMemory memory;
  for (auto _ : benchmarkState) {
    // Only the reading is timed: the reader holds the sets, which go with it once measured.
    benchmarkState.PauseTiming();
    memory.Start();
    auto reader = std::make_unique<survey::sdr::SdrReader>();
    Check(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader->container));
    reader->targetSpatialReference = utm.As<ISpatialReference>();
    reader->originSpatialReference = reader->targetSpatialReference;
    reader->meterBase = meter;
    reader->radiansBase = radians;
    benchmarkState.ResumeTiming();
    survey::sdr::TextLineReader lines;
    Check(lines.Open(path, 0));
    Check(reader->ReadSdrFile(lines, tracker.Get()));
    benchmarkState.PauseTiming();
    memory.Stop();
    reader->container->RemoveAll();
    reader.reset();
    benchmarkState.ResumeTiming();
  }
  memory.Report(benchmarkState);
  bench::ReportThroughput(benchmarkState, benchmarkState.range(0),
                          static_cast<int64_t>(book.size()));
}

BENCHMARK(ReadSdrBook)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
