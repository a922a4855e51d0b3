/*
 * Gives one line to a correction object and adds its outputs to running sums, so repeated calls
 * accumulate several corrections.
 */
#include "LineCorrections.h"

#include "survey/types/ObservationCorrection.h"

namespace survey {

void LineCorrections::Add(IObservationCorrection* correction, ISurveyCoordinate* from,
                          ISurveyCoordinate* to, const com::Variant& date) {
  correction->SetFromCoordinate(from);
  correction->SetToCoordinate(to);
  correction->SetDate(date);
  using Output = HRESULT (IObservationCorrection::*)(double*);
  auto add = [correction](Output output, double& sum) {
    double value = 0.0;
    // A getter that fails, with E_NOTIMPL for instance, leaves the sum untouched whatever it wrote
    // to value.
    if (SUCCEEDED((correction->*output)(&value))) sum += value;
  };
  add(&IObservationCorrection::HorizontalDistanceCorrection, horizontalDistance);
  add(&IObservationCorrection::SlopeDistanceCorrection, slopeDistance);
  add(&IObservationCorrection::HzAngleCorrection, hzAngle);
  add(&IObservationCorrection::VAngleCorrection, vAngle);
}

}  // namespace survey
