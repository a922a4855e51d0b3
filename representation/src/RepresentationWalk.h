// Walks of the context's selection and creation of the model's objects, shared by the context's
// members.
#pragma once

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "display/RepresentationInterfaces.h"
#include "quenta/ObjectCreation.h"

namespace representation {

// Calls `visit` with each representation from the first; stops when it answers false.
template <class Visit>
void ForEachRepresentation(IEnumRepresentation* selection, Visit&& visit) {
  if (!selection) return;
  selection->Reset();
  com::ComPtr<IRepresentation> representation;
  while (selection->Next(representation.ReleaseAndGetAddressOf()) == S_OK && representation) {
    if (!visit(representation.Get())) return;
  }
}

// A new object of the class, started and asked for `I`; null when it cannot be made.
template <class I>
com::ComPtr<I> CreateRunning(const CLSID& clsid) {
  constexpr DWORD kAnyContext = 23;
  com::ComPtr<IUnknown> created;
  if (FAILED(quenta::QwCreateInstance(clsid, nullptr, kAnyContext, IUnknown::kIid,
                                      created.ReleaseAndGetVoidAddress())))
    return nullptr;
  OleRun(created.Get());
  return created.As<I>();
}

}  // namespace representation
