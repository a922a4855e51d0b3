// Imported coordinates on their way into the survey: projected from the converter's source
// spatial reference into the survey's, given the default accuracy when they have none, and the
// extents of an import reported when it does not fit the survey dataset's domain.
#include <cstdio>
#include <optional>

#include "DataSetWalk.h"
#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/DomainExtent.h"
#include "survey/common/PointProjection.h"
#include "survey/types/DataObjects.h"
#include "survey/types/RotationTransformation3D.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// A coordinate value as a double: nullopt when it is unset (Empty or Null) or does not convert.
std::optional<double> NumberOf(const com::Variant& value) {
  // Tested before the conversion because VariantChangeType turns Empty into 0, and a missing
  // easting would then pass for a real one at 0.
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return std::nullopt;
  com::Variant number;
  // Other types count when they convert, so a text "12.5" can give 12.5, read by the user's
  // locale; a text that is no number gives nullopt.
  if (FAILED(VariantChangeType(&number, &value, 0, VT_R8))) return std::nullopt;
  return number.dblVal;
}

// The survey's linear unit per meter: 1 / meters per unit of a projected system, else 1.
double SurveyUnitsPerMeter(ISpatialReference* survey) {
  // With a unit of 0.3048 meters the result is 1 / 0.3048, about 3.28084 units per meter. The test
  // for a value above 0 also keeps the division from meeting 0.
  com::ComPtr<IProjectedCoordinateSystem> projected;
  com::ComPtr<ILinearUnit> unit;
  double metersPerUnit = 0.0;
  if (SUCCEEDED(com::QueryTo(survey, &projected)) &&
      SUCCEEDED(projected->CoordinateUnit(unit.ReleaseAndGetAddressOf())) && unit &&
      SUCCEEDED(unit->MetersPerUnit(&metersPerUnit)) && metersPerUnit > 0.0)
    return 1.0 / metersPerUnit;
  // Also the answer for a geographic reference, which has no linear unit, and when the unit cannot
  // be read.
  return 1.0;
}

// Takes both eastings first, then both northings. A text longer than the buffer is cut off by
// snprintf, still terminated.
std::string ExtentText(const char* what, double xMin, double xMax, double yMin, double yMax) {
  char text[256];
  std::snprintf(text, sizeof text, "%s: Easting %.3f - %.3f, Northing %.3f - %.3f", what, xMin,
                xMax, yMin, yMax);
  return text;
}

// Adds the envelope of `geometry`, projected into `reference`, to `envelope`. A geometry already
// in `reference` is left as it is: projecting would empty what lies outside the domain, and that
// is what the extents are to show.
void AddProjectedEnvelope(IGeometry* geometry, ISpatialReference* reference, IEnvelope* envelope) {
  com::ComPtr<ISpatialReference> own;
  geometry->SpatialReference(own.ReleaseAndGetAddressOf());
  if (!SameSpatialReference(own.Get(), reference)) geometry->Project(reference);
  // Starts as true, so that a geometry whose IsEmpty call fails adds nothing to the envelope.
  VARIANT_BOOL empty = VARIANT_TRUE;
  com::ComPtr<IEnvelope> extent;
  if (SUCCEEDED(geometry->IsEmpty(&empty)) && !empty &&
      SUCCEEDED(geometry->Envelope(extent.ReleaseAndGetAddressOf())) && extent)
    envelope->Union(extent.Get());
}

}  // namespace

