/*
 * Holds the state of a progress display in memory: the current message, position, range, step and
 * visibility. Each message and position set is also appended to a list, so the order in which they
 * came is kept beside the latest value.
 */
#include "surveycore/StepProgressor.h"

#include <algorithm>
#include "com/OutParam.h"

namespace surveycore {

HRESULT StepProgressor::Message(com::Bstr* message) {
  return com::Out(message, message_);
}

HRESULT StepProgressor::SetMessage(const com::Bstr& message) {
  message_ = message;
  messages_.push_back(message.str());
  return S_OK;
}

HRESULT StepProgressor::Position(int32_t* position) {
  return com::Out(position, position_);
}

// Takes the position as given, without holding it to the range.
HRESULT StepProgressor::SetPosition(int32_t position) {
  position_ = position;
  positions_.push_back(position);
  return S_OK;
}

HRESULT StepProgressor::MinRange(int32_t* minimum) {
  return com::Out(minimum, minimum_);
}

HRESULT StepProgressor::SetMinRange(int32_t minimum) {
  minimum_ = minimum;
  return S_OK;
}

HRESULT StepProgressor::MaxRange(int32_t* maximum) {
  return com::Out(maximum, maximum_);
}

HRESULT StepProgressor::SetMaxRange(int32_t maximum) {
  maximum_ = maximum;
  return S_OK;
}

HRESULT StepProgressor::StepValue(int32_t* step) {
  return com::Out(step, step_);
}

HRESULT StepProgressor::SetStepValue(int32_t step) {
  step_ = step;
  return S_OK;
}

// From 95 with a step of 10 and a maximum of 100, the position becomes 100. Going through
// SetPosition puts the stepped position in the list too.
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
