#include "panels/frmVXFilterEffect.h"

#include <utility>

#include "grid/IInformation.h"

namespace designer {

frmVXFilterEffect::frmVXFilterEffect()
    : ui::Form("frmVXFilterEffect"), closeButton(*this, "m_btnClose") {
  closeButton.SetCancel(true);
  OnLoad = [this] { inputs_.emplace_back("Load"); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  closeButton.OnClick = [this] { Unload(); };
}

void frmVXFilterEffect::SetPropertyF(com::ComPtr<IVxProperty> property) {
  inputs_.emplace_back("PropertyF");
  propertyF_ = std::move(property);
}

void frmVXFilterEffect::SetBoundedF(com::ComPtr<IVxBoundedFilter> filter) {
  inputs_.emplace_back("BoundedF");
  boundedF_ = std::move(filter);
}

void frmVXFilterEffect::SetDiscreteF(com::ComPtr<IVxDiscreteFilter> filter) {
  inputs_.emplace_back("DiscreteF");
  discreteF_ = std::move(filter);
}

void frmVXFilterEffect::Form_Unload() {
  // Released before the panel displays again, so that what it shows is not held here.
  IInformation* previous = std::exchange(m_PreviousInfo, nullptr);
  propertyF_ = nullptr;
  boundedF_ = nullptr;
  discreteF_ = nullptr;
  if (previous) previous->Display();
}

}  // namespace designer
