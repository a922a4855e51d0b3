// DataExchange: the class library's dialog data exchange and checks (DDX_ and DDV_).
//
// Saving reads each control into its member; a check that fails shows its message (through the
// module's application, AfxMessageBox), gives the control the focus and ends the exchange, and
// every member the exchange had written gets its value back, so a refused entry changes
// nothing. Loading writes the members into the controls.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Control;
class Dialog;

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate);
  bool SaveAndValidate() const { return saveAndValidate_; }
  Dialog& Owner() const { return dialog_; }

  // The control the next check concerns.
  Control& PrepareControl(int id);
  // Shows nothing: gives the prepared control the focus and ends the exchange.
  [[noreturn]] void Fail();
  // Shows the check's message (an exclamation box with the help id), then fails.
  [[noreturn]] void Fail(const std::string& message, unsigned helpId);

  // Keeps what a member held before saving wrote it.
  template <class T>
  void Keep(T& member) {
    restores_.push_back([&member, old = member] { member = old; });
  }
  // Gives the written members their values back (after a failed check).
  void RestoreMembers();

 private:
  Dialog& dialog_;
  bool saveAndValidate_;
  Control* prepared_ = nullptr;
  std::vector<std::function<void()>> restores_;
};

// Thrown by Fail, caught by UpdateData.
struct DataExchangeFailure {};

// Binds a member to the dialog's control of that id (a control of another kind fails with
// std::invalid_argument).
template <class T>
void DDX_Control(DataExchange& exchange, int id, T*& member);

void DDX_Text(DataExchange& exchange, int id, std::string& value);
void DDX_Text(DataExchange& exchange, int id, int& value);
void DDX_Text(DataExchange& exchange, int id, double& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(DataExchange& exchange, int id, int& value);
// A slider's (trackbar's) position.
void DDX_Slider(DataExchange& exchange, int id, int& value);

void DDV_MinMaxInt(DataExchange& exchange, int value, int minimum, int maximum);
void DDV_MinMaxDouble(DataExchange& exchange, double value, double minimum, double maximum);
void DDV_MaxChars(DataExchange& exchange, const std::string& value, int count);

// The help ids of the checks' messages (the class library's prompt ids).
inline constexpr unsigned AFX_IDP_PARSE_INT = 0xF110;
inline constexpr unsigned AFX_IDP_PARSE_REAL = 0xF111;
inline constexpr unsigned AFX_IDP_PARSE_INT_RANGE = 0xF112;
inline constexpr unsigned AFX_IDP_PARSE_REAL_RANGE = 0xF113;
inline constexpr unsigned AFX_IDP_PARSE_STRING_SIZE = 0xF114;

}  // namespace ui

#include "ui/Dialog.h"

namespace ui {

template <class T>
void DDX_Control(DataExchange& exchange, int id, T*& member) {
  member = &exchange.Owner().template ItemAs<T>(id);
}

}  // namespace ui
