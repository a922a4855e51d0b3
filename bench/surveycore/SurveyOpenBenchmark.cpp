// Opening a survey of 10,000 and 100,000 points, each placed and holding a coordinate, as a
// client reads it: the file and its survey dataset opened, the survey's points enumerated
// through their class and each one's name and shape read. Reports points a second, so that the
// two sizes show whether opening grows linearly. The objects are Calcora's, registered as a
// host finds them.
#include <benchmark/benchmark.h>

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
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using bench::Check;
using bench::ClassOfKind;

// ICreate must be the creating interface that the class of this kind offers, as ISurveyPointClass
// is for kSurveyPointKind. The object is only made here; MakeSurvey stores it later through the
// insert cache.
template <class ICreate>
com::ComPtr<ISurveyObject> NewObject(ISurveyDataset* dataset, int32_t kind, ISurvey* survey) {
  com::ComPtr<ISurveyObject> made;
  Check(ClassOfKind(dataset, kind)
            .As<ICreate>()
            ->CreateObject(survey, made.ReleaseAndGetAddressOf()));
  return made;
}

// A file with a survey "A" of `count` points, each at a coordinate of its own.
void MakeSurvey(const std::string& path, int count) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  com::ComPtr<IProjectedCoordinateSystem> utm;
  Check(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory));
  Check(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()));
  auto workspace = gdb::CreateWorkspace(path);
  auto dataset =
      surveycore::CreateSurveyDataset(workspace.Get(), "Survey", utm.As<ISpatialReference>().Get());
  com::ComPtr<ISurvey> survey;
  Check(dataset->CreateSurvey("A", "Job A", survey.ReleaseAndGetAddressOf()));
  // These vectors own the objects until both writes are done; the cache is handed plain pointers
  // taken from them.
  std::vector<com::ComPtr<ISurveyObject>> coordinates, points;
  for (int i = 0; i < count; ++i) {
    // Lays the points out in rows of 1,000, one meter apart, so no two coincide: point 12,345 lies
    // at x 500,345 and y 5,300,012. The division is between integers, which keeps y the same along
    // a row.
    const double x = 500000.0 + i % 1000, y = 5300000.0 + i / 1000;
    coordinates.push_back(NewObject<ISurveyCoordinateClass>(
        dataset.Get(), surveycore::kCoordinateKind, survey.Get()));
    auto coordinate = coordinates.back().As<ITLSurveyCoordinate>();
    Check(coordinate->SetEasting(com::Variant(x)));
    Check(coordinate->SetNorthing(com::Variant(y)));
    // Heights repeat in a cycle of seven, from 100 to 106.
    Check(coordinate->SetHeight(com::Variant(100.0 + i % 7)));
    points.push_back(
        NewObject<ISurveyPointClass>(dataset.Get(), surveycore::kSurveyPointKind, survey.Get()));
    Check(points.back().As<ITLSurveyPoint>()->SetName(com::Bstr("P" + std::to_string(i))));
    // The point is tied to its coordinate while both are still unstored, so both objects must stay
    // alive until the cache has taken them.
    Check(points.back().As<ISurveyRelationsEdit>()->AddRelated(coordinates.back().Get(), 3, -1));
    com::ComPtr<IPoint> at;
    Check(com::CreateObject(geometry::kClsidPoint, &at));
    Check(at->PutCoords(x, y));
    // The shape is set from the same x and y as the coordinate; OpenSurvey reads it back for each
    // point.
    Check(points.back().As<ISurveyGraphicsObject>()->SetShape(at.As<IGeometry>().Get()));
  }
  com::ComPtr<IInsertCache> cache;
  Check(dataset->InsertCache(-1, cache.ReleaseAndGetAddressOf()));
  // Coordinates are stored before the points that relate to them, each list in a single call. A
  // count of 10,000 makes two calls of 10,000 objects.
  for (const auto* objects : {&coordinates, &points}) {
    std::vector<IUnknown*> all;
    for (const auto& object : *objects) all.push_back(object.Get());
    Check(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()));
  }
}

void OpenSurvey(benchmark::State& state) {
  hosts::testing::ScopedServerRegistration calcora(CALCORA_PATH);
  if (!calcora.Registered()) {
    state.SkipWithError("Calcora could not be registered");
    return;
  }
  win::testing::ScopedTempDir directory;
  const std::string path = directory.File("survey.gpkg");
  const auto count = static_cast<int>(state.range(0));
  // Runs before the timed loop. Its workspace and dataset references are local to it and released
  // on return, so the loop opens the file anew.
  MakeSurvey(path, count);
  for (auto _ : state) {
    // The workspace, dataset and everything read from them are local to the iteration, so another
    // iteration would open them again.
    auto workspace = gdb::OpenWorkspace(path);
    auto dataset = surveycore::OpenSurveyDataset(workspace.Get(), "Survey");
    com::ComPtr<IEnumSurvey> surveys;
    com::ComPtr<ISurvey> survey;
    // MakeSurvey creates one survey, with the prefix A, so a single Next is enough.
    Check(dataset->Surveys("PREFIX='A'", surveys.ReleaseAndGetAddressOf()));
    Check(surveys->Next(survey.ReleaseAndGetAddressOf()));
    int32_t surveyID = 0;
    Check(survey->ObjectID(&surveyID));
    com::ComPtr<ISurveyQueryFilter> filter;
    Check(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &filter));
    // Limits the enumeration to the points of this survey by its object ID.
    Check(filter->Define("", surveyID));
    com::ComPtr<IEnumSurveyObject> points;
    Check(ClassOfKind(dataset.Get(), surveycore::kSurveyPointKind)
              ->Objects(filter.Get(), points.ReleaseAndGetAddressOf()));
    int read = 0;
    // Each call releases the point before it, so the loop holds one point at a time. Any result
    // but S_OK, or a null point, ends the loop; a failure partway therefore shows up as a wrong
    // count below.
    for (com::ComPtr<ISurveyObject> point;
         points->Next(point.ReleaseAndGetAddressOf()) == S_OK && point; ++read) {
      com::Bstr name;
      com::ComPtr<IGeometry> shape;
      Check(point.As<ITLSurveyPoint>()->Name(&name));
      Check(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()));
    }
    // Guards the figure: a run that read too few or too many points is reported as an error, not
    // as a rate.
    if (read != count) state.SkipWithError("the survey did not give every point");
  }
  // The counter holds the points read over all iterations, and kIsRate divides it by the measured
  // time: 10,000 points in half a second give 20,000.
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(OpenSurvey)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
