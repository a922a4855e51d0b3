// The designer's "Verify On Save" setting: the dataset manager's VerifyOnSave kept across runs,
// under the designer's settings key beside the window placements.
#pragma once

namespace designer {

inline constexpr const char* kVerifyOnSaveValue = "Verify On Save";

// Writes 1 or 0 through the settings object; nothing without one.
void StoreVerifyOnSave(bool verifyOnSave);

}  // namespace designer
