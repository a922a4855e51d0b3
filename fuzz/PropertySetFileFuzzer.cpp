// The property set file reader, and its write-back: a set written back unchanged leaves the
// file's bytes as they were, and a value set and written reads back as it was set.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzInputFile.h"
#include "HostFailure.h"
#include "PropertySetFile.h"

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ValueOf(IPropertySet* set, const char* name) {
  com::Variant value;
  if (FAILED(set->GetValue(com::Bstr(name), &value))) std::abort();
  return com::ToText(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = fuzz::WriteInputFile(data, size);
  const std::string before(reinterpret_cast<const char*>(data), size);
  try {
    com::ComPtr<IPropertySet> set = pagehost::ReadPropertySetFile(path);
    pagehost::WritePropertySetFile(path, set.Get());
    if (FileBytes(path) != before) std::abort();  // nothing changed, nothing written
    std::string value = before;
    std::erase(value, '\0');
    set->SetValue(com::Bstr("FuzzKey"), com::Variant(value));
    pagehost::WritePropertySetFile(path, set.Get());
    if (ValueOf(pagehost::ReadPropertySetFile(path).Get(), "FuzzKey") != value) std::abort();
  } catch (const pagehost::HostFailure&) {
    // A line that is no key=value: refused with a reason.
  }
  return 0;
}
