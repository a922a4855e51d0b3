// The mean coordinate.
//
// Notation: a value v of an axis (x Easting, y Northing, z Height) with its variance V (M0² times
// its cofactor; 1e-30 for a cofactor of 0 or less). A weighted axis has mean Σ(v/V) / Σ(1/V) and
// variance 1 / Σ(1/V); a plain one the mean of its values and their sample variance, formed from
// the deviations from the mean so that grid coordinates far from the origin keep their spread.
#include "survey/common/MeanCoordinate.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "VariantValues.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/LocalSurveyProjection.h"
#include "survey/common/PointProjection.h"
#include "survey/types/EnumSurveyCoordinate.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Keeps 1/variance finite. The weight becomes 1e30, so such a value practically decides the mean
// against samples of ordinary variance.
constexpr double kNonPositiveCofactor = 1e-30;

// Positions in CofactorArray, the order ProjectPointValues takes them in.
enum Cofactor { kXX, kYY, kZZ, kXY, kXZ, kYZ };
// The covariance of each pair of axes.
struct Pair {
  // `a` and `b` index Sample::value and, because kXX, kYY and kZZ are 0 to 2, the variances in
  // Sample::q as well; `covariance` indexes Sample::q only.
  int a, b, covariance;
};
constexpr Pair kPairs[] = {{0, 1, kXY}, {0, 2, kXZ}, {1, 2, kYZ}};

// One coordinate's values, NaN where its VARIANT holds no double.
struct Sample {
  com::ComPtr<ISpatialReference> reference;
  std::array<double, 3> value{kNaN, kNaN, kNaN};
  double m0 = kNaN;
  // Holds cofactors as read, variances once ToVariances has run, and cofactors again in the result
  // of MeanOf.
  CofactorArray q{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
};

double DoubleOrNaN(const com::Variant& value) {
  return value.vt == VT_R8 ? value.dblVal : kNaN;
}

Sample ReadSample(ISurveyCoordinate* coordinate) {
  using C = ISurveyCoordinate;
  // The getter's HRESULT is not looked at: whatever leaves the VARIANT without a double ends as
  // NaN, which later steps treat as a missing value.
  auto read = [coordinate](HRESULT (C::*get)(com::Variant*)) {
    com::Variant value;
    (coordinate->*get)(&value);
    return DoubleOrNaN(value);
  };
  Sample sample;
  coordinate->SpatialReference(sample.reference.ReleaseAndGetAddressOf());
  sample.value = {read(&C::Easting), read(&C::Northing), read(&C::Height)};
  sample.m0 = read(&C::M0);
  sample.q = {read(&C::Qxx), read(&C::Qyy), read(&C::Qzz),
              read(&C::Qxy), read(&C::Qxz), read(&C::Qyz)};
  return sample;
}

// The coordinates of a pass that have a spatial reference.
std::vector<Sample> ReadSamples(IEnumSurveyCoordinate* coordinates) {
  std::vector<Sample> samples;
  // The enumerator may have been advanced by an earlier pass, so it is rewound before reading.
  coordinates->Reset();
  com::ComPtr<ISurveyCoordinate> coordinate;
  while (coordinates->Next(coordinate.ReleaseAndGetAddressOf()) == S_OK && coordinate) {
    Sample sample = ReadSample(coordinate.Get());
    // Without a reference the values could be neither compared with the target's system nor
    // projected.
    if (sample.reference) samples.push_back(std::move(sample));
  }
  return samples;
}

// Centres `local` on the longitude and latitude of the first sample it can place, in its own
// geographic system.
void CentreLocalProjection(ISpatialReference* local, const std::vector<Sample>& samples,
                           IPoint* point) {
  com::ComPtr<IProjectedCoordinateSystem> projected;
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  if (FAILED(com::QueryTo(local, &projected)) ||
      FAILED(projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf())) ||
      !geographic)
    return;
  // The centre is set in longitude and latitude, so the sample is projected into the geographic
  // system beneath the local projection and not into the projection itself.
  const auto angular = geographic.As<ISpatialReference>();
  for (const Sample& s : samples) {
    // Copies, because ProjectPointValues writes its results back; the sample itself must keep its
    // original values for ProjectSamples.
    double longitude = s.value[0], latitude = s.value[1];
    if (std::isnan(longitude) || std::isnan(latitude)) continue;
    if (ProjectPointValues(s.reference.Get(), angular.Get(), &longitude, &latitude, nullptr,
                           nullptr, point) != S_OK)
      continue;
    SetLocalProjectionCentre(projected.Get(), longitude, latitude);
    return;
  }
}

