/*
 * Moves values between a dialog's controls and its members, in the direction set by
 * SaveAndValidate. When loading, the DDX functions write members to controls; when saving, they
 * read, check and store, calling Keep before a member is overwritten. The DDV functions check
 * stored values while saving only. A failure shows a message, focuses the control prepared last
 * and throws DataExchangeFailure, and RestoreMembers can then undo the changes. Each DDV call must
 * therefore directly follow the DDX call for its control.
 */
#include "ui/DataExchange.h"

#include <cstdio>
#include <cstdlib>

#include "ui/Dialog.h"
#include "ui/ModuleState.h"
#include "ui/WindowServices.h"
#include "win/Text.h"

namespace ui {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The class library's messages put their numbers into %1 and %2.
std::string Format(std::string message, const std::string& first, const std::string& second) {
  if (size_t at = message.find("%1"); at != std::string::npos) message.replace(at, 2, first);
  if (size_t at = message.find("%2"); at != std::string::npos) message.replace(at, 2, second);
  return message;
}

std::string NumberText(double value) {
  char buffer[64];
  // Fifteen significant digits keep 0.1 as "0.1" instead of showing its binary rounding error.
  std::snprintf(buffer, sizeof buffer, "%.*g", 15, value);
  return buffer;
}

std::string& ControlText(DataExchange& exchange, int id, std::string& text) {
  text = GetWindowText(exchange.PrepareControl(id).hWnd());
  return text;
}

void SetControlText(DataExchange& exchange, int id, const std::string& text) {
  SetWindowText(exchange.PrepareControl(id).hWnd(), text);
}

}  // namespace

DataExchange::DataExchange(Dialog& dialog, bool saveAndValidate)
    : dialog_(dialog), saveAndValidate_(saveAndValidate) {}

Control& DataExchange::PrepareControl(int id) {
  // Remembered so that Fail knows which control to focus, even when the failing check has no id.
  prepared_ = &dialog_.ItemAs<Control>(id);
  return *prepared_;
}

void DataExchange::Fail() {
  // SetFocus throws its own error on a control that can't take focus, which would replace the
  // failure callers expect; hence the tests.
  if (prepared_ && prepared_->AcceptsInput() && prepared_->CanHaveFocus()) prepared_->SetFocus();
  throw DataExchangeFailure{};
}

void DataExchange::Fail(const std::string& message, unsigned helpId) {
  // Shown before the focus moves, so the user is back in the faulty control once the box closes.
  // Neither form of Fail returns to its caller.
  AfxMessageBox(message, win::MB_ICONEXCLAMATION, helpId);
  Fail();
}

void DataExchange::RestoreMembers() {
  // Runs newest first, so a member saved twice ends with its earliest value.
  for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
  restores_.clear();
}

void DDX_Text(DataExchange& exchange, int id, std::string& value) {
  if (!exchange.SaveAndValidate()) return SetControlText(exchange, id, value);
  std::string text;
  exchange.Keep(value);
  value = ControlText(exchange, id, text);
}

void DDX_Text(DataExchange& exchange, int id, int& value) {
  if (!exchange.SaveAndValidate()) return SetControlText(exchange, id, std::to_string(value));
  std::string text;
  const std::string number = Trimmed(ControlText(exchange, id, text));
  char* end = nullptr;
  const long parsed = std::strtol(number.c_str(), &end, 10);
  // The whole trimmed text must be a number: " 42 " gives 42, while "12abc" stops at the "a" and
  // fails. Failing before Keep leaves the member untouched.
  if (number.empty() || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
    exchange.Fail("Please enter an integer.", AFX_IDP_PARSE_INT);
  exchange.Keep(value);
  value = static_cast<int>(parsed);
}

void DDX_Text(DataExchange& exchange, int id, double& value) {
  if (!exchange.SaveAndValidate()) return SetControlText(exchange, id, NumberText(value));
  std::string text;
  const std::string number = Trimmed(ControlText(exchange, id, text));
  char* end = nullptr;
  const double parsed = std::strtod(number.c_str(), &end);
  if (number.empty() || *end != '\0') exchange.Fail("Please enter a number.", AFX_IDP_PARSE_REAL);
  exchange.Keep(value);
  value = parsed;
}

void DDX_Check(DataExchange& exchange, int id, int& value) {
  const win::HWND window = exchange.PrepareControl(id).hWnd();
  if (!exchange.SaveAndValidate()) {
    SendMessage(window, win::BM_SETCHECK, static_cast<win::WPARAM>(value), 0);
    return;
  }
  exchange.Keep(value);
  value = static_cast<int>(SendMessage(window, win::BM_GETCHECK, 0, 0));
}

void DDX_Slider(DataExchange& exchange, int id, int& value) {
  const win::HWND window = exchange.PrepareControl(id).hWnd();
  if (!exchange.SaveAndValidate()) {
    // The 1 asks the slider to redraw at its new position.
    SendMessage(window, win::TBM_SETPOS, 1, static_cast<win::LPARAM>(value));
    return;
  }
  exchange.Keep(value);
  value = static_cast<int>(SendMessage(window, win::TBM_GETPOS, 0, 0));
}

void DDV_MinMaxInt(DataExchange& exchange, int value, int minimum, int maximum) {
  // Both limits are allowed values, and loading is never checked, so a member outside the range
  // can still be displayed.
  if (!exchange.SaveAndValidate() || (value >= minimum && value <= maximum)) return;
  exchange.Fail(Format("Please enter an integer between %1 and %2.", std::to_string(minimum),
                       std::to_string(maximum)),
                AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxDouble(DataExchange& exchange, double value, double minimum, double maximum) {
  // Written as a test for being inside the range, so a NaN, which fails both comparisons, is
  // rejected.
  if (!exchange.SaveAndValidate() || (value >= minimum && value <= maximum)) return;
  exchange.Fail(
      Format("Please enter a number between %1 and %2.", NumberText(minimum), NumberText(maximum)),
      AFX_IDP_PARSE_REAL_RANGE);
}

void DDV_MaxChars(DataExchange& exchange, const std::string& value, int count) {
  // Counts characters and not bytes, so an accented letter stored as two UTF-8 bytes uses up one
  // of the allowed count.
  if (!exchange.SaveAndValidate() || win::CodePointCount(value) <= static_cast<size_t>(count))
    return;
  exchange.Fail(Format("Please enter no more than %1 characters.", std::to_string(count), ""),
                AFX_IDP_PARSE_STRING_SIZE);
}

}  // namespace ui
