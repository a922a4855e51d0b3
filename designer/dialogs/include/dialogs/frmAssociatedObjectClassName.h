// frmAssociatedObjectClassName: the "Associated Feature Class/Table" dialog of an element type:
// a data source of the project (Halden connections once per server and database, the stored
// ones first) and a feature class or table of its workspace, stored on the element type as the
// named values "_ObjectClassID" and "_ObjectClassDS", or the empty data source to clear the tie.
// The element type panel opens it through its default instance, without an owner; it has no
// Container and works on the open project. Filling and OK skip whatever fails.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "foundation/Start.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"

namespace designer {

class frmAssociatedObjectClassName : public ui::Form {
 public:
  // `program`: the program state the window reads its settings and shared objects from.
  explicit frmAssociatedObjectClassName(Start::ProgramState& program = Start::Program());

  // The dataset's element class of the element type; its dataset gives the stored data sources.
  const com::ComPtr<IVxElementClass>& ElementClass() const { return elementClass_; }
  void SetElementClass(com::ComPtr<IVxElementClass> elementClass);
  const com::ComPtr<IVxElementType>& ElementType() const { return elementType_; }
  void SetElementType(com::ComPtr<IVxElementType> elementType);
  // The name shown now, which the dialog preselects.
  const std::string& AssociateObjectClassIDName() const { return associateObjectClassIDName_; }
  void SetAssociateObjectClassIDName(const std::string& name);

  // The element type's "_ObjectClassDS" as a data source; none when absent or unreadable.
  static com::ComPtr<IVxDataSource> GetDataSourceWithNothing(IVxElementType* elementType);

  ui::Label m_labelObjectClassName{*this, "m_labelObjectClassName", "15105"};
  ui::ComboBox m_comboDatasourceName{*this, "m_comboDatasourceName", ui::vbComboDropDownList};
  ui::Label m_labelDatasourceName{*this, "m_labelDatasourceName", "15106"};
  ui::ComboBox m_comboObjectClassName{*this, "m_comboObjectClassName", ui::vbComboDropDownList};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 private:
  Start::ProgramState& program_;
  void Form_Load();
  void FillDataSources();
  // The Halden data sources the element class's dataset stores, once per server and database.
  void AddStoredDataSources(IVxProject& project, const std::string& haldenKind);
  void FillObjectClasses();
  void m_comboDatasourceName_LostFocus();
  void m_btnOK_Click();
  // The project's data source named by the data source list's text, or none.
  com::ComPtr<IVxDataSource> ChosenDataSource() const;
  void Form_Unload();

  com::ComPtr<IVxElementClass> elementClass_;
  com::ComPtr<IVxElementType> elementType_;
  std::string associateObjectClassIDName_;
  // The data source list's text the class list was last filled for.
  std::string listedSource_;
};

}  // namespace designer
