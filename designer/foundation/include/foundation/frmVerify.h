// frmVerify: the verification checklist the dataset manager runs before saving.
//
// This is the part the save relies on: the checklist's style, its verification result and the
// user's response. The project checks themselves come with the verification window; until then
// there are none, so every verification passes. Tests put a checklist of their own in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/Form.h"

namespace designer {

class frmVerify : public ui::Form {
 public:
  // Verify results.
  static constexpr int32_t kAllPassed = 1;
  static constexpr int32_t kVerificationFailed = 3;
  static constexpr int32_t kSomeFailed = 7;
  // Style 1: the on-save form, asking whether to save.
  static constexpr int32_t kStyleOnSave = 1;

  frmVerify();

  // How the dataset manager makes the checklist: this class, or what a test puts in place.
  using Factory = std::function<std::unique_ptr<frmVerify>()>;
  static std::unique_ptr<frmVerify> Create();
  // An empty factory restores this class.
  static void SetFactory(Factory factory);

  int32_t Style() const { return style_; }
  void SetStyle(int32_t style) { style_ = style; }
  // Runs the checks: kAllPassed, kSomeFailed, or kVerificationFailed.
  virtual int32_t Verify() { return kAllPassed; }
  // The user's answer: 6 Yes, 7 No (also whenever the checklist is activated), 1 OK.
  int32_t Response() const { return response_; }

 protected:
  int32_t response_ = 7;

 private:
  int32_t style_ = kStyleOnSave;
};

}  // namespace designer
