// InfoDataSource: the property panel of a data source of the project, read-only. It shows the
// name, the kind, whether queries take parameters (when the data source can tell) and whether
// the framework opens it by itself; every change goes through the data source dialog, which
// the panel opens from the pane's Edit button and for the tree's edit and add commands.
//
// It asks the application's policy nothing: the General tab and every row are always shown,
// and no row gets an editor.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;

class InfoDataSource final : public IInformation, public IInformationExt {
 public:
  // Keeps the host and the data source (null while a new one is being made) and rebuilds the
  // tabs.
  void Init(IContainer& container, com::ComPtr<IVxDataSource> dataSource);
  // Opens the data source dialog on the project's data source named `name`, or on a new one
  // when none bears it; after OK shows the data source under the name it was saved with
  // (`selectInTree` also makes the dialog select its node and rebuilds the tabs). Nothing
  // without an open project.
  void Edit(const std::string& name, bool selectInTree);

  void Save() override {}
  // Fills the General tab; leaves the pane alone without a data source.
  void Display() override;
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoDataSource"; }
  // The General tab and the host's Edit button; the key is not used.
  void InitTab(const std::string& keyString = {}) override;

  // IInformationExt: Edit edits the data source of the project editor's current node.
  void ClickOnAdd() override {}
  void ClickOnEdit() override;
  void ClickOnDelete() override {}
  void ClickOnFlag() override {}
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  void ItemClickOnListView(ui::ListItem&) override {}

 private:
  ControlManager& Cm() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxDataSource> m_dataSource;
};

}  // namespace designer
