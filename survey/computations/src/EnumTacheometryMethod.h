// CEnumTacheometryMethod: an ordered list of tacheometry methods with a walking position, as the
// traverse keeps its stations' methods. Made only inside Calcora (com::MakeObject); not
// registered.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "survey/types/TacheometryMethod.h"

namespace survey {

class CEnumTacheometryMethod : public com::ComObject<IEnumTacheometryMethod> {
 public:
  static constexpr bool kAggregatable = false;

  HRESULT Next(ITacheometryMethod** method) override;
  HRESULT Reset() override;
  HRESULT Add(ITacheometryMethod* method) override;
  HRESULT RemoveAll() override;

 private:
  std::vector<com::ComPtr<ITacheometryMethod>> methods_;
  size_t position_ = 0;
};

}  // namespace survey
