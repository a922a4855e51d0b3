// Test support: what the component category manager holds for a converter category.
#pragma once

#include <string>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "win/Locale.h"

namespace survey::converters::testing {

// The category's description under the system's default locale, or "<none>".
inline std::string CategoryDescription(REFGUID category) {
  com::ComPtr<ICatInformation> information;
  com::Bstr description;
  if (FAILED(com::CreateObject(CLSID_StdComponentCategoriesMgr, &information)) ||
      FAILED(information->GetCategoryDesc(category, win::GetSystemDefaultLCID(), &description)))
    return "<none>";
  return description.str();
}

}  // namespace survey::converters::testing
