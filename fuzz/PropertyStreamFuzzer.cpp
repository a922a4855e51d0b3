// The property stream: a symbol's stored state, as style files and stored rules hold it. The
// first byte picks the class; what loads is saved, and its saved form loads to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"

namespace {

const GUID kStoredClasses[] = {
    display::SimpleFillSymbolClass::kClsid,
    display::SimpleLineSymbolClass::kClsid,
    display::CharacterMarkerSymbolClass::kClsid,
    display::PictureMarkerSymbolClass::kClsid,
};

// The bytes `bytes` load into a new object of `clsid` as, saved again; false when they do
// not load.
bool Reloaded(const GUID& clsid, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* saved) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const GUID& clsid = kStoredClasses[data[0] % std::size(kStoredClasses)];
  std::vector<uint8_t> first, second;
  if (!Reloaded(clsid, std::vector<uint8_t>(data + 1, data + size), &first)) return 0;
  if (!Reloaded(clsid, first, &second) || second != first) std::abort();
  return 0;
}
