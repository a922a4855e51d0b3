// frmVXIDEditor: the modal identifier editor, taken fresh for each use. It edits the ordered
// field list that identifies the objects of a diagram or element type, or the field list of a
// field attribute: the fields the type's query returns are offered above, the chosen ones
// listed below, and OK stores the chosen list as a new object.
//
// The opener sets RefreshInformation, CtrlManager, ObjectType and AttributeField first, then
// the header; the first header value loads the dialog, which fills its lists from the objects.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "editors/ObjectEditorHeader.h"
#include "grid/ObjectDialog.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"

namespace designer {

class ControlManager;

class frmVXIDEditor : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1314;
  // The names an element type offers beside its query's fields.
  static constexpr const char* kDiagramTypeField = "SCH_DiagramType";
  static constexpr const char* kDiagramNameField = "SCH_DiagramName";

  frmVXIDEditor();

  // True from the loading until OK has stored the list.
  bool Canceled() const { return canceled_; }

  // True in a fresh instance: OK then compares the identifier with the calling grid's cell
  // and re-displays the calling panel.
  bool RefreshInformation() const { return refreshInformation_; }
  void SetRefreshInformation(bool value) { refreshInformation_ = value; }
  const std::shared_ptr<ControlManager>& CtrlManager() const { return ctrlManager_; }
  void SetCtrlManager(std::shared_ptr<ControlManager> controller);
  // The type whose query offers the fields; the owner when a field attribute is edited.
  IVxObjectType* ObjectType() const { return objectType_.Get(); }
  void SetObjectType(IVxObjectType* objectType) { objectType_ = objectType; }
  // When set, the attribute's field list is edited instead of the identifier fields.
  IVxFieldAttribute* AttributeField() const { return attributeField_.Get(); }
  void SetAttributeField(IVxFieldAttribute* attribute) { attributeField_ = attribute; }

  // The header.
  void SetObjectName(const std::string& name) { header.SetObjectName(name); }
  void SetObjectImage(int32_t image) { header.SetObjectImage(image); }
  void SetParentName(const std::string& name) { header.SetParentName(name); }
  void SetParentImage(int32_t image) { header.SetParentImage(image); }
  void SetInstructionMessage(const std::string& text) { header.SetInstructionMessage(text); }

  ObjectEditorHeader header{*this, "12500"};
  std::array<ui::Line, 2> Line1{{{*this, "Line1"}, {*this, "Line1"}}};
  ui::Label m_labelFields{*this, "m_labelFields", "11567"};
  ui::ListBox m_listFields{*this, "m_listFields"};
  ui::TextBox m_textField{*this, "m_textField"};
  ui::CommandButton m_btnAdd{*this, "m_btnAdd"};
  ui::CommandButton m_btnErase{*this, "m_btnErase"};
  ui::Label m_labelID{*this, "m_labelID", "11409"};
  ui::ListBox m_listID{*this, "m_listID"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 protected:
  ControlManager& Manager() const override;
  void Unloaded() override;

 private:
  void Form_Load();
  void ListCurrentIdentifier();
  void ListAvailableFields();
  void m_btnAdd_Click();
  void m_btnErase_Click();
  void m_btnOK_Click();
  // Stores the list of the entries and answers the identifier text they make.
  std::string StoreIdentifier();
  // Marks the project modified when the calling grid shows another identifier, then
  // re-displays the calling panel.
  void RefreshCaller(const std::string& identifier);

  bool canceled_ = true;
  bool refreshInformation_ = true;
  std::shared_ptr<ControlManager> ctrlManager_;
  com::ComPtr<IVxObjectType> objectType_;
  com::ComPtr<IVxFieldAttribute> attributeField_;
};

}  // namespace designer