// Brings every sample into `into`; those that cannot be placed there are left out.
void ProjectSamples(std::vector<Sample>* samples, ISpatialReference* into, IPoint* point) {
  std::vector<Sample> placed;
  // Values and cofactors are converted in the same call so that they keep describing the same
  // axes. Only S_OK counts as placed, and the survivors replace the old list, which may therefore
  // shrink, even to nothing.
  for (Sample& s : *samples)
    if (ProjectPointValues(s.reference.Get(), into, &s.value[0], &s.value[1], &s.value[2], &s.q,
                           point) == S_OK)
      placed.push_back(std::move(s));
  *samples = std::move(placed);
}

// Cofactors scaled by the sample's M0² into variances.
void ToVariances(Sample* s) {
  // A missing, zero or negative M0 counts as 1. With an M0 of 2, a cofactor of 0.25 becomes a
  // variance of 4 * 0.25 = 1.
  const double m0 = std::isnan(s->m0) || s->m0 <= 0.0 ? 1.0 : s->m0;
  for (double& q : s->q)
    if (!std::isnan(q)) q = q > 0.0 ? m0 * m0 * q : kNonPositiveCofactor;
}

struct AxisResult {
  double mean = kNaN, variance = kNaN;
};

// Values 10 and 13 with variances 1 and 2 give weights of 1 + 0.5 = 1.5 and a sum of 10 + 6.5 =
// 16.5, so the mean is 11 and its variance 1 / 1.5, about 0.67.
AxisResult WeightedAxis(const std::vector<Sample>& samples, int axis) {
  double weights = 0.0, sum = 0.0;
  for (const Sample& s : samples) {
    const double v = s.value[axis], variance = s.q[axis];
    // A value without a variance has no weight and is left out, even though it would count in a
    // plain mean.
    if (std::isnan(v) || std::isnan(variance)) continue;
    weights += 1.0 / variance;
    sum += v / variance;
  }
  if (weights == 0.0) return {};
  return {sum / weights, 1.0 / weights};
}

// Values 10, 12 and 14 have the mean 12 and squared deviations adding up to 8, so the variance is
// 8 / 2 = 4.
AxisResult PlainAxis(const std::vector<Sample>& samples, int axis) {
  double n = 0.0, sum = 0.0;
  for (const Sample& s : samples)
    if (!std::isnan(s.value[axis])) {
      n += 1.0;
      sum += s.value[axis];
    }
  if (n == 0.0) return {};
  const double mean = sum / n;
  double squares = 0.0;
  // A second pass is needed because the deviations refer to the finished mean.
  for (const Sample& s : samples)
    if (!std::isnan(s.value[axis])) squares += (s.value[axis] - mean) * (s.value[axis] - mean);
  return {mean, squares / (n - 1.0)};  // one value: 0/0, no variance
}

// Propagates each sample's covariance through the two weighted means: Σ(Vab/(Va·Vb)) /
// (Σ(1/Va)·Σ(1/Vb)). Two samples with variances of 2 and a covariance of 1 give 0.5 / (1 * 1) =
// 0.5. At least one sample must be complete, which MeanOf ensures through Weighted; otherwise this
// is 0/0.
double WeightedCovariance(const std::vector<Sample>& samples, const Pair& p) {
  double sumA = 0.0, sumB = 0.0, sumAB = 0.0;
  for (const Sample& s : samples) {
    if (std::isnan(s.value[p.a]) || std::isnan(s.value[p.b])) continue;
    const double va = s.q[p.a], vb = s.q[p.b], vab = s.q[p.covariance];
    if (std::isnan(va) || std::isnan(vb) || std::isnan(vab)) continue;
    sumA += 1.0 / va;
    sumB += 1.0 / vb;
    sumAB += vab / (va * vb);
  }
  return sumAB / (sumA * sumB);
}

// Uses only samples that have both values, so these means can differ from those of PlainAxis when
// some samples lack one axis.
double PlainCovariance(const std::vector<Sample>& samples, const Pair& p) {
  double n = 0.0, sumA = 0.0, sumB = 0.0;
  for (const Sample& s : samples)
    if (!std::isnan(s.value[p.a]) && !std::isnan(s.value[p.b])) {
      n += 1.0;
      sumA += s.value[p.a];
      sumB += s.value[p.b];
    }
  if (n == 0.0) return kNaN;
  const double meanA = sumA / n, meanB = sumB / n;
  double products = 0.0;
  for (const Sample& s : samples)
    if (!std::isnan(s.value[p.a]) && !std::isnan(s.value[p.b]))
      products += (s.value[p.a] - meanA) * (s.value[p.b] - meanB);
  // A single complete pair gives 0/0, which is NaN and is written as an empty value.
  return products / (n - 1.0);
}

