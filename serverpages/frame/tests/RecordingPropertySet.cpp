/*
 * Reads a property set back as plain strings for the tests to compare, turning a failed call into
 * an empty list or a marker text.
 */
#include "RecordingPropertySet.h"

#include "com/SafeArray.h"

namespace serverpages::testing {

std::vector<std::string> NamesOf(IPropertySet& properties) {
  com::Variant names, values;
  std::vector<std::string> listed;
  if (FAILED(properties.GetAllValues(&names, &values)) || !names.parray) return listed;
  for (uint32_t i = 0; i < names.parray->ElementCount(); ++i)
    listed.push_back(names.parray->At(i).bstrVal.str());
  return listed;
}

// The two markers let a test tell a missing key from a value of another type.
std::string TextOf(IPropertySet& properties, const std::string& name) {
  com::Variant value;
  if (FAILED(properties.GetValue(com::Bstr(name), &value))) return "<none>";
  return value.vt == VT_BSTR ? value.bstrVal.str() : "<not text>";
}

}  // namespace serverpages::testing
