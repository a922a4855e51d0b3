// Creating, saving and opening a schematic project of n element types, each
// with four attributes and two properties. Each should grow linearly with n:
// the model finds its types by an index of their names.
#include <benchmark/benchmark.h>

#include <string>

#include "com/ClassRegistry.h"
#include "gdb/Workspaces.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/Datasets.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// Turns a failing HRESULT into an exception, so a failed call ends the run instead of leaving a
// time for half-done work. Success codes other than S_OK pass.
void Check(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("schematic call failed");
}

// Gives the dataset as a project through a converter made for this one call. The caller must close
// the project. OpenProject times exactly this step.
ComPtr<IVxProject> Convert(IVxDatasetIdentity* dataset) {
  ComPtr<IVxDatasetConverter> converter;
  Check(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  ComPtr<IVxProject> project;
  Check(converter->ConvertToProject(dataset, project.ReleaseAndGetAddressOf()));
  return project;
}

// Type names differ by index, while attribute and property names repeat from type to type. A count
// of 1,000 makes 4,000 attributes and 2,000 properties. A second call on the same project would
// ask for the same type names again, so each benchmark fills a project once.
void Fill(IVxProjectEdit* edit, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    ComPtr<IVxElementType> type;
    Check(edit->CreateElementType("Type" + std::to_string(i), 2006, nullptr, VARIANT_TRUE,
                                  type.ReleaseAndGetAddressOf()));
    auto objectType = type.As<IVxObjectType>();
    for (int a = 0; a < 4; ++a)
      Check(objectType->CreateAttribute("Attribute" + std::to_string(a), a % 2, nullptr));
    for (int p = 0; p < 2; ++p)
      Check(type->CreateProperty("Property" + std::to_string(p), 2063, 8, 0, nullptr));
  }
}

// The order of the members matters: each initializer uses the one before it, and destruction runs
// in reverse, so the references to the dataset and workspace are released before the directory
// goes.
struct Dataset {
  win::testing::ScopedTempDir dir;
  ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(dir.File("bench.sqlite"));
  ComPtr<IVxDatasetIdentity> dataset = schematic::CreateDataset(workspace.Get(), "Bench");
};

// Each iteration fills a new project, so no type name is met twice; making and closing the project
// stay outside the timing.
void CreateElementTypes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ComPtr<IVxProject> project;
    Check(com::CreateObject(schematic::kClsidVxProject, &project));
    auto edit = project.As<IVxProjectEdit>();
    Check(edit->NewProject());
    state.ResumeTiming();
    Fill(edit.Get(), state.range(0));
    state.PauseTiming();
    Check(project->Close());
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void SaveProject(benchmark::State& state) {
  Dataset data;
  ComPtr<IVxProject> project = Convert(data.dataset.Get());
  auto edit = project.As<IVxProjectEdit>();
  Fill(edit.Get(), state.range(0));
  // The project is filled once, before the loop, so only saving is timed.
  for (auto _ : state) Check(edit->Save("", ""));
  Check(project->Close());
  state.SetComplexityN(state.range(0));
}

void OpenProject(benchmark::State& state) {
  // The inner block below releases the project that wrote the types before the timed loop opens
  // the dataset again.
  Dataset data;
  {
    ComPtr<IVxProject> project = Convert(data.dataset.Get());
    auto edit = project.As<IVxProjectEdit>();
    Fill(edit.Get(), state.range(0));
    Check(edit->Save("", ""));
    Check(project->Close());
  }
  for (auto _ : state) {
    ComPtr<IVxProject> project = Convert(data.dataset.Get());
    state.PauseTiming();
    Check(project->Close());
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Complexity() fits a growth curve through the two sizes, using the n that each function passes to
// SetComplexityN; linear growth shows as about ten times the time for 10,000 types.
BENCHMARK(CreateElementTypes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SaveProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(OpenProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