// Whether any sample has the value and the variance of `axis` (or of every axis of a pair).
bool Weighted(const std::vector<Sample>& samples, std::initializer_list<int> values,
              std::initializer_list<int> cofactors) {
  // The values and cofactors must all come from the same sample; a value in one and its variance
  // in another do not count.
  for (const Sample& s : samples) {
    bool all = true;
    for (int v : values) all = all && !std::isnan(s.value[v]);
    for (int c : cofactors) all = all && !std::isnan(s.q[c]);
    if (all) return true;
  }
  return false;
}

// The mean of two or more samples: values, M0 and cofactors.
Sample MeanOf(std::vector<Sample> samples) {
  std::array<bool, 3> weightedAxis{};
  // One sample with a variance is enough to make the axis weighted, and the samples without one
  // then drop out of it. Each axis and each pair is decided separately, so a result can mix
  // weighted and plain parts.
  for (int axis = 0; axis < 3; ++axis) weightedAxis[axis] = Weighted(samples, {axis}, {axis});
  std::array<bool, 3> weightedPair{};
  for (int i = 0; i < 3; ++i) {
    const Pair& p = kPairs[i];
    weightedPair[i] = Weighted(samples, {p.a, p.b}, {p.a, p.b, p.covariance});
  }
  double m0Min = kNaN;
  for (Sample& s : samples) {
    // Comparisons with NaN are false, so missing M0 values are skipped along with zero and
    // negative ones. The smallest M0 left becomes that of the result.
    if (s.m0 > 0.0 && (std::isnan(m0Min) || s.m0 < m0Min)) m0Min = s.m0;
    // Has to precede the axis and covariance sums, which expect variances. It leaves NaN in place,
    // so the choices made above stay valid.
    ToVariances(&s);
  }

  Sample mean;
  for (int axis = 0; axis < 3; ++axis) {
    const AxisResult r =
        weightedAxis[axis] ? WeightedAxis(samples, axis) : PlainAxis(samples, axis);
    mean.value[axis] = r.mean;
    mean.q[axis] = r.variance;
  }
  for (int i = 0; i < 3; ++i)
    mean.q[kPairs[i].covariance] = weightedPair[i] ? WeightedCovariance(samples, kPairs[i])
                                                   : PlainCovariance(samples, kPairs[i]);

  // Without a usable M0 the result takes 1, provided there is a variance or covariance to scale;
  // otherwise M0 stays NaN. A variance of 4 with an M0 of 2 gives the cofactor 4 / 4 = 1.
  mean.m0 = m0Min;
  if (std::isnan(mean.m0))
    for (double q : mean.q)
      if (!std::isnan(q)) mean.m0 = 1.0;
  // The cofactors of the result are its variances over its own M0².
  if (!std::isnan(mean.m0))
    for (double& q : mean.q) q /= mean.m0 * mean.m0;
  return mean;
}

com::Variant NumberOrEmpty(double number) {
  return std::isnan(number) ? com::Variant() : com::Variant(number);
}

// Every field is written, so a value the result lacks clears what the target held before.
void WriteTarget(ISurveyCoordinate* target, const Sample& result) {
  target->SetEasting(NumberOrEmpty(result.value[0]));
  target->SetNorthing(NumberOrEmpty(result.value[1]));
  target->SetHeight(NumberOrEmpty(result.value[2]));
  target->SetM0(NumberOrEmpty(result.m0));
  target->SetQxx(NumberOrEmpty(result.q[kXX]));
  target->SetQyy(NumberOrEmpty(result.q[kYY]));
  target->SetQzz(NumberOrEmpty(result.q[kZZ]));
  target->SetQxy(NumberOrEmpty(result.q[kXY]));
  target->SetQxz(NumberOrEmpty(result.q[kXZ]));
  target->SetQyz(NumberOrEmpty(result.q[kYZ]));
}

}  // namespace

