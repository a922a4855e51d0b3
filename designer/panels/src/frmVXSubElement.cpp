#include "panels/frmVXSubElement.h"

#include <utility>

#include "grid/IInformation.h"

namespace designer {

frmVXSubElement::frmVXSubElement() : ui::Form("frmVXSubElement"), m_btnOK(*this, "m_btnOK") {
  m_btnOK.SetDefault(true);
  OnLoad = [this] { inputs_.emplace_back("Load"); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_btnOK.OnClick = [this] { Unload(); };
}

void frmVXSubElement::SetObjet(com::ComPtr<IUnknown> object) {
  inputs_.emplace_back("Objet");
  objet_ = std::move(object);
}

void frmVXSubElement::SetSymbName(const std::string& name) {
  inputs_.push_back("SymbName=" + name);
  symbName_ = name;
}

void frmVXSubElement::SetForW(int16_t forWhat) {
  inputs_.push_back("ForW=" + std::to_string(forWhat));
  forW_ = forWhat;
}

void frmVXSubElement::SetCurInfo(IInformation* panel) {
  inputs_.emplace_back("CurInfo");
  curInfo_ = panel;
}

void frmVXSubElement::Form_Unload() {
  // Released before the panel runs, so that what it shows is not held here.
  IInformation* panel = std::exchange(curInfo_, nullptr);
  objet_ = nullptr;
  if (!panel) return;
  panel->Save();
  panel->Display();
}

}  // namespace designer
