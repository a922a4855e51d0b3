/*
 * Creates a class identifier object first and then writes the category GUID into it, so a failed
 * creation returns null early.
 */
#include "UnitCategoryIdentifier.h"

#include "com/ClassRegistry.h"
#include "survey/common/UidConversion.h"

namespace survey {

com::ComPtr<IClassIdentifier> NewUnitCategory(REFGUID category) {
  com::ComPtr<IClassIdentifier> identifier;
  if (FAILED(com::CreateObject(com::ClassIdentifier::kClsid, &identifier))) return nullptr;
  GuidToUID(identifier.Get(), category);
  return identifier;
}

}  // namespace survey
