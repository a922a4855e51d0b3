// CTraverseMethod: its interface, the course assembled from the point setups, the start and end
// points, the new points' variances and the final tacheometries.
#include "CTraverseMethod.h"

#include <cmath>
#include <new>

#include "SurveyDataConventions.h"
#include "com/ClassRegistry.h"
#include "survey/common/ErrorInformation.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyCoordinateResults.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// Computes a traverse from point setups: their measurements become legs, the legs a course, and
// the course is closed between its start and end point. ComputeTraverse fixes the order, and each
// step relies on members the earlier ones filled, above all course_, the start and end values and
// the misclosures. The course points then receive their variances, and a tacheometry is run for
// each setup that has measurements. The getters read the stored results through Result, which
// refuses while dirty_ is set; lengths are kept in the end point's position unit and scaled by
// unitFactor_ on the way out.
constexpr win::UINT kNoContinuousCourse = 8071;
constexpr win::UINT kNoStartCoordinates = 8074;
constexpr win::UINT kNoEndCoordinates = 8076;

// A failing Count leaves 0, so the loops of the callers simply do not run.
int32_t CountOf(IPointSetupContainer* setups) {
  int32_t count = 0;
  setups->Count(&count);
  return count;
}

}  // namespace

// COM guarantees one IUnknown pointer per object, whichever interface it is asked through. That
// makes the result usable as a key where two interface pointers to the same point could differ. A
// null object gives a null identity.
com::ComPtr<IUnknown> CTraverseMethod::IdentityOf(IUnknown* object) {
  com::ComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IUnknown::kIid, identity.ReleaseAndGetVoidAddress());
  return identity;
}

HRESULT CTraverseMethod::FinalConstruct() {
  // The collection is made once and lives as long as the method; RunFinalTacheometry empties and
  // refills it instead of replacing it.
  return com::MakeObject(&tacheometries_);
}

HRESULT CTraverseMethod::SetTraverseType(int32_t type) {
  type_ = type;
  // Results of the former type must not be read as those of the new one, so the getters fail until
  // the traverse is computed again.
  dirty_ = true;
  return S_OK;
}

HRESULT CTraverseMethod::TraverseType(int32_t* type) {
  if (!type) return E_INVALIDARG;
  *type = type_;
  return S_OK;
}

HRESULT CTraverseMethod::SetComputeNewPoints(VARIANT_BOOL compute) {
  computeNewPoints_ = compute;
  return S_OK;
}

HRESULT CTraverseMethod::ComputeNewPoints(VARIANT_BOOL* compute) {
  if (!compute) return E_POINTER;
  *compute = computeNewPoints_;
  return S_OK;
}

// The callers work out the value before dirty_ is tested here, so their expressions must also be
// harmless on members that hold no result yet.
HRESULT CTraverseMethod::Result(double* out, double value) const {
  if (!out) return E_POINTER;
  if (dirty_) return E_FAIL;
  *out = value;
  return S_OK;
}

HRESULT CTraverseMethod::SumAbsDeltaEasting(double* value) {
  return Result(value, sumAbsEasting_);
}

HRESULT CTraverseMethod::SumAbsDeltaNorthing(double* value) {
  return Result(value, sumAbsNorthing_);
}

HRESULT CTraverseMethod::TraverseLength(double* value) {
  return Result(value, length_ * unitFactor_);
}

HRESULT CTraverseMethod::MisclosureEasting(double* value) {
  return Result(value, misclosureEasting_ * unitFactor_);
}

HRESULT CTraverseMethod::MisclosureNorthing(double* value) {
  return Result(value, misclosureNorthing_ * unitFactor_);
}

HRESULT CTraverseMethod::MisclosureHeight(double* value) {
  return Result(value, misclosureHeight_ * unitFactor_);
}

HRESULT CTraverseMethod::LinearMisclosure(double* value) {
  return Result(value, linearMisclosure_ * unitFactor_);
}

HRESULT CTraverseMethod::AngularMisclosure(double* value) {
  return Result(value, angularMisclosure_);
}

