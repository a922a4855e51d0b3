#include "surveycore/StepProgressor.h"

#include <algorithm>

namespace surveycore {

HRESULT StepProgressor::Message(com::Bstr* message) {
  if (!message) return E_POINTER;
  *message = message_;
  return S_OK;
}

HRESULT StepProgressor::SetMessage(const com::Bstr& message) {
  message_ = message;
  messages_.push_back(message.str());
  return S_OK;
}

HRESULT StepProgressor::Position(int32_t* position) {
  if (!position) return E_POINTER;
  *position = position_;
  return S_OK;
}

HRESULT StepProgressor::SetPosition(int32_t position) {
  position_ = position;
  positions_.push_back(position);
  return S_OK;
}

HRESULT StepProgressor::MinRange(int32_t* minimum) {
  if (!minimum) return E_POINTER;
  *minimum = minimum_;
  return S_OK;
}

HRESULT StepProgressor::SetMinRange(int32_t minimum) {
  minimum_ = minimum;
  return S_OK;
}

HRESULT StepProgressor::MaxRange(int32_t* maximum) {
  if (!maximum) return E_POINTER;
  *maximum = maximum_;
  return S_OK;
}

HRESULT StepProgressor::SetMaxRange(int32_t maximum) {
  maximum_ = maximum;
  return S_OK;
}

HRESULT StepProgressor::StepValue(int32_t* step) {
  if (!step) return E_POINTER;
  *step = step_;
  return S_OK;
}

HRESULT StepProgressor::SetStepValue(int32_t step) {
  step_ = step;
  return S_OK;
}

HRESULT StepProgressor::Step() {
  // Computed in 64 bits: a large step must not wrap past the maximum.
  int64_t next = std::min<int64_t>(int64_t{position_} + step_, maximum_);
  return SetPosition(static_cast<int32_t>(next));
}

HRESULT StepProgressor::Show() {
  visible_ = true;
  return S_OK;
}

HRESULT StepProgressor::Hide() {
  visible_ = false;
  return S_OK;
}

}  // namespace surveycore