HRESULT ComputeMeanCoordinate(IEnumSurveyCoordinate* coordinates,
                              ISpatialReference* localProjection, ISurveyCoordinate* target) {
  if (!coordinates || !target) return E_POINTER;
  com::ComPtr<ISpatialReference> targetReference;
  if (HRESULT hr = target->SpatialReference(targetReference.ReleaseAndGetAddressOf()); FAILED(hr))
    return hr;

  std::vector<Sample> samples = ReadSamples(coordinates);
  // A local plane is used for two or more samples, or for a single one whose system differs from
  // the target's. A lone sample already in the target's system passes through without projection.
  bool projectionNeeded = localProjection && samples.size() >= 2;
  for (const Sample& s : samples)
    projectionNeeded =
        projectionNeeded || !SameSpatialReference(s.reference.Get(), targetReference.Get());
  com::ComPtr<IPoint> point;
  const bool local = projectionNeeded && localProjection;
  if (projectionNeeded) {
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
    // The shared point must be Z-aware to carry heights. A point without that interface is used
    // all the same here, unlike in CountProjectableCoordinates.
    if (const auto aware = point.As<IZAware>()) aware->SetZAware(VARIANT_TRUE);
    // The centre has to be set before any sample is projected, since moving it afterwards would
    // change what the plane coordinates mean.
    if (local) CentreLocalProjection(localProjection, samples, point.Get());
    ProjectSamples(&samples, local ? localProjection : targetReference.Get(), point.Get());
  }

  Sample result;
  // Counted again after projection, which may have dropped samples: two read and one placed end
  // here as a copy. With none left the result stays all NaN and the target is emptied.
  if (samples.size() == 1) {
    result = samples.front();  // copied, its M0 as read
  } else if (samples.size() >= 2) {
    result = MeanOf(samples);
  }
  // Values formed in the local plane go back into the target's system; the cofactors stay.
  if (local && !std::isnan(result.value[0]))
    ProjectPointValues(localProjection, targetReference.Get(), &result.value[0], &result.value[1],
                       &result.value[2], nullptr, point.Get());
  WriteTarget(target, result);
  return S_OK;
}

// Stricter than the mean itself: any failing call ends the count with its error, and `count` is
// written only after the whole enumeration has gone through.
HRESULT CountProjectableCoordinates(IEnumSurveyCoordinate* coordinates, ISurveyCoordinate* target,
                                    int32_t* count) {
  if (!count) return E_POINTER;
  if (!coordinates || !target) return E_INVALIDARG;
  coordinates->Reset();
  com::ComPtr<ISpatialReference> targetReference;
  if (HRESULT hr = target->SpatialReference(targetReference.ReleaseAndGetAddressOf()); FAILED(hr))
    return hr;
  com::ComPtr<IPoint> point;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
  const auto aware = point.As<IZAware>();
  if (!aware) return E_FAIL;
  if (HRESULT hr = aware->SetZAware(VARIANT_TRUE); FAILED(hr)) return hr;

  int32_t projectable = 0;
  com::ComPtr<ISurveyCoordinate> coordinate;
  while (coordinates->Next(coordinate.ReleaseAndGetAddressOf()) == S_OK && coordinate) {
    com::ComPtr<ISpatialReference> reference;
    if (HRESULT hr = coordinate->SpatialReference(reference.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    // The one point is reused for all coordinates, so each round must give it the coordinate's own
    // system again before Project converts it to the target's.
    if (HRESULT hr = point->SetSpatialReference(reference.Get()); FAILED(hr)) return hr;
    com::Variant easting, northing, height;
    if (HRESULT hr = coordinate->Easting(&easting); FAILED(hr)) return hr;
    // A coordinate without easting or northing is not counted, but it is no error either.
    if (easting.IsNull()) continue;
    if (HRESULT hr = coordinate->Northing(&northing); FAILED(hr)) return hr;
    if (northing.IsNull()) continue;
    if (HRESULT hr = coordinate->Height(&height); FAILED(hr)) return hr;
    double x = 0.0, y = 0.0, z = 0.0;
    if (HRESULT hr = ToNumber(easting, &x); FAILED(hr)) return hr;
    if (HRESULT hr = ToNumber(northing, &y); FAILED(hr)) return hr;
    // A missing height does not rule the coordinate out; it is projected with z = 0.
    if (!height.IsNull())
      if (HRESULT hr = ToNumber(height, &z); FAILED(hr)) return hr;
    if (HRESULT hr = point->SetX(x); FAILED(hr)) return hr;
    if (HRESULT hr = point->SetY(y); FAILED(hr)) return hr;
    if (HRESULT hr = point->SetZ(z); FAILED(hr)) return hr;
    if (HRESULT hr = point->Project(targetReference.Get()); FAILED(hr)) return hr;
    VARIANT_BOOL empty = VARIANT_FALSE;
    point->IsEmpty(&empty);
    // Project can succeed and still leave no position, so an empty point fails the whole count
    // instead of being skipped.
    if (empty) return E_FAIL;
    ++projectable;
  }
  *count = projectable;
  return S_OK;
}

}  // namespace survey
