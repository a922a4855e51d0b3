/*
 * Writes the verify-on-save choice as 1 or 0 under its value name, and does nothing without a
 * registry object.
 */
#include "foundation/VerifyOnSaveSetting.h"

#include <cstdint>

#include "com/Variant.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"

namespace designer {

void StoreVerifyOnSave(bool verifyOnSave) {
  if (!Start::Program().g_oRegistry) return;
  Start::Program().g_oRegistry->SetValueName(kVerifyOnSaveValue);
  Start::Program().g_oRegistry->SetValue(com::Variant(int32_t{verifyOnSave ? 1 : 0}));
}

}  // namespace designer