// Along and across the traverse's overall direction, taken from the sums of absolute
// differences.
HRESULT CTraverseMethod::LongitudinalMisclosure(double* value) {
  // The threshold applies to the squared length and keeps the division away from zero when the
  // sums vanish. With sums 3 and 4 and a misclosure of 0.05 in easting only, the part along is 3 *
  // 0.05 / 5 = 0.03.
  const double a = sumAbsEasting_, b = sumAbsNorthing_, norm = a * a + b * b;
  const double along =
      norm <= 1e-8 ? 0.0 : (a * misclosureEasting_ + b * misclosureNorthing_) / std::sqrt(norm);
  return Result(value, along * unitFactor_);
}

HRESULT CTraverseMethod::TransverseMisclosure(double* value) {
  // The counterpart at right angles to the longitudinal part. For the same numbers it is 4 * 0.05
  // / 5 = 0.04, and the squares of both parts add up to 0.05 squared, the whole misclosure.
  const double a = sumAbsEasting_, b = sumAbsNorthing_, norm = a * a + b * b;
  const double across =
      norm <= 1e-8 ? 0.0 : (b * misclosureEasting_ - a * misclosureNorthing_) / std::sqrt(norm);
  return Result(value, across * unitFactor_);
}

HRESULT CTraverseMethod::RelativePrecision(double* value) {
  return Result(value, relativePrecision_);
}

HRESULT CTraverseMethod::AdjustedArea(double* value) {
  return Result(value, adjustedArea_);
}

HRESULT CTraverseMethod::TacheometryMethods(IEnumTacheometryMethod** methods) {
  if (!methods) return E_POINTER;
  *methods = nullptr;
  if (!tacheometries_ || dirty_) return E_FAIL;
  // Callers receive the shared collection itself, not a copy, so this rewinds the position for
  // anyone still enumerating it.
  tacheometries_->Reset();
  return tacheometries_->QueryInterface(IEnumTacheometryMethod::kIid,
                                        reinterpret_cast<void**>(methods));
}

HRESULT CTraverseMethod::ReportError(win::UINT messageId) {
  return ReportErrorById(E_FAIL, CLSID_TraverseMethod, ITraverseMethod::kIid, messageId);
}

size_t CTraverseMethod::WrittenLegCount() const {
  // An open traverse also writes its last point; the other types leave the last target alone. Four
  // legs give 4 or 3. The course must not be empty, since 0 - 1 would wrap to a huge unsigned
  // count.
  return type_ == kTraverseOpen ? course_.size() : course_.size() - 1;
}

