// Objects kept in the property stream form: what loads is saved, and its saved form loads to the
// same bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"

namespace fuzz {

// The bytes `bytes` load into a new object of `clsid` as, saved again; false when they do
// not load.
inline bool Reloaded(const GUID& clsid, const std::vector<uint8_t>& bytes,
                     std::vector<uint8_t>* saved) {
  com::ComPtr<com::MemoryStream> in, out;
  com::ComPtr<IPersistStream> object;
  if (FAILED(com::MakeObject(&in, bytes)) || FAILED(com::MakeObject(&out)) ||
      FAILED(com::CreateObject(clsid, &object)))
    std::abort();
  if (FAILED(object->Load(in.Get()))) return false;
  if (FAILED(object->Save(out.Get(), true))) return false;  // a metafile picture has no form
  *saved = out->Bytes();
  return true;
}

// Loads `bytes` into an object of `clsid`; where they load, the saved form must load to itself.
inline void RequireStableReload(const GUID& clsid, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> first, second;
  if (!Reloaded(clsid, bytes, &first)) return;
  if (!Reloaded(clsid, first, &second) || second != first) std::abort();
}

}  // namespace fuzz
