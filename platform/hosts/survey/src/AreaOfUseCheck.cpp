/*
 * Builds the warning about survey points that lie outside the region their coordinate system
 * serves. It takes the spatial reference from the survey, looks up the area for it, then walks the
 * survey's points and tests each position against that area. The result is the warning text, or
 * nullopt both when no point is outside and when a step of the lookup fails, so a caller cannot
 * tell these apart.
 */
#include "AreaOfUseCheck.h"

#include <cstdio>
#include <vector>

#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/AreaOfUse.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace hosts {
namespace {

constexpr size_t kNamedPoints = 5;

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f°", value);
  return text;
}

}  // namespace

std::optional<std::string> PointsOutsideAreaOfUse(ISurvey* survey) {
  com::ComPtr<IGeoDataset> geoDataset = com::ComPtr<ISurvey>(survey).As<IGeoDataset>();
  com::ComPtr<ISpatialReference> reference;
  if (!geoDataset || FAILED(geoDataset->SpatialReference(reference.ReleaseAndGetAddressOf())) ||
      !reference)
    return std::nullopt;
  const std::optional<geometry::AreaOfUse> area = geometry::AreaOfUseOf(reference.Get());
  if (!area) return std::nullopt;

  com::ComPtr<ISurveyDataset> dataset;
  int32_t id = 0;
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> points;
  com::ComPtr<ISurveyQueryFilter> filter;
  com::ComPtr<IEnumSurveyObject> all;
  // Each call uses what an earlier one filled in, so the order matters: || stops at the first
  // failure, before a later call would go through an empty pointer. Only the first class of the
  // point kind is read.
  if (FAILED(survey->SurveyDataset(dataset.ReleaseAndGetAddressOf())) || !dataset ||
      FAILED(survey->ObjectID(&id)) || !dataset.As<ISurveyClassContainer>() ||
      FAILED(dataset.As<ISurveyClassContainer>()->ClassesOfKind(
          surveycore::kSurveyPointKind, classes.ReleaseAndGetAddressOf())) ||
      !classes || classes->Next(points.ReleaseAndGetAddressOf()) != S_OK ||
      FAILED(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &filter)) ||
      FAILED(filter->Define(com::Bstr(""), id)) ||
      FAILED(points->Objects(filter.Get(), all.ReleaseAndGetAddressOf())) || !all)
    return std::nullopt;

  std::vector<std::string> outside;
  size_t count = 0;
  for (com::ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK;) {
    com::ComPtr<IGeometry> shape;
    com::ComPtr<ISurveyGraphicsObject> graphics = point.As<ISurveyGraphicsObject>();
    if (!graphics || FAILED(graphics->Shape(shape.ReleaseAndGetAddressOf())) || !shape) continue;
    double x = 0, y = 0;
    if (FAILED(shape.As<IPoint>()->QueryCoords(&x, &y)) ||
        geometry::InAreaOfUse(reference.Get(), *area, x, y))
      continue;
    // Points past the fifth are counted but not named: with 7 outside, five names are listed,
    // followed by "and 2 more".
    if (++count > kNamedPoints) continue;
    // A point without a name still adds an entry, which keeps the size of `outside` in step with
    // `count` for the "more" figure.
    com::Bstr name;
    if (auto named = point.As<ITLSurveyPoint>()) named->Name(&name);
    outside.push_back(name.str());
  }
  if (count == 0) return std::nullopt;
  std::string text = std::to_string(count) + (count == 1 ? " point lies" : " points lie") +
                     " outside the area of use of " + area->system + ", longitude " +
                     Degrees(area->west) + " to " + Degrees(area->east) + ", latitude " +
                     Degrees(area->south) + " to " + Degrees(area->north) + ":";
  for (size_t i = 0; i < outside.size(); ++i) text += (i ? ", " : " ") + outside[i];
  if (count > outside.size()) text += " and " + std::to_string(count - outside.size()) + " more";
  return text +
         ". Their coordinates are kept as the book gives them; check that the book is in this "
         "system (--epsg).";
}

}  // namespace hosts