HRESULT CTraverseMethod::DoCompute() {
  // The steps grow vectors and a map; an allocation failure is turned into an HRESULT here so that
  // no C++ exception leaves through the COM interface.
  try {
    return ComputeTraverse();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CTraverseMethod::ComputeTraverse() {
  com::ComPtr<IPointSetupContainer> setups;
  if (FAILED(GetPointSetupContainer(setups.ReleaseAndGetAddressOf())) || !setups) return E_FAIL;
  // This range test and the comparison with kTraverseCrandall below depend on the numeric order of
  // the traverse types, so a new type has to be placed with both in mind.
  if (type_ < kTraverseClosed || type_ > kTraverseNoRule) return E_FAIL;

  std::vector<TraverseLeg> legs;
  if (HRESULT hr = GatherStations(setups.Get(), &legs); FAILED(hr)) return hr;
  if (HRESULT hr = ChainCourse(legs); FAILED(hr)) return hr;
  Variances start, end;
  if (HRESULT hr = ReadStartPoint(&start); FAILED(hr)) return hr;
  if (HRESULT hr = ReadEndPoint(&end); FAILED(hr)) return hr;
  if (HRESULT hr = AttachResults(setups.Get()); FAILED(hr)) return hr;
  if (HRESULT hr = ComputeClosure(); FAILED(hr)) return hr;
  if (type_ >= kTraverseCrandall)
    if (HRESULT hr = DistributeMisclosure(); FAILED(hr)) return hr;
  // The variances use the misclosures from ComputeClosure, and the tacheometries need station
  // coordinates to be in place, so these two come last.
  WriteStdDevs(start, end);
  return RunFinalTacheometry();
}

// Builds two things in one pass: a record for each distinct station with its measurement and
// target pairs, and the flat list of legs. Legs follow the order of the setups and, within one, of
// its measurements, and ChainCourse depends on that order.
HRESULT CTraverseMethod::GatherStations(IPointSetupContainer* setups,
                                        std::vector<TraverseLeg>* legs) {
  stations_.clear();
  const int32_t count = CountOf(setups);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPointSetup> setup;
    if (FAILED(setups->Item(i, setup.ReleaseAndGetAddressOf())) || !setup) continue;
    com::ComPtr<ISurveyCoordinate> station;
    int32_t role = -1;
    setup->SetupCoordinate(station.ReleaseAndGetAddressOf(), &role);
    if (!station) {
      if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &station)) || !station) return E_FAIL;
      // The new coordinate is put into the setup itself, so that later steps get the same object
      // from it. AttachResults, which fails on a setup without a station, relies on this.
      setup->SetSetupCoordinate(station.Get(), -1);
    }
    // A later setup on the same station point adds its measurements to the first one's record.
    com::ComPtr<IUnknown> identity = IdentityOf(station.Get());
    auto [at, inserted] = stations_.try_emplace(identity.Get());
    StationRecord& record = at->second;
    if (inserted) {
      // The map key is a bare pointer; holding the reference in the record keeps the object alive,
      // so its address cannot pass to another object while the entry exists. Moving the reference
      // does not change the key already taken.
      record.identity = std::move(identity);
      record.setup = setup;
      record.role = role;
    }

    com::ComPtr<IMeasurementContainer> measurements;
    setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
    if (!measurements) continue;
    int32_t entries = 0;
    measurements->Count(&entries);
    for (int32_t j = 0; j < entries; ++j) {
      com::ComPtr<IUnknown> measurement;
      int32_t measurementRole = 0;
      measurements->Measurement(j, measurement.ReleaseAndGetAddressOf(), &measurementRole);
      if (measurementRole != kRoleTraverseLeg && measurementRole != kRoleKnownPoint) continue;
      com::ComPtr<IPolarMeasurement> polar;
      if (measurement) polar = measurement.As<IPolarMeasurement>();
      com::ComPtr<ISurveyCoordinate> target;
      int32_t targetRole = -1;
      measurements->TargetCoordinate(j, target.ReleaseAndGetAddressOf(), &targetRole);
      if (!polar || !target) continue;
      // Only legs can extend the course, while sights to known points are kept in the record
      // alone. The leg takes the role of its own setup, which may differ from the role the first
      // setup gave the record.
      if (measurementRole == kRoleTraverseLeg) legs->push_back({station, target, role, targetRole});
      record.pairs.push_back({polar, target});
    }
  }
  return S_OK;
}

// Chains the legs in a single pass, beginning with the first one, which therefore has to start the
// traverse. The legs A-B, B-A, B-C, C-B, C-D give the course A-B, B-C, C-D. A leg listed before
// the one it continues is not picked up later.
HRESULT CTraverseMethod::ChainCourse(const std::vector<TraverseLeg>& legs) {
  course_.clear();
  if (legs.empty()) return E_FAIL;
  course_.push_back(legs.front());
  for (size_t i = 1; i < legs.size(); ++i) {
    const TraverseLeg& leg = legs[i];
    if (!leg.from || !leg.to) return ReportError(kNoContinuousCourse);
    const TraverseLeg& previous = course_.back();
    // The measurement back along the previous leg, and legs elsewhere, are left out.
    if (com::IsSameObject(leg.to.Get(), previous.from.Get())) continue;
    if (com::IsSameObject(leg.from.Get(), previous.to.Get())) course_.push_back(leg);
  }
  return S_OK;
}

