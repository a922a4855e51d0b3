// Reading a TDS raw field book of 100,000 and a million records (a seeded mix of every kind) into
// the data sets of an import: MB/s of the file, records a second and the resident memory (the sets
// held after reading, and the reader's working memory over them). Fieldora is registered as a
// host finds it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "../common/FieldBooks.h"
#include "../common/ResidentMemory.h"
#include "../common/StartedServer.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/common/ServerModule.h"
#include "survey/tds/TdsRawReader.h"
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

void ReadFieldBook(benchmark::State& benchmarkState) {
  hosts::testing::ScopedServerRegistration fieldora(FIELDORA_PATH);
  if (!fieldora.Registered()) {
    benchmarkState.SkipWithError("Fieldora could not be registered");
    return;
  }
  const bench::StartedServer started;
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("book.raw");
  const std::string book =
      bench::FieldBook("tds", static_cast<bench::BookShape>(benchmarkState.range(1)),
                       static_cast<int>(benchmarkState.range(0)));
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
    ->ArgsProduct({{100'000, 1'000'000},
                   {static_cast<int>(bench::BookShape::kAsSurveyed),
                    static_cast<int>(bench::BookShape::kReusedPoints)}})
    ->ArgNames({"records", "reused"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
