#include "panels/frmVXPole.h"

#include <utility>

#include "grid/IInformation.h"

namespace designer {

frmVXPole::frmVXPole() : ui::Form("frmVXPole"), m_btnClose(*this, "m_btnClose") {
  m_btnClose.SetCancel(true);
  OnLoad = [this] { inputs_.emplace_back("Load"); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_btnClose.OnClick = [this] { m_btnClose_Click(); };
}

void frmVXPole::Init(com::ComPtr<IVxElementType> grType, const std::string& mdlName,
                     IInformation* fromInfo) {
  inputs_.push_back("Init=" + mdlName);
  grType_ = std::move(grType);
  mdlName_ = mdlName;
  fromInfo_ = fromInfo;
}

void frmVXPole::m_btnClose_Click() {
  if (fromInfo_) fromInfo_->Display();
  Unload();
}

void frmVXPole::Form_Unload() {
  grType_ = nullptr;
  fromInfo_ = nullptr;
}

}  // namespace designer
