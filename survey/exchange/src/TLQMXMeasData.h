// CTLQMXMeasData: a total-station measurement of a TL measurement set
// ("ovraSurveyDX.TLQMXMeasData.1"), around a polar measurement data object: its remarks, the
// corrections the instrument applied and the target offsets, all in the record.
#pragma once

#include "ExchangeClassScript.h"
#include "MarkerInterface.h"
#include "QMXDataObject.h"
#include "survey/types/DataObjects.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

class CTLQMXMeasData
    : public CWithMarkerInterface<
          ITLQMXMeasData, CQMXDataObject<IPolarMeasurement, 0, ICorrectionValues, IQMXMeasOffset,
                                         CSupportErrorInfoFor<ITLQMXMeasData>>>,
      public ExchangeClass<"TLQMXMeasData", CLSID_TLQMXMeasData> {
 public:
  static constexpr int32_t kInclinationCrossField = 1;
  static constexpr int32_t kInclinationLengthField = 2;
  static constexpr int32_t kReflectorConstantField = 3;
  static constexpr int32_t kCompensatorOnField = 4;
  static constexpr int32_t kAngleCorrectionOnField = 5;
  static constexpr int32_t kOffsetUpField = 6;
  static constexpr int32_t kOffsetRightField = 7;
  static constexpr int32_t kOffsetAlongField = 8;

  // ICorrectionValues; field failures give E_UNEXPECTED.
  HRESULT SetInclinationCross(const com::Variant& v) override;
  HRESULT InclinationCross(com::Variant* v) override;
  HRESULT SetInclinationLength(const com::Variant& v) override;
  HRESULT InclinationLength(com::Variant* v) override;
  HRESULT SetReflectorConstant(const com::Variant& v) override;
  HRESULT ReflectorConstant(com::Variant* v) override;
  // Stored as two-byte integers; a field holding anything else reads 0.
  HRESULT SetCompensatorOn(int16_t on) override;
  HRESULT CompensatorOn(int16_t* on) override;
  HRESULT SetAngleCorrectionOn(int16_t on) override;
  HRESULT AngleCorrectionOn(int16_t* on) override;
  // E_INVALIDARG for a null source; E_UNEXPECTED at the first failing step.
  HRESULT CopyFrom(ICorrectionValues* other) override;

  // IQMXMeasOffset; field failures give E_UNEXPECTED.
  HRESULT SetOffsetUp(const com::Variant& v) override;
  HRESULT OffsetUp(com::Variant* v) override;
  HRESULT SetOffsetRight(const com::Variant& v) override;
  HRESULT OffsetRight(com::Variant* v) override;
  HRESULT SetOffsetAlong(const com::Variant& v) override;
  HRESULT OffsetAlong(com::Variant* v) override;
  // E_INVALIDARG for a null source; E_UNEXPECTED at the first failing step.
  HRESULT CopyFrom(IQMXMeasOffset* other) override;

 private:
  const CLSID& InnerClass() const override { return CLSID_PolarMeasData; }
  HRESULT GetSwitch(int32_t field, int16_t* on);
};

}  // namespace survey