// Rewrites the coordinate's values in the survey's reference. S_FALSE means that the source or the
// survey has no reference to work with; S_OK is also the answer when the values can stay as they
// are. Local coordinates with a 3D rotation are calculated here, the others go through a geometry
// point. The coordinate is not written before the calculation has succeeded.
HRESULT TLDataExMerger::ProjectCoordinateToSurvey(ISurveyCoordinate* coordinate) {
  if (!m_spSourceSpatialReference) return S_FALSE;
  if (!coordinate) return E_INVALIDARG;
  com::ComPtr<IGeoDataset> geoDataset =
      m_spTargetSurvey ? m_spTargetSurvey.As<IGeoDataset>() : nullptr;
  com::ComPtr<ISpatialReference> surveyReference;
  if (!geoDataset ||
      FAILED(geoDataset->SpatialReference(surveyReference.ReleaseAndGetAddressOf())) ||
      !surveyReference)
    return S_FALSE;
  if (SameSpatialReference(m_spSourceSpatialReference.Get(), surveyReference.Get())) return S_OK;
  const bool unknownSource = m_spSourceSpatialReference.As<IUnknownCoordinateSystem>() != nullptr;
  // Nothing relates local coordinates to the survey without a transformation, so their values are
  // taken as they are.
  if (unknownSource && !m_spTransformation) return S_OK;

  com::Variant easting, northing, height;
  coordinate->Easting(&easting);
  coordinate->Northing(&northing);
  coordinate->Height(&height);
  std::optional<double> x = NumberOf(easting), y, z = NumberOf(height);
  // The northing is read when there is an easting, so from here on `x` stands for both. An easting
  // alone is an error; a northing alone is left as it is and just the height is worked on.
  if (x && !(y = NumberOf(northing))) return E_FAIL;
  com::ComPtr<IRotationTransformation3D> rotation =
      m_spTransformation ? m_spTransformation.As<IRotationTransformation3D>() : nullptr;

  // Missing values go into the rotation as 0 and their results are dropped: a coordinate without a
  // height is rotated at height 0 and still has none afterwards.
  if (unknownSource && rotation) {
    // Local coordinates: rotated and shifted in meters, then scaled into the survey's unit.
    double point[3] = {x.value_or(0.0), y.value_or(0.0), z.value_or(0.0)};
    if (HRESULT hr = rotation->Transform3D(0, 1, point, point); FAILED(hr)) return hr;
    // Worked out again for a survey in another spatial reference than the last one's.
    if (m_dSurveyUnitsPerMeter == 0.0 ||
        !SameSpatialReference(unitsReference_.Get(), surveyReference.Get())) {
      // Kept for the coordinates that follow, where 0.0 means not worked out yet. The factor and
      // unitsReference_ must change together, or the factor of another survey would be applied.
      m_dSurveyUnitsPerMeter = SurveyUnitsPerMeter(surveyReference.Get());
      unitsReference_ = surveyReference;
    }
    // For a survey in units of 0.3048 meters, a rotated easting of 100 meters becomes about
    // 328.084.
    for (double& value : point) value *= m_dSurveyUnitsPerMeter;
    if (x) {
      x = point[0];
      y = point[1];
    }
    if (z) z = point[2];
  } else {
    com::ComPtr<IPoint> point;
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
    if (x) point->PutCoords(*x, *y);
    if (z) {
      if (com::ComPtr<IZAware> aware = point.As<IZAware>()) aware->SetZAware(VARIANT_TRUE);
      point->SetZ(*z);
    }
    // Setting the reference converts nothing; it states what the values are in, which ProjectEx
    // needs to know as its starting point.
    point->SetSpatialReference(m_spSourceSpatialReference.Get());
    com::ComPtr<ITransformation> transformation =
        m_spTransformation ? m_spTransformation.As<ITransformation>() : nullptr;
    com::ComPtr<IGeometry2> projectable = point.As<IGeometry2>();
    if (!projectable) return E_UNEXPECTED;
    // The transformation is null here when none was given or it has no ITransformation; the
    // projection is then asked for without one.
    if (HRESULT hr = projectable->ProjectEx(surveyReference.Get(), 0, transformation.Get(),
                                            VARIANT_FALSE, 0.0, 0.0);
        FAILED(hr))
      return hr;
    // Read back just for the parts that were put in, so an unset value does not turn into a
    // number.
    if (x) {
      point->X(&*x);
      point->Y(&*y);
    }
    if (z) point->Z(&*z);
  }

  // Values that were set go back as doubles, even if they came as text. Unset ones keep their
  // Empty or Null, since the variants read at the start are what is put back.
  if (x) {
    easting = com::Variant(*x);
    northing = com::Variant(*y);
  }
  if (z) height = com::Variant(*z);
  if (HRESULT hr = coordinate->SetEasting(easting); FAILED(hr)) return hr;
  if (HRESULT hr = coordinate->SetNorthing(northing); FAILED(hr)) return hr;
  coordinate->SetHeight(height);
  return S_OK;
}

// Gives the default M0 and cofactors to a coordinate that has no M0. S_OK means that it has an
// accuracy now, its own or the default; S_FALSE that there is no default or it could not be
// copied.
HRESULT TLDataExMerger::ApplyDefaultStdDev(ISurveyCoordinate* coordinate) {
  if (!m_spDefaultStdDevCoordinate) return S_FALSE;
  if (!coordinate) return E_INVALIDARG;
  com::Variant m0;
  coordinate->M0(&m0);
  // An M0 held as a double marks an accuracy of the coordinate's own, which the default must not
  // replace.
  if (m0.vt == VT_R8) return S_OK;
  return FAILED(coordinate->CopyStdDevFrom(m_spDefaultStdDevCoordinate.Get())) ? S_FALSE : S_OK;
}

