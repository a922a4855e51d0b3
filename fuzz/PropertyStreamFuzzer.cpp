// The property stream: a symbol's stored state, as style files and stored rules hold it. The
// first byte picks the class; what loads is saved, and its saved form loads to the same bytes.
#include <cstdint>
#include <vector>

#include "PersistedObject.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"

namespace {

const GUID kStoredClasses[] = {
    display::SimpleFillSymbolClass::kClsid,
    display::SimpleLineSymbolClass::kClsid,
    display::CharacterMarkerSymbolClass::kClsid,
    display::PictureMarkerSymbolClass::kClsid,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const GUID& clsid = kStoredClasses[data[0] % std::size(kStoredClasses)];
  fuzz::RequireStableReload(clsid, std::vector<uint8_t>(data + 1, data + size));
  return 0;
}
