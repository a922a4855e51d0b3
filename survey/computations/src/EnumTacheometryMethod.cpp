/*
 * Walks an ordered list of method references with one index, which Next advances and Reset
 * rewinds.
 */
#include "EnumTacheometryMethod.h"

#include <new>

namespace survey {

HRESULT CEnumTacheometryMethod::Next(ITacheometryMethod** method) {
  if (!method) return E_POINTER;
  *method = nullptr;
  // The index stays at the end, so a method added later is delivered by the following Next.
  if (position_ >= methods_.size()) return S_FALSE;
  methods_[position_++].CopyTo(method);
  return S_OK;
}

HRESULT CEnumTacheometryMethod::Reset() {
  position_ = 0;
  return S_OK;
}

HRESULT CEnumTacheometryMethod::Add(ITacheometryMethod* method) {
  try {
    methods_.emplace_back(method);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CEnumTacheometryMethod::RemoveAll() {
  methods_.clear();
  return S_OK;
}

}  // namespace survey
