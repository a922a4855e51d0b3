#include "foundation/frmVerify.h"

namespace designer {

namespace {

frmVerify::Factory& CurrentFactory() {
  static frmVerify::Factory factory;
  return factory;
}

}  // namespace

frmVerify::frmVerify() : ui::Form("frmVerify") {
  OnActivate = [this] { response_ = 7; };
}

std::unique_ptr<frmVerify> frmVerify::Create() {
  if (CurrentFactory()) return CurrentFactory()();
  return std::make_unique<frmVerify>();
}

void frmVerify::SetFactory(Factory factory) {
  CurrentFactory() = std::move(factory);
}

}  // namespace designer
