// Reading a TDS raw field book of 100,000 and a million records (a seeded mix of every kind) into
// the data sets of an import: MB/s of the file, records a second and the resident memory (the sets
// held after reading, and the reader's working memory over them). Fieldora is registered as a
// host finds it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "../common/ResidentMemory.h"
#include "../common/StartedServer.h"
#include "TdsRawReader.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/common/ServerModule.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"
#include "win/testing/ScopedTempDir.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

void Check(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("import setup failed");
}

// A field book of `records` records: setups with backsights, sideshots, traverse legs, points,
// heights and notes, drawn from a fixed seed.
std::string FieldBook(int records) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> kind(0, 99), point(1, 5000);
  std::uniform_real_distribution<double> angle(0, 359.5959), distance(1, 500);
  std::string book = "MO,UN1,AU0\n";
  int station = 1;
  for (int i = 1; i < records; ++i) {
    const int k = kind(random);
    char line[200];
    if (k < 3) {
      station = point(random);
      std::snprintf(line, sizeof line, "OC,OPS%d,N %.3f,E %.3f,EL%.3f\n", station,
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else if (k < 6) {
      std::snprintf(line, sizeof line, "BK,OPS%d,BP%d,BS%.4f,BC0.0000\n", station, point(random),
                    angle(random));
    } else if (k < 12) {
      std::snprintf(line, sizeof line, "LS,HI%.3f,HR%.3f\n", 1.5, distance(random) / 100);
    } else if (k < 22) {
      std::snprintf(line, sizeof line, "SP,PN%d,N %.3f,E %.3f,EL%.3f\n", point(random),
                    distance(random) * 10, distance(random) * 10, distance(random));
    } else if (k < 25) {
      std::snprintf(line, sizeof line, "--note %d\n", i);
    } else if (k < 28) {
      std::snprintf(line, sizeof line, "TR,OPS%d,FP%d,AR%.4f,ZE%.4f,SD%.3f\n", station,
                    point(random), angle(random), 90.0, distance(random));
      station = 0;
    } else {
      std::snprintf(line, sizeof line, "SS,OPS%d,FP%d,AR%.4f,ZE%.4f,HD%.3f,--TREE h%d\n", station,
                    point(random), angle(random), 85.3000, distance(random), k);
    }
    book += line;
  }
  return book;
}

void ReadFieldBook(benchmark::State& benchmarkState) {
  hosts::testing::ScopedServerRegistration fieldora(FIELDORA_PATH);
  if (!fieldora.Registered()) {
    benchmarkState.SkipWithError("Fieldora could not be registered");
    return;
  }
  const bench::StartedServer started;
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("book.raw");
  const std::string book = FieldBook(static_cast<int>(benchmarkState.range(0)));
  std::ofstream(path, std::ios::binary) << book;

  com::ComPtr<IScalarReferenceEnvironment> environment;
  com::ComPtr<IScalarReference> meter;
  com::ComPtr<ISpatialReferenceFactory> factory;
  com::ComPtr<IProjectedCoordinateSystem> utm;
  Check(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment));
  Check(environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf()));
  Check(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory));
  Check(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()));

  bench::ResidentMemory memory;
  for (auto _ : benchmarkState) {
    // Only the reading is timed: the state holds the sets, which go with it once measured.
    benchmarkState.PauseTiming();
    memory.Start();
    auto state = std::make_unique<survey::tds::TdsImportState>();
    Check(com::CreateObject(surveycore::kClsidDataExchangeContainer, &state->container));
    state->targetSpatialReference = utm.As<ISpatialReference>();
    state->targetLinearUnit = meter;
    benchmarkState.ResumeTiming();
    Check(survey::tds::TdsRawReader(*state).ReadRawFile(path, nullptr));
    benchmarkState.PauseTiming();
    memory.Stop();
    state->container->RemoveAll();
    state.reset();
    benchmarkState.ResumeTiming();
  }
  memory.Report(benchmarkState);
  bench::ReportThroughput(benchmarkState, benchmarkState.range(0),
                          static_cast<int64_t>(book.size()));
}

BENCHMARK(ReadFieldBook)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
