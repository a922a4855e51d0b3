// The merger's settings under the current user's key "Software\Ovra\Tallis\DataExchange\Importer".
#include "TLDataExMerger.h"
#include "win/ErrorCodes.h"
#include "win/Registry.h"
#include "win/RegistryStore.h"

namespace survey {

std::array<std::pair<const char*, int32_t*>, 3> TLDataExMerger::SettingValues() {
  return {{{"ReconcileRetries", &m_lReconcileRetries},
           {"PreferredDataMergeMode", &m_lPreferredDataMergeMode},
           {"DisableFeatureCodes", &m_lDisableFeatureCodes}}};
}

HRESULT TLDataExMerger::ReadSettings() {
  settingsRead_ = true;
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, m_szSettingsKey, 0, win::KEY_ALL_ACCESS, &key) !=
      win::ERROR_SUCCESS)
    return S_FALSE;
  // Each value is read as its 4 bytes, whatever type it was stored with; one that cannot be read
  // keeps the member's value.
  for (auto [name, member] : SettingValues()) {
    int32_t value = *member;
    win::DWORD size = sizeof value;
    if (win::RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<win::BYTE*>(&value),
                             &size) == win::ERROR_SUCCESS)
      *member = value;
    // A stored 0 means no limit, as -1 does.
    if (member == &m_lReconcileRetries && m_lReconcileRetries == 0) m_lReconcileRetries = -1;
  }
  win::RegCloseKey(key);
  return S_OK;
}

HRESULT TLDataExMerger::WriteSettings() {
  // The three values are one change: the hive is written (and flushed to disk) once, not thrice.
  win::RegistryBatch batch;
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, m_szSettingsKey, 0, win::KEY_ALL_ACCESS, &key) !=
          win::ERROR_SUCCESS &&
      win::RegCreateKeyEx(win::HKEY_CURRENT_USER, m_szSettingsKey, 0, nullptr,
                          win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != win::ERROR_SUCCESS)
    return E_FAIL;
  for (auto [name, member] : SettingValues())
    win::RegSetValueEx(key, name, 0, win::REG_DWORD, reinterpret_cast<const win::BYTE*>(member),
                       sizeof *member);
  win::RegCloseKey(key);
  return S_OK;
}

}  // namespace survey
