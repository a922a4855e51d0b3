// Reading an SDR33 field book of 100,000 and a million records (a seeded mix of stations, target
// heights, coordinates and observations) into the data sets of an import: MB/s of the file,
// records a second and the resident memory (see ResidentMemory.h). Fieldora is registered as a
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
#include "survey/sdr/SdrReader.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCode.h"
#include "win/testing/ScopedTempDir.h"

// Defined outside the unnamed namespace, since a qualified name can only be defined in a namespace
// that encloses its own.
const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

void Check(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("import setup failed");
}

void ReadSdrBook(benchmark::State& benchmarkState) {
  // The registration must come before the CreateObject calls and lasts until the function returns.
  // As the first local it is destroyed last, after every object made below.
  hosts::testing::ScopedServerRegistration fieldora(FIELDORA_PATH);
  if (!fieldora.Registered()) {
    // SkipWithError only marks the run as failed; the return is what stops the function.
    benchmarkState.SkipWithError("Fieldora could not be registered");
    return;
  }
  const bench::StartedServer started;
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("book.sdr");
  // The first argument is the number of records, the second the shape of the book. The text stays
  // in memory because its size gives the bytes read for the throughput.
  const std::string book =
      bench::FieldBook("sdr", static_cast<bench::BookShape>(benchmarkState.range(1)),
                       static_cast<int>(benchmarkState.range(0)));
  // The unnamed stream is closed at the end of this statement, so the whole book is in the file
  // before a reader opens it. Binary mode keeps the file as long as the string.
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
    // Starts before the reader and its container exist and stops while both are still held, so the
    // measured span covers the sets that the reading fills.
    memory.Start();
    // A new reader and container for each iteration, so that no sets are carried over from an
    // earlier reading.
    auto reader = std::make_unique<survey::sdr::SdrReader>();
    Check(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader->container));
    reader->targetSpatialReference = utm.As<ISpatialReference>();
    // Origin and target are the same reference object.
    reader->originSpatialReference = reader->targetSpatialReference;
    reader->meterBase = meter;
    reader->radiansBase = radians;
    benchmarkState.ResumeTiming();
    survey::sdr::TextLineReader lines;
    // Opening the file counts as part of the reading time.
    Check(lines.Open(path, 0));
    Check(reader->ReadSdrFile(lines, tracker.Get()));
    benchmarkState.PauseTiming();
    memory.Stop();
    // The sets are dropped and the reader destroyed while the timing is still paused, and only
    // after the memory has been measured.
    reader->container->RemoveAll();
    reader.reset();
    benchmarkState.ResumeTiming();
  }
  memory.Report(benchmarkState);
  bench::ReportThroughput(benchmarkState, benchmarkState.range(0),
                          static_cast<int64_t>(book.size()));
}

// The product of two sizes and two shapes gives four runs, each reading its book once.
BENCHMARK(ReadSdrBook)
    ->ArgsProduct({{100'000, 1'000'000},
                   {static_cast<int>(bench::BookShape::kAsSurveyed),
                    static_cast<int>(bench::BookShape::kReusedPoints)}})
    ->ArgNames({"records", "reused"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
