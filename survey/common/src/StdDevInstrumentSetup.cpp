/*
 * Copies both instrument standard deviations from another setup object into this one, by handing
 * CopyValues a getter and setter pair for each.
 */
#include "survey/common/StdDevInstrumentSetup.h"

#include "survey/common/CopyValues.h"

namespace survey {

HRESULT CStdDevInstrumentSetup::CopyFrom(IStdDevInstrumentSetup* other) {
  if (!other) return E_POINTER;
  using I = IStdDevInstrumentSetup;
  return CopyValues<I>(other, this, std::pair{&I::StdDevInstrument1, &I::SetStdDevInstrument1},
                       std::pair{&I::StdDevInstrument2, &I::SetStdDevInstrument2});
}

}  // namespace survey
