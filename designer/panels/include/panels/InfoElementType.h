// InfoElementType: the property panel of one element type of the schematic project.
//
// An element group carries the graphic representation (symbol or pattern model, legend,
// effects, frame, other graphic parameters, flag models); any other element type shows its
// definition and data only and previews the representation of its group. Node-like kinds
// (Node, Drawing, Node On Link) have fill, text, frame and symbol geometry rows; link-like
// kinds (Link, Sub Link) a pattern model instead of a symbol.
//
// The panel reads the element type afresh at every Display and writes one committed row back
// at every Save. A graphic parameter is shown only when the element type carries it itself:
// nothing is taken from its group, its parent or the project.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "grid/IInformationSymbol.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace ElementTypePanel {
struct Kinds;
struct Row;
}  // namespace ElementTypePanel

class InfoElementType final : public IInformation,
                              public IInformationExt,
                              public IInformationSymbol {
 public:
  // Keeps the host and the element type, then rebuilds the tabs, keeping the host's selected
  // tab when the element type has one of that key.
  void Init(IContainer& host, com::ComPtr<IVxElementType> elementType);

  // IInformation.
  // Writes the committed row back; failures are shown in a box, never raised.
  void Save() override;
  // Fills the grid (or the list view) for the selected tab. Failures reach the caller.
  void Display() override;
  // The Sub Symbols and Flag Models tabs get buttons only; other rows the controller's editor.
  ui::Control* SetEdtControl(int32_t row) override;
  ui::Control* GetEdtControl(int32_t row) override;
  // Opens the row's window or dialog, then refreshes the host. Failures reach the caller.
  void ClickOnExtBtn(int32_t row) override;
  std::string InfoName() override { return "InfoElementType"; }
  void InitTab(const std::string& keyString = {}) override;

  // IInformationExt. Add, Edit, Up, Down and a click in the list view do nothing (the host's
  // double click moves to the diagram type).
  void ClickOnAdd() override {}
  void ClickOnEdit() override {}
  // On the Flag Models tab: removes the selected flag model, cleared first from every property
  // showing a model of its name (ignoring case); asks nothing. Nothing on other tabs.
  void ClickOnDelete() override;
  // Adds a flag model through the add model dialog; marks the project modified, also after
  // Cancel, and refreshes the host.
  void ClickOnFlag() override;
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  void ItemClickOnListView(ui::ListItem&) override {}

  // IInformationSymbol.
  // The element type's own symbol name (1021), "" when it carries none.
  std::string SymbolName() override;
  // The element type's own text font (1011), else the project's.
  int16_t FontNumber() override;

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Shows the group's representation and redraws the open diagrams, while the preview shows.
  void RefreshPreview();

  ControlManager& Controller() const;
  const VXConst& Labels() const;
  IVxElementType& Type() const;
  IVxProject& Project() const;
  std::string SelectedTabKey() const;
  bool IsGroup() const;

  // Display: the label rows of the selected tab (of the four on the All tab), counted in
  // `rows`; section rows only when `sections`.
  void WriteLabelRows(const std::string& tabKey, const ElementTypePanel::Kinds& kinds,
                      int32_t& rows);
  void WriteTableLabels(std::span<const ElementTypePanel::Row> table,
                        const ElementTypePanel::Kinds& kinds, bool sections, int32_t& rows);
  // The values of the rows written, found by their labels.
  void WriteValues(const std::string& tabKey, const ElementTypePanel::Kinds& kinds);
  void WriteTableValues(std::span<const ElementTypePanel::Row> table);
  void WriteGeneralValues();
  void DisplaySubSymbols();
  void DisplayFlagModels();
  // False when the host has no list view.
  bool DisplayAssociatedDiagramTypes();

  // ClickOnExtBtn: the windows and dialogs of a row.
  void OpenPoleWindow(const std::string& modelName);
  void OpenSubSymbolWindow(int32_t row);
  void EditAssociatedObjectClass(int32_t row);
  LONG FlagModelCount() const;

  // Save: the rows that need more than a conversion, then a row of a table.
  void SaveElementGroup(int32_t row);
  void SaveSymbolName(const std::string& tabKey);
  void SavePatternModel(int32_t row);
  void SaveTableRow(int32_t row, std::span<const ElementTypePanel::Row> table);

  IContainer* host_ = nullptr;
  com::ComPtr<IVxElementType> elementType_;
  // While Display lays the grid out.
  bool displaying_ = false;
};

}  // namespace designer