// Logs why an import failed on its extents: the survey dataset's domain first, then the extent of
// the data in the container, both in the dataset's reference so that they can be compared. Any
// other failure gives S_FALSE and logs nothing.
HRESULT TLDataExMerger::CheckImportExtents(HRESULT failure) {
  if (stepHook_) return stepHook_(MergeStep::kCheckImportExtents, failure);
  // Compared by value because 0x238 has the top bit clear, so FAILED would take it for a success.
  if (failure != surveycore::kOutOfDomain && failure != 0x238) return S_FALSE;
  LogMessage(
      "DataExchangeMerger: The coordinates of at least one survey point is out of the bounds "
      "defined for the survey dataset.",
      2);
  if (!m_spTargetSurvey) return E_FAIL;
  com::ComPtr<ISurveyDataset> dataset;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  com::ComPtr<IGeoDataset> geoDataset = dataset ? dataset.As<IGeoDataset>() : nullptr;
  com::ComPtr<ISpatialReference> reference;
  if (!geoDataset || FAILED(geoDataset->SpatialReference(reference.ReleaseAndGetAddressOf())) ||
      !reference)
    return E_FAIL;

  ExtentRecord domain;
  // A domain that cannot be read costs just this line of the log; the extents of the data are
  // still worked out.
  if (SUCCEEDED(GetDomainExtent(reference.Get(), &domain)))
    LogMessage(
        ExtentText("Extents of SurveyDataset", domain.xMin, domain.xMax, domain.yMin, domain.yMax),
        0);

  if (!m_spDataContainer) return E_FAIL;
  com::ComPtr<IEnvelope> envelope;
  if (FAILED(com::CreateObject(geometry::kClsidEnvelope, &envelope))) return E_UNEXPECTED;
  envelope->SetSpatialReference(reference.Get());
  com::ComPtr<IEnumDataObjectSet> pointSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindSurveyPoint);
  if (!pointSets) return S_OK;
  ForEachDataObject(pointSets.Get(), [&](const com::ComPtr<IDataObject>& object) {
    com::ComPtr<IPointData> pointData = object.As<IPointData>();
    com::ComPtr<IGeometry> geometry;
    if (!pointData || FAILED(pointData->Geometry(geometry.ReleaseAndGetAddressOf())) || !geometry)
      return S_OK;
    // A copy is projected: the data object keeps its geometry as imported.
    com::ComPtr<IClone> copy;
    if (com::ComPtr<IClone> original = geometry.As<IClone>();
        original && SUCCEEDED(original->Clone(copy.ReleaseAndGetAddressOf())) && copy)
      geometry = copy.As<IGeometry>();
    AddProjectedEnvelope(geometry.Get(), reference.Get(), envelope.Get());
    return S_OK;
  });

  com::ComPtr<IEnumDataObjectSet> coordinateSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindCoordinate);
  if (!coordinateSets) return E_FAIL;
  com::ComPtr<IPoint> point;
  // One point serves all coordinates, its values overwritten each time.
  if (FAILED(com::CreateObject(geometry::kClsidPoint, &point))) return E_UNEXPECTED;
  ForEachDataObject(coordinateSets.Get(), [&](const com::ComPtr<IDataObject>& object) {
    com::ComPtr<ISurveyCoordinate> coordinate = object.As<ISurveyCoordinate>();
    if (!coordinate) return S_OK;
    com::Variant easting, northing;
    coordinate->Easting(&easting);
    coordinate->Northing(&northing);
    std::optional<double> x = NumberOf(easting), y = NumberOf(northing);
    // A coordinate needs both values to have a place; one with a single value is passed over.
    if (!x || !y) return S_OK;
    // The values are taken to be in the survey dataset's reference. With the same reference on
    // both sides AddProjectedEnvelope does not project, so values outside the domain still widen
    // the envelope.
    point->SetSpatialReference(reference.Get());
    point->PutCoords(*x, *y);
    AddProjectedEnvelope(point.Get(), reference.Get(), envelope.Get());
    return S_OK;
  });

  VARIANT_BOOL empty = VARIANT_TRUE;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  // With nothing found the envelope is still empty, and the line is left out rather than showing
  // zeros as an extent.
  if (SUCCEEDED(envelope->IsEmpty(&empty)) && !empty &&
      SUCCEEDED(envelope->QueryCoords(&xMin, &yMin, &xMax, &yMax)))
    LogMessage(ExtentText("Extents of data to be imported", xMin, xMax, yMin, yMax), 0);
  return S_OK;
}

}  // namespace survey
