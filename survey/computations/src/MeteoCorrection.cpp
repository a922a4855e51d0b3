// t, t′ dry- and wet-bulb temperatures (°C), h relative humidity (%), p pressure (hPa), e partial
// water vapour pressure (hPa), λ carrier wavelength (µm in the formula, nm in the interface),
// d line length (m).
#include "MeteoCorrection.h"

#include <cmath>

#include "CorrectionSupport.h"

namespace survey {
namespace {

constexpr win::UINT kMeteoNameText = 8015;
constexpr win::UINT kMeteoDescriptionText = 8025;

constexpr double kAirExpansion = 0.0036608581051398447;  // 1/273.16 per °C
constexpr double kLongestLine = 75000.0;                 // m
constexpr double kLargestMeteoCorrection = 10.0;         // m
constexpr double kSpeedOfLight = 299792458.0;            // m/s

// Both ends count as inside. A NaN fails the comparisons and so is refused like any value out of
// range.
bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

// The group refractive index of a carrier of `nanometers`.
double GroupIndex(double nanometers) {
  const double um2 = (nanometers / 1000.0) * (nanometers / 1000.0);
  // The factors 3 and 5 turn the phase index terms into those of the group index. At 850 nm um2 is
  // 0.7225 and the result about 1.0002945.
  return 1.0 + 1e-7 * (2876.04 + 3.0 * 16.288 / um2 + 5.0 * 0.136 / (um2 * um2));
}

// Saturation water vapour pressure at `celsius`, hPa (Magnus).
double SaturationPressure(double celsius) {
  // Gives about 6.1 hPa at 0 °C and 23.4 hPa at 20 °C.
  return std::exp(17.27 * celsius / (celsius + 237.3) + 1.8091);
}

HRESULT Get(double value, double* out) {
  if (!out) return E_INVALIDARG;
  *out = value;
  return S_OK;
}

HRESULT Put(double value, double low, double high, double* slot) {
  if (!Within(value, low, high)) return E_INVALIDARG;
  *slot = value;
  return S_OK;
}

// Fills position as easting, northing, height and stops at the first value that cannot be read. A
// coordinate that was never set arrives here as null and fails too.
HRESULT ReadSightEnd(ISurveyCoordinate* coordinate, double (&position)[3]) {
  using C = ISurveyCoordinate;
  if (!coordinate) return E_FAIL;
  HRESULT hr = ReadReal(coordinate, &C::Northing, &position[1]);
  if (SUCCEEDED(hr)) hr = ReadReal(coordinate, &C::Easting, &position[0]);
  if (SUCCEEDED(hr)) hr = ReadReal(coordinate, &C::Height, &position[2]);
  return hr;
}

}  // namespace

// groupIndex_ is derived from the default wavelength_, which must stay declared before it: members
// are initialised in declaration order.
CMeteoCorrection::CMeteoCorrection()
    : CInternalCorrection(kMeteorologicalCorrection, kMeteoNameText, kMeteoDescriptionText),
      groupIndex_(GroupIndex(wavelength_)) {}

HRESULT CMeteoCorrection::DryTemperature(double* c) const {
  return Get(dryTemperature_, c);
}
HRESULT CMeteoCorrection::SetDryTemperature(double c) {
  return Put(c, -40, 50, &dryTemperature_);
}

HRESULT CMeteoCorrection::RelativeHumidity(double* h) const {
  return Get(relativeHumidity_, h);
}
HRESULT CMeteoCorrection::SetRelativeHumidity(double h) {
  HRESULT hr = Put(h, 0, 100, &relativeHumidity_);
  // The mode changes only after an accepted put, so a refused value keeps both the old humidity
  // and the old mode.
  if (SUCCEEDED(hr)) wetBulbMode_ = false;
  return hr;
}

HRESULT CMeteoCorrection::WetTemperature(double* c) const {
  return Get(wetTemperature_, c);
}
HRESULT CMeteoCorrection::SetWetTemperature(double c) {
  HRESULT hr = Put(c, 0, 50, &wetTemperature_);
  if (SUCCEEDED(hr)) wetBulbMode_ = true;
  return hr;
}

HRESULT CMeteoCorrection::Pressure(double* p) const {
  return Get(pressure_, p);
}
HRESULT CMeteoCorrection::SetPressure(double p) {
  return Put(p, 533, 1066, &pressure_);
}

HRESULT CMeteoCorrection::CarrierWavelength(double* nm) const {
  return Get(wavelength_, nm);
}
HRESULT CMeteoCorrection::SetCarrierWavelength(double nm) {
  HRESULT hr = Put(nm, 500, 1500, &wavelength_);
  // groupIndex_ is a cached function of wavelength_; Calculate reads only the index, so the two
  // must change together.
  if (SUCCEEDED(hr)) groupIndex_ = GroupIndex(wavelength_);
  return hr;
}

HRESULT CMeteoCorrection::GroupRefractiveIndex(double* index) const {
  return Get(groupIndex_, index);
}

HRESULT CMeteoCorrection::ReferenceRefractiveIndex(double* index) const {
  return Get(referenceIndex_, index);
}

HRESULT CMeteoCorrection::SetReferenceRefractivity(double ppm) {
  if (!Within(ppm, 0, 500)) return E_INVALIDARG;
  // For example, 294 ppm is stored as 1.000294.
  referenceIndex_ = 1.0 + ppm * 1e-6;
  return S_OK;
}

HRESULT CMeteoCorrection::SetModulation(double frequency, double unitLength) {
  // The negated comparisons refuse NaN as well as zero and negative values, which keeps the
  // division below defined.
  if (!(frequency > 0.0) || !(unitLength > 0.0)) return E_INVALIDARG;
  // This is the index at which unitLength is half the modulation wavelength: 14.985 MHz with 10 m
  // gives about 1.0003085.
  const double index = kSpeedOfLight / (2.0 * frequency * unitLength);
  if (!Within(index, 0, 500)) return E_INVALIDARG;
  referenceIndex_ = index;
  return S_OK;
}

HRESULT CMeteoCorrection::Correction(double* meters) const {
  return Get(correction_, meters);
}

// Only the moisture value of the active mode is checked, so the unused one cannot block a
// computation. With several values out of range, the first test that fails decides the code.
CMeteoCorrection::Result CMeteoCorrection::CheckRanges() const {
  if (!Within(dryTemperature_, -40, 50)) return kDryTemperatureOutOfRange;
  if (!Within(pressure_, 533, 1066)) return kPressureOutOfRange;
  if (!wetBulbMode_ && !Within(relativeHumidity_, 0, 100)) return kHumidityOutOfRange;
  if (wetBulbMode_ && !Within(wetTemperature_, -40, 50)) return kWetTemperatureOutOfRange;
  return kSuccess;
}

CMeteoCorrection::Result CMeteoCorrection::Calculate() {
  if (Result ranges = CheckRanges(); ranges != kSuccess) return ranges;
  const double t = dryTemperature_, p = pressure_;
  // Wet-bulb mode takes the saturation pressure at the wet bulb less a term that grows with the
  // dry-wet difference and the pressure. Humidity mode takes a share of the saturation pressure at
  // t: 60 % at 20 °C gives about 14.0 hPa.
  const double e = wetBulbMode_
                       ? SaturationPressure(wetTemperature_) - (t - wetTemperature_) * p / 1510.0
                       : relativeHumidity_ / 100.0 * SaturationPressure(t);

  double setup[3], target[3];
  if (FAILED(ReadSightEnd(From(), setup)) || FAILED(ReadSightEnd(To(), target)))
    return kNotComputed;
  const double d = std::sqrt((target[0] - setup[0]) * (target[0] - setup[0]) +
                             (target[1] - setup[1]) * (target[1] - setup[1]) +
                             (target[2] - setup[2]) * (target[2] - setup[2]));
  // Coincident ends give 0 and are refused; the negated test also catches a NaN distance.
  if (!(d > 0.0) || d > kLongestLine) return kDistanceOutOfRange;

  const double expansion = 1.0 + kAirExpansion * t;
  if (expansion == 0.0) return kNotComputed;
  double airRefractivity = (groupIndex_ - 1.0) * p / (1013.25 * expansion);
  // A wet bulb far below the dry one can make e negative; the moisture term is then left out
  // instead of raising the refractivity.
  if (e > 0.0) airRefractivity -= 4.1e-8 * e / expansion;

  // Air thinner than the reference gives a positive correction. With the default parameters, 1000
  // m gets about 1000 * (0.000294 - 0.00027387), or +0.020 m.
  const double correction = (referenceIndex_ - (1.0 + airRefractivity)) * d;
  if (correction < -kLargestMeteoCorrection || correction > kLargestMeteoCorrection) {
    // The marker replaces the last result here, whereas the earlier failure returns leave
    // correction_ as it was.
    correction_ = kOutOfRangeCorrection;
    return kNotComputed;
  }
  correction_ = correction;
  return kSuccess;
}

HRESULT CMeteoCorrection::Compute() {
  // Collapses the result codes into one HRESULT; a caller that needs the reason calls Calculate
  // itself.
  return Calculate() == kSuccess ? S_OK : E_INVALIDARG;
}

HRESULT CMeteoCorrection::SlopeDistanceCorrection(double* correction) {
  if (!correction) return E_POINTER;
  *correction = 0.0;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  *correction = correction_;
  return S_OK;
}

HRESULT CMeteoCorrection::HorizontalDistanceCorrection(double*) {
  // The failure makes LineCorrections::Add leave its horizontal sum alone, so this class
  // contributes to the slope distance.
  return E_NOTIMPL;
}

}  // namespace survey
