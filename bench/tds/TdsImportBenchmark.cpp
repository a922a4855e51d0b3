// Importing a TDS raw field book of 20,000 and 80,000 records, shaped as the field writes it
// (BooksAsSurveyed.h), through Quellon's converter into a survey of a new GeoPackage survey
// dataset, as a host does: the reader, Fieldora's merger and the store.
// Reports records a second, MB/s, the resident memory (see ResidentMemory.h) and how many times
// the log holds the message of the points without map geometry. Fieldora and Calcora are
// registered as a host finds them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../common/BooksAsSurveyed.h"
#include "../common/ResidentMemory.h"
#include "../common/StartedServer.h"
#include "com/ClassRegistry.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/common/ServerModule.h"
#include "survey/tds/Quellonerter.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyDataset.h"
#include "win/testing/ScopedTempDir.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

void CheckImportStep(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("import setup failed");
}

void ImportBookAsSurveyed(benchmark::State& benchmarkState) {
  hosts::testing::ScopedServerRegistration servers(FIELDORA_PATH);
  if (!servers.Registered() || !servers.RegisterAlso(CALCORA_PATH)) {
    benchmarkState.SkipWithError("Fieldora and Calcora could not be registered");
    return;
  }
  const bench::StartedServer started;
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("book.raw");
  const std::string book = bench::TdsBookAsSurveyed(static_cast<int>(benchmarkState.range(0)));
  const int lines = static_cast<int>(std::count(book.begin(), book.end(), '\n'));
  std::ofstream(path, std::ios::binary) << book;

  com::ComPtr<ISpatialReferenceFactory> factory;
  com::ComPtr<IProjectedCoordinateSystem> utm;
  CheckImportStep(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory));
  CheckImportStep(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()));
  const com::ComPtr<ISpatialReference> reference = utm.As<ISpatialReference>();

  bench::ResidentMemory memory;
  int32_t noGeometryMessages = 0;
  int run = 0;
  for (auto _ : benchmarkState) {
    benchmarkState.PauseTiming();
    auto workspace =
        gdb::CreateWorkspace(directory.File("survey" + std::to_string(++run) + ".gpkg"));
    auto dataset = surveycore::CreateSurveyDataset(workspace.Get(), "Survey", reference.Get());
    com::ComPtr<ISurvey> target;
    CheckImportStep(dataset->CreateSurvey("T", "Target", target.ReleaseAndGetAddressOf()));
    com::ComPtr<surveycore::MessageLog> log;
    com::ComPtr<surveycore::CancelTracker> tracker;
    com::ComPtr<survey::tds::Quellonerter> converter;
    com::ComPtr<ISurveyFormat> format;
    CheckImportStep(com::MakeObject(&log));
    CheckImportStep(com::MakeObject(&tracker));
    CheckImportStep(com::MakeObject(&converter));
    CheckImportStep(converter->SetMessageLog(log.Get()));
    CheckImportStep(converter->Format(format.ReleaseAndGetAddressOf()));
    CheckImportStep(format.As<IFormatOrigin>()->SetSpatialReference(reference.Get()));
    memory.Start();
    benchmarkState.ResumeTiming();

    if (FAILED(converter->Import(path, target.Get(), tracker.Get(), VARIANT_TRUE))) {
      benchmarkState.SkipWithError("the import failed");
      return;
    }

    benchmarkState.PauseTiming();
    memory.Stop();
    noGeometryMessages = 0;
    for (const surveycore::MessageLog::Entry& entry : log->Entries())
      if (entry.text.starts_with("A point got no map geometry.")) ++noGeometryMessages;
    benchmarkState.ResumeTiming();
  }
  memory.Report(benchmarkState);
  bench::ReportThroughput(benchmarkState, lines, static_cast<int64_t>(book.size()));
  benchmarkState.counters["no_geometry_messages"] = noGeometryMessages;
}

BENCHMARK(ImportBookAsSurveyed)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
