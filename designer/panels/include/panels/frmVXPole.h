// frmVXPole: the pole effect window of an element type's flag model, used through its default
// instance. Until its own window comes it keeps what Init gives it, records each input in the
// order set ("Load" where the window was built) and knows its Close button only: Close (also
// Escape) shows the calling panel again through its Display, then unloads. The close box
// unloads without it. Unloading lets the element type and the panel go.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace designer {

class IInformation;

class frmVXPole : public ui::Form {
 public:
  frmVXPole();

  // `fromInfo`: the calling panel, not owned.
  void Init(com::ComPtr<IVxElementType> grType, const std::string& mdlName, IInformation* fromInfo);

  const com::ComPtr<IVxElementType>& GrType() const { return grType_; }
  const std::string& ModelName() const { return mdlName_; }
  IInformation* FromInfo() const { return fromInfo_; }
  // "Init=<model name>" for Init.
  const std::vector<std::string>& InputsSet() const { return inputs_; }

  ui::CommandButton m_btnClose;

 private:
  void m_btnClose_Click();
  void Form_Unload();

  com::ComPtr<IVxElementType> grType_;
  std::string mdlName_;
  IInformation* fromInfo_ = nullptr;
  std::vector<std::string> inputs_;
};

}  // namespace designer