// Turns cofactors into variances as M0 squared times Q: M0 = 0.01 and Qxx = 4 give 0.0004. Without
// M0 no cofactor has a scale, so all variances keep their defaults; a single missing cofactor
// affects only its own.
CTraverseMethod::Variances CTraverseMethod::ReadVariances(ISurveyCoordinate* point) {
  Variances variances;
  com::Variant value;
  double m0 = 0.0, q = 0.0;
  point->M0(&value);
  if (!ReadNumber(value, &m0)) return variances;
  point->Qxx(&value);
  if (ReadNumber(value, &q)) variances.easting = m0 * m0 * q;
  point->Qyy(&value);
  if (ReadNumber(value, &q)) variances.northing = m0 * m0 * q;
  point->Qzz(&value);
  if (ReadNumber(value, &q)) variances.height = m0 * m0 * q;
  return variances;
}

// Both values are required and are stored back as plain doubles, so later steps need not deal with
// other variant types. The caller chooses the message, which lets start and end point report
// differently.
HRESULT CTraverseMethod::ReadPosition(ISurveyCoordinate* point, win::UINT messageId,
                                      com::Variant* easting, com::Variant* northing) {
  double number = 0.0;
  point->Easting(easting);
  if (!ReadNumber(*easting, &number)) return ReportError(messageId);
  *easting = number;
  point->Northing(northing);
  if (!ReadNumber(*northing, &number)) return ReportError(messageId);
  *northing = number;
  return S_OK;
}

HRESULT CTraverseMethod::ReadStartPoint(Variances* start) {
  const TraverseLeg& first = course_.front();
  // The role comes from the setup of the first leg; a course that does not begin at a station
  // marked as start is refused before any value is read.
  if (first.fromRole != kRoleTraverseStart) return E_FAIL;
  ISurveyCoordinate* point = first.from.Get();
  if (!point) return E_UNEXPECTED;
  if (HRESULT hr = ReadPosition(point, kNoStartCoordinates, &startEasting_, &startNorthing_);
      FAILED(hr))
    return hr;
  // The height is optional: an absent one is no error here, and WriteStdDevs later uses this
  // variant to decide whether height variances are written.
  point->Height(&startHeight_);
  *start = ReadVariances(point);
  return S_OK;
}

HRESULT CTraverseMethod::ReadEndPoint(Variances* end) {
  // Cleared first because an open traverse or a free end returns early below, and end values of an
  // earlier computation would otherwise still count.
  endEasting_.Clear();
  endNorthing_.Clear();
  endHeight_.Clear();
  *end = Variances();
  const TraverseLeg& last = course_.back();
  ISurveyCoordinate* point = last.to.Get();
  if (!point) return E_FAIL;

  // The length getters answer in base units of the end point's position unit.
  unitFactor_ = 1.0;
  com::ComPtr<ISurveyCoordinateUnitDef> units;
  com::ComPtr<IScalarReference> unit;
  double factor = 0.0;
  // If any link of this chain fails the factor stays 1.0 and lengths come out unscaled. With a
  // factor of 0.3048 a length of 100 is answered as 30.48. It is read ahead of the free end test,
  // since open traverses have lengths too.
  if (SUCCEEDED(point->QueryInterface(ISurveyCoordinateUnitDef::kIid,
                                      units.ReleaseAndGetVoidAddress())) &&
      SUCCEEDED(units->PositionUnit(unit.ReleaseAndGetAddressOf())) && unit &&
      SUCCEEDED(unit->Factor(&factor)))
    unitFactor_ = factor;

  // An end point of role 2 is free: none of its values take part.
  if (type_ == kTraverseOpen || last.toRole == kRoleTraverseFreeEnd) return S_OK;
  if (HRESULT hr = ReadPosition(point, kNoEndCoordinates, &endEasting_, &endNorthing_); FAILED(hr))
    return hr;
  point->Height(&endHeight_);
  *end = ReadVariances(point);
  return S_OK;
}

