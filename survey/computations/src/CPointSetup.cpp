/*
 * Stores the parts of a station as bare IUnknown pointers and converts them to typed interfaces on
 * the way out. The setters refuse null, so a part once set can be replaced but not taken away. The
 * two parts with a role share one hand-out helper; the measurement container has its own path,
 * because its absence is reported differently.
 */
#include "CPointSetup.h"

#include "HandOut.h"
#include "survey/types/MeasurementContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

template <class I>
HRESULT HandOutHeld(const com::ComPtr<IUnknown>& held, int32_t heldRole, I** out, int32_t* role) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // E_FAIL means the part was never set, as distinct from E_POINTER for a missing out parameter.
  if (!held) return E_FAIL;
  return HandOut(held.Get(), heldRole, out, role);
}

}  // namespace

HRESULT CPointSetup::SetInstrumentSetup(IUnknown* setup, int32_t role) {
  if (!setup) return E_INVALIDARG;
  setup_ = setup;
  setupRole_ = role;
  return S_OK;
}

HRESULT CPointSetup::InstrumentSetup(IInstrumentSetup** setup, int32_t* role) {
  return HandOutHeld(setup_, setupRole_, setup, role);
}

HRESULT CPointSetup::SetSetupCoordinate(IUnknown* coordinate, int32_t role) {
  if (!coordinate) return E_INVALIDARG;
  coordinate_ = coordinate;
  coordinateRole_ = role;
  return S_OK;
}

HRESULT CPointSetup::SetupCoordinate(ISurveyCoordinate** coordinate, int32_t* role) {
  return HandOutHeld(coordinate_, coordinateRole_, coordinate, role);
}

HRESULT CPointSetup::SetMeasurementContainer(IUnknown* container) {
  if (!container) return E_INVALIDARG;
  measurements_ = container;
  return S_OK;
}

// A setup without observations is no failure: the caller gets S_OK and no container.
HRESULT CPointSetup::MeasurementContainer(IMeasurementContainer** container) {
  if (!container) return E_POINTER;
  *container = nullptr;
  // The query's result is not passed on: an object without this interface also yields S_OK and a
  // null pointer. Callers must test the pointer, not just the HRESULT.
  if (measurements_)
    measurements_->QueryInterface(IMeasurementContainer::kIid, reinterpret_cast<void**>(container));
  return S_OK;
}

}  // namespace survey
