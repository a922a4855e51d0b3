// MessageBox: the Windows runtime's MsgBox, answered from the user script and recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Buttons.
inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbOKCancel = 1;
inline constexpr int32_t vbAbortRetryIgnore = 2;
inline constexpr int32_t vbYesNoCancel = 3;
inline constexpr int32_t vbYesNo = 4;
inline constexpr int32_t vbRetryCancel = 5;
// Icons.
inline constexpr int32_t vbCritical = 16;
inline constexpr int32_t vbQuestion = 32;
inline constexpr int32_t vbExclamation = 48;
inline constexpr int32_t vbInformation = 64;
// Default button and modality.
inline constexpr int32_t vbDefaultButton1 = 0;
inline constexpr int32_t vbDefaultButton2 = 256;
inline constexpr int32_t vbDefaultButton3 = 512;
inline constexpr int32_t vbApplicationModal = 0;
inline constexpr int32_t vbSystemModal = 4096;
// Answers.
inline constexpr int16_t vbOK = 1;
inline constexpr int16_t vbCancel = 2;
inline constexpr int16_t vbAbort = 3;
inline constexpr int16_t vbRetry = 4;
inline constexpr int16_t vbIgnore = 5;
inline constexpr int16_t vbYes = 6;
inline constexpr int16_t vbNo = 7;

// The answers of the buttons a box of that kind (vbOKOnly ... vbRetryCancel) shows, in order.
std::vector<int16_t> MessageBoxButtons(int32_t buttons);

// Shows a message box: `flags` combines buttons, icon, default button and modality; without a
// title the application title is used. The answer is the next one the script queued; with none
// queued the box closes as by Escape: its Cancel button, else its only button (OK), else (Yes/No,
// Abort/Retry/Ignore, which Escape cannot close) its default button. Every box is recorded.
int16_t MsgBox(std::string_view prompt, int32_t flags = vbOKOnly,
               std::optional<std::string> title = std::nullopt);

}  // namespace ui
