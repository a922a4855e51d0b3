// Small value objects and lists made from plain values.
#pragma once

#include <string>
#include <vector>

#include "ListClasses.h"
#include "VxFieldName.h"
#include "VxQueryParameter.h"
#include "VxValueList.h"

namespace schematic {

// Throws if the object cannot be made or does not take the text, so a caller gets a named one or
// none.
inline com::ComPtr<IVxFieldName> NewFieldName(const std::string& text) {
  com::ComPtr<VxFieldName> name;
  com::ThrowIfFailed(com::MakeObject(&name));
  com::ThrowIfFailed(name->SetName(text));
  return com::ComPtr<IVxFieldName>(name.Get());
}

// The flag is turned into VARIANT_TRUE, which is -1 and not 1.
inline com::ComPtr<IVxQueryParameter> NewQueryParameter(const std::string& name, bool isText) {
  com::ComPtr<VxQueryParameter> parameter;
  com::ThrowIfFailed(com::MakeObject(&parameter));
  com::ThrowIfFailed(parameter->SetName(name));
  com::ThrowIfFailed(parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE));
  return com::ComPtr<IVxQueryParameter>(parameter.Get());
}

// Adds a new object for each name in the vector's order; no names give an empty list. The
// temporary pointer holds the object only until its statement ends.
inline com::ComPtr<VxFieldNameList> FieldNameListOf(const std::vector<std::string>& names) {
  auto list = NewList<VxFieldNameList>();
  for (const auto& name : names) com::ThrowIfFailed(list->Add(NewFieldName(name).Get()));
  return list;
}

}  // namespace schematic
