// Stored representation rules, as a geodatabase's rule table holds them (another program may
// have written it): what loads is saved, and its saved form loads to the same bytes.
#include <cstdint>
#include <vector>

#include "PersistedObject.h"
#include "display/RepresentationRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RequireStableReload(display::RepresentationRuleClass::kClsid,
                            std::vector<uint8_t>(data, data + size));
  return 0;
}
