/*
 * Reads the registered field data converters from the registry and picks one for a file by its
 * extension. The list is built once by the caller's request and then handed to the lookup, which
 * touches neither the registry nor the file itself.
 */
#include "ConverterLookup.h"

#include <algorithm>
#include <filesystem>

#include "com/ComponentCategories.h"
#include "surveycore/SurveyDataConverter.h"
#include "win/RegistryKey.h"
#include "win/Text.h"

namespace hosts {
namespace {

std::string TrimmedText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<RegisteredConverter> RegisteredConverters() {
  std::vector<RegisteredConverter> found;
  for (const CLSID& clsid : com::ClassesOfCategory(surveycore::kCatidSurveyDataConverters)) {
    const win::RegistryKey key = win::RegistryKey::Open(
        win::HKEY_CLASSES_ROOT, "CLSID\\" + com::GuidToString(clsid) + "\\DefaultExtension");
    const std::optional<std::string> value = key.IsOpen() ? key.GetString("") : std::nullopt;
    if (!value) continue;
    // ".raw, TDS raw field book" splits at index 4 into ".raw" and the trimmed description.
    // Without a comma, substr takes the whole value as the extension and the description stays
    // empty.
    const size_t comma = value->find(',');
    RegisteredConverter converter{clsid, TrimmedText(value->substr(0, comma)), {}, {}};
    if (comma != std::string::npos) converter.description = TrimmedText(value->substr(comma + 1));
    const win::RegistryKey others = win::RegistryKey::Open(
        win::HKEY_CLASSES_ROOT, "CLSID\\" + com::GuidToString(clsid) + "\\OtherExtensions");
    const std::string listed = others.IsOpen() ? others.GetString("").value_or("") : "";
    for (size_t start = 0; start <= listed.size();) {
      // The last piece has no ';' after it, so npos is cut to the length; otherwise end + 1 would
      // wrap to 0 and the loop would start over. For ".rw5" the end is 4, start becomes 5 and the
      // loop stops.
      const size_t end = std::min(listed.find(';', start), listed.size());
      if (std::string other = TrimmedText(listed.substr(start, end - start)); !other.empty())
        converter.otherExtensions.push_back(other);
      start = end + 1;
    }
    if (!converter.extension.empty()) found.push_back(converter);
  }
  return found;
}

std::optional<RegisteredConverter> ConverterForFile(const std::vector<RegisteredConverter>& known,
                                                    const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return std::nullopt;
  // The first match in list order wins, even when it is through another extension and a later
  // converter has this one as its own.
  for (const RegisteredConverter& converter : known) {
    if (win::EqualsNoCase(converter.extension, extension)) return converter;
    for (const std::string& other : converter.otherExtensions)
      if (win::EqualsNoCase(other, extension)) return converter;
  }
  return std::nullopt;
}

}  // namespace hosts
