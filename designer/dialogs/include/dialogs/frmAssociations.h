// frmAssociations: the modal, sizable dialog that edits which element types a diagram type
// draws, from either side: for a diagram type it lists every element type of the project, for
// an element type every diagram type, each checked when associated. OK applies only the
// changed check marks. PlexisUtil::EditAssociations takes a fresh one for each use. The window
// keeps its placement in the settings as "Associations Window Position".
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "grid/ObjectDialog.h"
#include "ui/CommandButton.h"
#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"

namespace designer {

class frmAssociations : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1304;
  static constexpr const char* kPositionValue = "Associations Window Position";

  frmAssociations();

  // Null does not unload this dialog: a missing container is reported at activation.
  void SetContainer(IContainer* container) { HoldContainer(container); }
  // A diagram type or an element type.
  IUnknown* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IUnknown* objectType) { objectType_ = objectType; }
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(const std::string& name);
  // A 1-based index in m_ilsSmall (ModelTree::GetObjectImage); -1 until set.
  int32_t ObjectImage() const { return objectImage_; }
  void SetObjectImage(int32_t image);
  // Empty in a fresh instance: the header then shows "Select items to associate with:".
  const std::string& InstructionMessage() const { return instruction_; }
  void SetInstructionMessage(const std::string& text) { instruction_ = text; }
  // True from every activation until an OK completes.
  bool Canceled() const { return canceled_; }

  ui::Label lblInstructions{*this, "lblInstructions", "11577"};
  ui::Image imgObjectImage{*this, "imgObjectImage"};
  ui::Label lblObjectName{*this, "lblObjectName"};
  ui::ListView lvwObjects{*this, "lvwObjects"};
  ui::Toolbar tbrAssociate{*this, "tbrAssociate"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
  ui::ImageList m_ilsSmall{*this, "m_ilsSmall"};

 private:
  void Form_Load();
  void Form_Activate();
  // Fills the list from the project; failures reach the caller.
  void ListTypes();
  // The key of a 1-based picture of m_ilsSmall; "" for none.
  std::string SmallImageKey(int32_t image) const;
  void LayOut();
  void tbrAssociate_ButtonClick(ui::ToolbarButton& button);
  void m_btnOK_Click();
  // Associates or dissociates each item whose mark differs from the project; whether any
  // call was made (`changed` is set as soon as one succeeds).
  void ApplyMarks(bool& changed);
  void Unloaded() override;
  void RestorePlacement();
  void StorePlacement() const;

  com::ComPtr<IUnknown> objectType_;
  std::string objectName_;
  int32_t objectImage_ = -1;
  std::string instruction_;
  bool canceled_ = true;
};

}  // namespace designer
