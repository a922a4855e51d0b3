/*
 * Keeps a computation method's containers and dirty flag, runs its computation and builds error
 * messages that name a point. The container puts store a plain IUnknown and mark the method dirty;
 * the typed interface is asked for only in the gets. RunCompute clears old error information,
 * calls the derived DoCompute and sets the flag from its result. Texts, the method's name
 * included, come from the resource module's string table by id.
 */
#include "ComputationMethodBase.h"

#include <string>

#include "com/ErrorInfo.h"
#include "survey/common/ErrorInformation.h"
#include "survey/common/ServerModule.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyPointInfo.h"
#include "win/StringTable.h"

namespace survey {
namespace {

constexpr win::UINT kUnknownPointName = 8051;

com::Bstr TableText(win::UINT id) {
  std::string text = win::LoadString(ResourceModule(), id);
  return text.empty() ? com::Bstr() : com::Bstr(std::move(text));
}

}  // namespace

HRESULT CComputationMethodBase::ReportPointError(HRESULT result, REFCLSID clsid, REFIID iid,
                                                 IUnknown* point, win::UINT messageId) {
  AppendErrorText(clsid, iid, PointMessage(point, messageId));
  return result;
}

com::Bstr CComputationMethodBase::PointMessage(IUnknown* point, win::UINT messageId) {
  com::Bstr name;
  com::ComPtr<ISurveyPointInfo> info;
  // A null point, one without ISurveyPointInfo and one with an empty name all leave the name
  // empty, so the substitute text from the string table is used.
  if (point &&
      SUCCEEDED(point->QueryInterface(ISurveyPointInfo::kIid, info.ReleaseAndGetVoidAddress())))
    info->PointName(&name);
  std::string pointName = name.str();
  if (pointName.empty()) pointName = TableText(kUnknownPointName).str();
  // The name goes in as text: a "%" in it is no format.
  std::string message = TableText(messageId).str();
  // Only the first "%s" is replaced, and a message without one is returned whole.
  if (const auto at = message.find("%s"); at != std::string::npos)
    message.replace(at, 2, pointName);
  return com::Bstr(std::move(message));
}

HRESULT CComputationMethodBase::GetName(com::Bstr* name) const {
  if (!name) return E_POINTER;
  *name = TableText(GetNameResourceId());
  return S_OK;
}

HRESULT CComputationMethodBase::PutCorrectionContainer(IUnknown* container) {
  // A null put is refused before anything changes: the earlier container and the dirty flag stay
  // as they were.
  if (!container) return E_INVALIDARG;
  corrections_ = container;
  dirty_ = true;
  return S_OK;
}

HRESULT CComputationMethodBase::GetCorrectionContainer(ICorrectionContainer** container) const {
  if (!container) return E_POINTER;
  *container = nullptr;
  // Having no corrections is no error: the caller gets S_OK with a null pointer and must test the
  // pointer. The point setup get below answers E_FAIL instead.
  if (corrections_)
    corrections_->QueryInterface(ICorrectionContainer::kIid, reinterpret_cast<void**>(container));
  return S_OK;
}

HRESULT CComputationMethodBase::PutPointSetupContainer(IUnknown* container) {
  if (!container) return E_INVALIDARG;
  pointSetups_ = container;
  dirty_ = true;
  return S_OK;
}

HRESULT CComputationMethodBase::GetPointSetupContainer(IPointSetupContainer** container) const {
  if (!container) return E_POINTER;
  *container = nullptr;
  if (!pointSetups_) return E_FAIL;
  return pointSetups_->QueryInterface(IPointSetupContainer::kIid,
                                      reinterpret_cast<void**>(container));
}

HRESULT CComputationMethodBase::GetIsValid(VARIANT_BOOL* valid) {
  if (!valid) return E_POINTER;
  *valid = CheckValidity() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CComputationMethodBase::RunCompute() {
  // Error texts are appended to what the thread already holds, so a message left from an earlier
  // call would otherwise show up in this run's report.
  SetErrorInfo(0, nullptr);
  const HRESULT hr = DoCompute();
  // Set only after DoCompute returns, so during a run the flag still tells the outcome of the
  // previous state.
  dirty_ = FAILED(hr);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CComputationSurveyHelper::SurveyHelper(IUnknown** helper) {
  if (!helper) return E_POINTER;
  return surveyHelper_.CopyTo(helper);
}

HRESULT CComputationSurveyHelper::SetSurveyHelper(IUnknown* helper) {
  surveyHelper_ = helper;
  return S_OK;
}

}  // namespace survey
