/*
 * Sets up the converter's format object and data container, takes the host's log, and keeps
 * numbered parameters, each an object with a value, that a caller stores and reads back by key.
 */
#include "survey/sdr/SDRFormatConverter.h"

#include <new>

#include "SDRSurveyFormat.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey::sdr {

HRESULT SDRFormatConverter::FinalConstruct() {
  com::ComPtr<ISurveyFormat> format;
  if (FAILED(CreateSurveyFormat(format.ReleaseAndGetAddressOf())) || !format) return E_FAIL;
  format_ = format;
  return com::CreateObject(surveycore::kClsidDataExchangeContainer, &container_);
}

HRESULT SDRFormatConverter::SetMessageLog(IMessageLog* log) {
  if (!log) return E_INVALIDARG;
  log_ = log;
  return S_OK;
}

HRESULT SDRFormatConverter::SetItem(int32_t key, IUnknown* object, int32_t value) {
  if (!object) return E_INVALIDARG;
  try {
    // A key given again replaces its earlier pair, and the map's reference to the old object goes
    // with it.
    parameters_[key] = {object, value};
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT SDRFormatConverter::Item(int32_t key, IUnknown** object, int32_t* value) {
  if (HRESULT hr = com::CheckOut(object, value); FAILED(hr)) return hr;
  *value = 0;
  const auto found = parameters_.find(key);
  // An unknown key answers E_FAIL with the value already set to 0.
  if (found == parameters_.end()) return E_FAIL;
  *value = found->second.second;
  return com::Out(object, found->second.first);
}

}  // namespace survey::sdr
