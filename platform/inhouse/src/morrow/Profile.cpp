/*
 * Reads and writes integer settings of the current user, each section being a registry key and
 * each setting a DWORD value in it.
 */
#include "morrow/Profile.h"

#include "win/RegistryKey.h"

namespace morrow {
namespace {

std::string ProfileSectionPath(const std::string& section) {
  return "Software\\Ovra\\Profile\\" + section;
}

}  // namespace

int32_t QwGetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue) {
  const auto profile = win::RegistryKey::Open(win::HKEY_CURRENT_USER, ProfileSectionPath(section));
  const std::optional<win::DWORD> value = profile.GetDword(key);
  // The casts here and in QwWriteProfileInt keep negative numbers intact: -1 is stored as
  // 0xFFFFFFFF and read back as -1.
  return value ? static_cast<int32_t>(*value) : defaultValue;
}

bool QwWriteProfileInt(const std::string& section, const std::string& key, int32_t value) {
  auto profile = win::RegistryKey::Create(win::HKEY_CURRENT_USER, ProfileSectionPath(section));
  return profile.IsOpen() &&
         profile.SetDword(key, static_cast<win::DWORD>(value)) == win::ERROR_SUCCESS;
}

}  // namespace morrow
