// The frame of Calcora's computation methods.
//
// CComputationMethodBase holds what every method shares: the correction and point setup
// containers as given, and a dirty flag that is set by either put and by a failed computation and
// cleared by a successful one (result getters answer E_FAIL while it is set). A method supplies
// its name's string id, its computation (DoCompute) and its validity test (CheckValidity).
// CComputationMethodImpl<I> implements the seven operations of IComputationMethod for a method's
// own interface I, which begins with them; CComputationSurveyHelper and CComputationDeviceInfo
// keep the survey helper and the device information flag of the methods that take them.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "survey/types/ComputationMethod.h"
#include "surveycore/Devices.h"
#include "win/Types.h"

namespace survey {

class CComputationMethodBase {
 public:
  // Reports a failure concerning one point: the message `messageId` with the point's name (or
  // "* UNKNOWN *") put into its "%s" as text, chained behind the thread's error information with
  // the class's ProgID as source. Returns `result`.
  static HRESULT ReportPointError(HRESULT result, REFCLSID clsid, REFIID iid, IUnknown* point,
                                  win::UINT messageId);
  // The message `messageId` with the point's name (or "* UNKNOWN *") put into its "%s".
  static com::Bstr PointMessage(IUnknown* point, win::UINT messageId);

 protected:
  virtual ~CComputationMethodBase() = default;

  virtual win::UINT GetNameResourceId() const = 0;
  virtual HRESULT DoCompute() = 0;
  // True when the input is fit for a computation.
  virtual bool CheckValidity() = 0;

  HRESULT GetName(com::Bstr* name) const;
  HRESULT PutCorrectionContainer(IUnknown* container);
  HRESULT GetCorrectionContainer(ICorrectionContainer** container) const;
  HRESULT PutPointSetupContainer(IUnknown* container);
  HRESULT GetPointSetupContainer(IPointSetupContainer** container) const;
  HRESULT GetIsValid(VARIANT_BOOL* valid);
  // Clears the thread's error information, runs DoCompute and keeps the dirty flag: a failure is
  // returned as it is, any success as S_OK.
  HRESULT RunCompute();

  bool dirty_ = true;
  com::ComPtr<IUnknown> corrections_;
  com::ComPtr<IUnknown> pointSetups_;
};

template <class I>
class CComputationMethodImpl : public I, public CComputationMethodBase {
 public:
  HRESULT Name(com::Bstr* name) override { return GetName(name); }
  HRESULT SetCorrectionContainer(IUnknown* container) override {
    return PutCorrectionContainer(container);
  }
  HRESULT CorrectionContainer(ICorrectionContainer** container) override {
    return GetCorrectionContainer(container);
  }
  HRESULT SetPointSetupContainer(IUnknown* container) override {
    return PutPointSetupContainer(container);
  }
  HRESULT PointSetupContainer(IPointSetupContainer** container) override {
    return GetPointSetupContainer(container);
  }
  HRESULT IsValid(VARIANT_BOOL* valid) override { return GetIsValid(valid); }
  HRESULT Compute() override { return RunCompute(); }

 protected:
  ~CComputationMethodImpl() override = default;
};

// The survey helper of the methods that take one, held as given (null included); a put does not
// touch the dirty flag.
class CComputationSurveyHelper : public ISurveyHelperEx {
 public:
  HRESULT SurveyHelper(IUnknown** helper) override;
  HRESULT SetSurveyHelper(IUnknown* helper) override;

 protected:
  ~CComputationSurveyHelper() = default;

  com::ComPtr<IUnknown> surveyHelper_;
};

// Whether the method reads device defaults from its survey helper; stored as given.
class CComputationDeviceInfo : public IComputationDeviceInfo {
 public:
  HRESULT SetUseDeviceInfo(VARIANT_BOOL use) override {
    useDeviceInfo_ = use;
    return S_OK;
  }

 protected:
  ~CComputationDeviceInfo() = default;

  VARIANT_BOOL useDeviceInfo_ = VARIANT_FALSE;
};

}  // namespace survey
