// StepProgressor: the progress bar of a long step. Headless, it keeps what it
// is told: the current values and every message and position in order.
#pragma once

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Object.h"

// Callers reach the setters by position, so the order of the operations is fixed.
struct IStepProgressor : IUnknown {
  COM_INTERFACE_ID("{CCDAD2C7-8EBC-11D1-8732-0000F8751720}");
  virtual HRESULT Message(com::Bstr* message) = 0;
  virtual HRESULT SetMessage(const com::Bstr& message) = 0;
  virtual HRESULT Show() = 0;
  virtual HRESULT Hide() = 0;
  virtual HRESULT MinRange(int32_t* minimum) = 0;
  virtual HRESULT SetMinRange(int32_t minimum) = 0;
  virtual HRESULT MaxRange(int32_t* maximum) = 0;
  virtual HRESULT SetMaxRange(int32_t maximum) = 0;
  virtual HRESULT StepValue(int32_t* step) = 0;
  virtual HRESULT SetStepValue(int32_t step) = 0;
  virtual HRESULT Position(int32_t* position) = 0;
  virtual HRESULT SetPosition(int32_t position) = 0;
  // Advances the position by the step value, no further than the maximum.
  virtual HRESULT Step() = 0;
};

namespace surveycore {

class StepProgressor : public com::ComObject<IStepProgressor> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{E9E3321A-21E8-45BE-8430-E49BC45779CB}");

  HRESULT Message(com::Bstr* message) override;
  HRESULT SetMessage(const com::Bstr& message) override;
  HRESULT Show() override;
  HRESULT Hide() override;
  HRESULT MinRange(int32_t* minimum) override;
  HRESULT SetMinRange(int32_t minimum) override;
  HRESULT MaxRange(int32_t* maximum) override;
  HRESULT SetMaxRange(int32_t maximum) override;
  HRESULT StepValue(int32_t* step) override;
  HRESULT SetStepValue(int32_t step) override;
  HRESULT Position(int32_t* position) override;
  HRESULT SetPosition(int32_t position) override;
  HRESULT Step() override;

  // Every message and every position set or stepped to, in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<int32_t>& Positions() const { return positions_; }
  bool Visible() const { return visible_; }

 private:
  com::Bstr message_;
  int32_t position_ = 0;
  int32_t minimum_ = 0;
  int32_t maximum_ = 100;
  int32_t step_ = 1;
  bool visible_ = false;
  std::vector<std::string> messages_;
  std::vector<int32_t> positions_;
};

}  // namespace surveycore