// Makes sure stations can take residuals. An attached object that already offers them is kept,
// together with its values; any other result object is replaced, and a station that cannot hold
// results is passed over.
HRESULT CTraverseMethod::AttachResults(IPointSetupContainer* setups) {
  const int32_t count = CountOf(setups);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPointSetup> setup;
    if (FAILED(setups->Item(i, setup.ReleaseAndGetAddressOf())) || !setup) continue;
    com::ComPtr<ISurveyCoordinate> station;
    setup->SetupCoordinate(station.ReleaseAndGetAddressOf(), nullptr);
    if (!station) return E_FAIL;
    const auto results = station.As<ISurveyResults>();
    if (!results) continue;
    com::ComPtr<IUnknown> held;
    results->Results(held.ReleaseAndGetAddressOf());
    if (held && held.As<IResidualSurveyCoordinate>()) continue;
    com::ComPtr<IUnknown> made;
    if (FAILED(com::CreateObject(CLSID_SurveyCoordinateResults, &made)) || !made) return E_FAIL;
    results->SetResults(made.Get());
  }
  return S_OK;
}

void CTraverseMethod::WriteStdDevs(const Variances& start, const Variances& end) {
  const double n = static_cast<double>(course_.size());
  const double easting = misclosureEasting_ * misclosureEasting_ / n + start.easting + end.easting;
  const double northing =
      misclosureNorthing_ * misclosureNorthing_ / n + start.northing + end.northing;
  const double height = misclosureHeight_ * misclosureHeight_ / n + start.height + end.height;
  const bool withHeight = startHeight_.vt == VT_R8;
  for (size_t i = 0; i < WrittenLegCount(); ++i) {
    ISurveyCoordinate* point = course_[i].to.Get();
    // With M0 at 1 the cofactors are the variances themselves, and whatever M0 the point had
    // before no longer scales them.
    point->SetM0(1.0);
    point->SetQxx(easting);
    point->SetQyy(northing);
    if (withHeight) point->SetQzz(height);
  }
}

HRESULT CTraverseMethod::RunFinalTacheometry() {
  if (!tacheometries_) return E_FAIL;
  tacheometries_->RemoveAll();
  com::ComPtr<IPointSetupContainer> setups;
  if (FAILED(GetPointSetupContainer(setups.ReleaseAndGetAddressOf())) || !setups) return E_FAIL;
  const int32_t count = CountOf(setups.Get());
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ITacheometryMethod> tacheometry;
    // A tacheometry works on setup 0 of its container only, so each setup is wrapped in a
    // container of its own.
    com::ComPtr<IPointSetupContainer> single;
    if (FAILED(com::CreateObject(CLSID_TacheometryMethod, &tacheometry)) ||
        FAILED(com::CreateObject(CLSID_PointSetupContainer, &single)) || !tacheometry || !single)
      return E_UNEXPECTED;
    com::ComPtr<IPointSetup> setup;
    if (FAILED(setups->Item(i, setup.ReleaseAndGetAddressOf())) || !setup) continue;
    if (FAILED(single->Insert(-1, setup.Get()))) return E_FAIL;
    tacheometry->SetPointSetupContainer(single.Get());
    com::ComPtr<IMeasurementContainer> measurements;
    setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
    // Setups without a container or with an empty one have nothing to orient; they are passed over
    // and do not appear in the collection.
    if (!measurements) continue;
    int32_t entries = 0;
    measurements->Count(&entries);
    if (entries == 0) continue;

    if (corrections_) tacheometry->SetCorrectionContainer(corrections_.Get());
    const auto instrumentStdDevs = tacheometry.As<IStdDevInstrumentSetup>();
    const auto measurementStdDevs = tacheometry.As<IStdDevPolarMeasurement>();
    if (!instrumentStdDevs || !measurementStdDevs) return E_FAIL;
    // The accuracies set on the traverse are handed down, so that the new points are computed with
    // the same assumptions as the course.
    instrumentStdDevs->CopyFrom(static_cast<CStdDevInstrumentSetup*>(this));
    measurementStdDevs->CopyFrom(static_cast<CStdDevPolarMeasurement*>(this));
    tacheometry->SetMode(computeNewPoints_ ? kTacheometryOrientationAndNewPoints
                                           : kTacheometryOrientation);
    // Added only after a successful computation, so the collection holds no tacheometry without
    // results; the first failure ends the whole traverse computation with its code.
    if (HRESULT hr = tacheometry->Compute(); FAILED(hr)) return hr;
    if (HRESULT hr = tacheometries_->Add(tacheometry.Get()); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace survey
