/*
 * A form whose response returns to 7 at each activation. Create uses the installed factory if
 * there is one, and otherwise builds the plain form.
 */
#include "foundation/frmVerify.h"

namespace designer {

namespace {

frmVerify::Factory& VerifyFactory() {
  static frmVerify::Factory factory;
  return factory;
}

}  // namespace

frmVerify::frmVerify() : ui::Form("frmVerify") {
  OnActivate = [this] { response_ = 7; };
}

std::unique_ptr<frmVerify> frmVerify::Create() {
  if (VerifyFactory()) return VerifyFactory()();
  return std::make_unique<frmVerify>();
}

void frmVerify::SetFactory(Factory factory) {
  VerifyFactory() = std::move(factory);
}

}  // namespace designer
