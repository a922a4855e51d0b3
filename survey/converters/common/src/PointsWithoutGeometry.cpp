/*
 * Words the warnings about points that hold no geometry: one function counts and names such survey
 * points, the other names the setups standing on one and says whether a measurement sights it.
 * Both walk the container's sets by kind through the same helper, and the second goes on from each
 * object to its parent points by role. They report what the container holds at the time of the
 * call, so a point placed afterwards would still be named.
 */
#include "survey/converters/PointsWithoutGeometry.h"

#include <set>

#include "survey/converters/ContainerSets.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::converters {
namespace {

constexpr int32_t kStationRole = 1;  // a setup's station
constexpr int32_t kTargetRole = 2;   // a measurement's setup and target point

bool HasGeometry(const com::ComPtr<IDataObject>& point) {
  const auto held = point ? point.As<IPointDataGeometryHeld>() : nullptr;
  // Compared with S_OK because S_FALSE is a success code too, and SUCCEEDED would take it for a
  // yes. A null point, or one without the interface, counts as having no geometry.
  return held && held->GeometryHeld() == S_OK;
}

std::string PointName(const com::ComPtr<IDataObject>& point) {
  com::Bstr name;
  if (const auto named = point ? point.As<ITLSurveyPoint>() : nullptr;
      !named || FAILED(named->Name(&name)) || name.IsNull())
    return "(no name)";
  return name.str();
}

// Calls `found(parent)` for each parent of `object` in `role` that is a point.
template <class Found>
void ForEachPointParent(IDataObject* object, int32_t role, Found&& found) {
  int32_t count = 0;
  if (FAILED(object->ParentCount(&count))) return;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> parent;
    int32_t held = 0;
    // `held` is the role in which the parent is linked, not a flag; a parent in another role, or
    // one that is no survey point, is passed over.
    if (SUCCEEDED(object->Parent(i, parent.ReleaseAndGetAddressOf(), &held)) && held == role &&
        parent && parent.As<ITLSurveyPoint>())
      found(parent);
  }
}

// Calls `visit(object)` for each data object of the container's sets of `kind`.
template <class Visit>
void ForEachObjectOfKind(IDataExchangeContainer* container, int32_t kind, Visit&& visit) {
  for (const auto& set : ContainerSetsOfKind(container, kind)) {
    int32_t count = 0;
    set->Count(&count);
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IDataObject> object;
      if (SUCCEEDED(set->Item(i, object.ReleaseAndGetAddressOf())) && object) visit(object);
    }
  }
}

}  // namespace

std::optional<std::string> PointsWithoutGeometryWarning(IDataExchangeContainer* container,
                                                        const std::string& text) {
  std::string names;
  int32_t withoutGeometry = 0;
  ForEachObjectOfKind(container, kDataSetKindSurveyPoint, [&](const auto& point) {
    if (HasGeometry(point)) return;
    // Counted before the name is read: a point whose name cannot be had still adds to the number,
    // so three points may be listed with two names.
    ++withoutGeometry;
    com::Bstr name;
    if (const auto named = point.template As<ITLSurveyPoint>();
        named && SUCCEEDED(named->Name(&name)))
      names += (names.empty() ? "" : ", ") + name.str();
  });
  if (withoutGeometry == 0) return std::nullopt;
  std::string warning = text;
  // Two points A and B give the text followed by " (×2) Points: A, B"; a single point A gives "
  // Point: A" without a number.
  if (withoutGeometry > 1) warning += " (\u00D7" + std::to_string(withoutGeometry) + ")";
  if (!names.empty()) warning += (withoutGeometry > 1 ? " Points: " : " Point: ") + names;
  return warning;
}

std::vector<std::string> UnplacedSetupWarnings(IDataExchangeContainer* container) {
  std::vector<std::string> stations;  // of the setups left unplaced, in the book's order
  ForEachObjectOfKind(container, kDataSetKindInstrumentSetup, [&](const auto& setup) {
    bool first = true;
    // Only the first station of a setup is judged. `first` is cleared even when that station has
    // geometry, so a further one cannot bring the setup onto the list.
    ForEachPointParent(setup.Get(), kStationRole, [&](const com::ComPtr<IDataObject>& station) {
      if (first && !HasGeometry(station)) stations.push_back(PointName(station));
      first = false;
    });
  });
  std::vector<std::string> warnings;
  if (stations.empty()) return warnings;
  // Whether a measurement sights each: a book of many shots is walked once, and only here.
  std::set<std::string> sighted;
  // Sights are matched to stations by name, so both sides take it from PointName. Points with
  // geometry are left out, which keeps the set small.
  ForEachObjectOfKind(container, kDataSetKindPolarMeasurement, [&](const auto& measurement) {
    ForEachPointParent(measurement.Get(), kTargetRole, [&](const com::ComPtr<IDataObject>& point) {
      if (!HasGeometry(point)) sighted.insert(PointName(point));
    });
  });
  // One warning for each setup, not for each station: a point set up on twice is named twice.
  for (const std::string& station : stations)
    warnings.push_back("The setup on " + station + " is not placed: the book gives its station " +
                       (sighted.count(station) ? "no coordinates, and no sight of it placed it"
                                               : "no coordinates, and no setup sights it") +
                       ". Its shots are not placed.");
  return warnings;
}

}  // namespace survey::converters
