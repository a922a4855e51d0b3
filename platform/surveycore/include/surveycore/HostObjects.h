// What hosts hand to the survey servers: an operation-code handler, the survey definition that
// gives a format's origin, and a collection of survey objects to export.
#pragma once

#include <vector>

#include "com/Object.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/OperationCodeHandler.h"
#include "surveycore/SurveyObjectInterfaces.h"

struct ISpatialReference;

// Survey objects a host hands over for export.
struct ISurveyObjectCollection : IUnknown {
  COM_INTERFACE_ID("{51F1C2C4-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  // The objects of a kind (surveycore::SurveyObjectKind) in the order added.
  virtual HRESULT ObjectsOfKind(int32_t kind, IEnumSurveyObject** objects) = 0;
  virtual HRESULT Add(ISurveyObject* object) = 0;
};

namespace surveycore {

// An operation-code handler, as a plug-in of a converter's category would be: it records each
// call and answers S_OK, or what a test scripted for "OperationCodeHandler.Interpret".
class OperationCodeHandler : public com::ComObject<IOperationCodeHandler> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{51F1C2C5-4C5E-4B0E-9E3C-2B7C1E4D8A11}");

  struct Call {
    com::ComPtr<IDataExchangeContainer> container;
    int32_t code;
    com::ComPtr<ITrackCancel> tracker;
  };

  HRESULT Interpret(IDataExchangeContainer* container, int32_t code,
                    ITrackCancel* tracker) override;
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
};

// SurveyDef: the survey definition a format object forwards to for its origin.
class SurveyDef : public com::ComObject<IFormatOrigin> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{F60860F9-5C43-11D4-BA2E-AC5866000000}");

  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;

 private:
  com::ComPtr<ISpatialReference> reference_;
};

class SurveyObjectCollection : public com::ComObject<ISurveyObjectCollection> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{51F1C2C6-4C5E-4B0E-9E3C-2B7C1E4D8A11}");

  HRESULT ObjectsOfKind(int32_t kind, IEnumSurveyObject** objects) override;
  HRESULT Add(ISurveyObject* object) override;

 private:
  std::vector<com::ComPtr<ISurveyObject>> objects_;
};

}  // namespace surveycore
