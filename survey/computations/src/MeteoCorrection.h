// CMeteoCorrection (type 10): the atmospheric first velocity correction of an electronic distance
// measurement, for the 3-D line between the setup and the target coordinate (their values taken
// as meters).
//
// Model: the group refractive index of the carrier, n_g = 1 + 10⁻⁷ (2876.04 + 3·16.288/λ² +
// 5·0.136/λ⁴) with λ in µm, is scaled to the air's temperature t (°C) and pressure p (hPa),
// less the partial water vapour pressure e (hPa, Magnus form, from the relative humidity or the
// wet-bulb temperature): n_L − 1 = ((n_g − 1) p / 1013.25 − 4.1·10⁻⁸ e) / (1 + t/273.16). The
// correction of a distance d measured with the instrument's reference index n_ref is
// (n_ref − n_L) d, in meters; lines of 0 or over 75 km are not corrected, nor corrections beyond
// ±10 m. Reference: J. M. Rüeger, Electronic Distance Measurement, ch. 5 (the Barrel and Sears
// group index, IUGG 1963; the Kohlrausch moisture term).
//
// Not registered: made with com::MakeObject. Every get of the slope correction recomputes.
#pragma once

#include "InternalCorrection.h"

namespace survey {

class CMeteoCorrection final : public CInternalCorrection {
 public:
  // Result codes of Calculate.
  enum Result {
    kSuccess = 0,
    kWetTemperatureOutOfRange = 2,
    kDryTemperatureOutOfRange = 3,
    kHumidityOutOfRange = 4,
    kPressureOutOfRange = 5,
    kDistanceOutOfRange = 7,
    kNotComputed = 8,
  };
  // Stored as Correction when the computed one is out of range.
  static constexpr double kOutOfRangeCorrection = -2.2250738585072014e-308;

  CMeteoCorrection();

  // The parameters: gets answer E_INVALIDARG for a null out; puts outside the range answer
  // E_INVALIDARG and change nothing.
  // Dry-bulb temperature, °C, −40 to 50.
  HRESULT DryTemperature(double* celsius) const;
  HRESULT SetDryTemperature(double celsius);
  // Relative humidity, %, 0 to 100; a put selects the humidity mode (the initial one).
  HRESULT RelativeHumidity(double* percent) const;
  HRESULT SetRelativeHumidity(double percent);
  // Wet-bulb temperature, °C, 0 to 50 (computed from −40); a put selects the wet-bulb mode.
  HRESULT WetTemperature(double* celsius) const;
  HRESULT SetWetTemperature(double celsius);
  // Air pressure, hPa, 533 to 1066.
  HRESULT Pressure(double* hectopascal) const;
  HRESULT SetPressure(double hectopascal);
  // Carrier wavelength, nm, 500 to 1500; a put derives the group refractive index.
  HRESULT CarrierWavelength(double* nanometers) const;
  HRESULT SetCarrierWavelength(double nanometers);
  HRESULT GroupRefractiveIndex(double* index) const;
  // The instrument's reference refractive index, set from its refractivity (ppm, 0 to 500) or
  // from its modulation frequency (Hz) and unit length (m).
  HRESULT ReferenceRefractiveIndex(double* index) const;
  HRESULT SetReferenceRefractivity(double ppm);
  HRESULT SetModulation(double frequency, double unitLength);
  // The last computed correction, m.
  HRESULT Correction(double* meters) const;

  // Computes Correction for the current line; E_INVALIDARG when Calculate does not succeed.
  HRESULT Compute();
  Result Calculate();

  // IObservationCorrection: the slope distance correction only.
  HRESULT SlopeDistanceCorrection(double* correction) override;
  HRESULT HorizontalDistanceCorrection(double* correction) override;

 private:
  Result CheckRanges() const;

  double dryTemperature_ = 20.0;
  double relativeHumidity_ = 60.0;
  double wetTemperature_ = 0.0;
  bool wetBulbMode_ = false;
  double pressure_ = 1013.25;
  double wavelength_ = 850.0;
  double groupIndex_;
  double referenceIndex_ = 1.000294;
  double correction_ = 0.0;
};

}  // namespace survey
