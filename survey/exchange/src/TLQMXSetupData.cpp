/*
 * Copies a setup's name first, then its remarks and date through a second interface of the source,
 * so a source without that interface still changes the name here.
 */
#include "TLQMXSetupData.h"

#include "survey/common/CopyValues.h"

namespace survey {

HRESULT CTLQMXSetupData::CopyFrom(IQMXSetup* other) {
  if (!other) return E_INVALIDARG;
  if (FAILED(CopyValue<IQMXSetup>(other, this, std::pair{&IQMXSetup::Name, &IQMXSetup::SetName})))
    return E_UNEXPECTED;
  com::ComPtr<IQMXObjectInfo> info;
  if (FAILED(com::QueryTo(other, &info))) return E_UNEXPECTED;
  using I = IQMXObjectInfo;
  return StorageResult(CopyValues<I>(info.Get(), this, std::pair{&I::Remarks, &I::SetRemarks},
                                     std::pair{&I::Date, &I::SetDate}));
}

}  // namespace survey
